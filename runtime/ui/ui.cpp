#include "runtime/ui/ui.h"

#include "runtime/value/error.h"

namespace kw::rt {

namespace {
std::unique_ptr<Ui>& current()
{
    static std::unique_ptr<Ui> u;
    return u;
}
} // namespace

Ui::~Ui() = default;

MessageStyle messageKitStyle()
{
    return MessageStyle{"Tahoma", 10, Rgb{64, 64, 128}, Rgb{150, 170, 200}, true};
}

Ui& ui()
{
    if (!current())
        throwNotAvailable("user interface");
    return *current();
}

bool hasUi() { return current() != nullptr; }

std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> next)
{
    std::swap(current(), next);
    return next;
}

} // namespace kw::rt
