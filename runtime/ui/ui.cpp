/*
 * Finds the current Ui in the slot of the current Runtime; ui() throws when either is absent,
 * while hasUi() just answers false.
 */
#include "runtime/ui/ui.h"

#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

namespace kw::rt {

Ui::~Ui() = default;

MessageStyle messageKitStyle() { return MessageStyle{"Tahoma", 10, Rgb{64, 64, 128}, Rgb{150, 170, 200}, true}; }

Ui& ui()
{
    Runtime* r = Runtime::currentOrNull();
    if (!r || !r->uiSlot())
        throwNotAvailable("user interface");
    return *r->uiSlot();
}

bool hasUi()
{
    Runtime* r = Runtime::currentOrNull();
    return r && r->uiSlot() != nullptr;
}

std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> next)
{
    // After the swap next holds the former Ui, whose ownership passes to the caller.
    std::swap(Runtime::current().uiSlot(), next);
    return next;
}

} // namespace kw::rt
