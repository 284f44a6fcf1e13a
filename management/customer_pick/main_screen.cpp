/*
 * Passes a redraw or a new-order request to the object held in the global go_scr. Each request
 * looks the object up again and does nothing if it lacks the method or property.
 */
#include "management/customer_pick/main_screen.h"

#include "core/startup/startup_runtime.h"
#include "runtime/value/value.h"

#include <vector>

namespace kw::management {

using rt::Value;

namespace {

rt::ObjectRef* mainScreen()
{
    const Value screen = core::globalValue("go_scr");
    // The global can still refer to an object that is gone, hence the alive test.
    if (!screen.isObject() || !screen.objectRef() || !screen.objectRef()->alive())
        return nullptr;
    return screen.objectRef().get();
}

} // namespace

void refreshMainScreen()
{
    if (rt::ObjectRef* screen = mainScreen(); screen && screen->hasMethod("refresh")) {
        std::vector<Value> none;
        screen->call("refresh", none);
    }
}

void requestNewOrder()
{
    if (rt::ObjectRef* screen = mainScreen(); screen && screen->hasProperty("lDoNewOrder"))
        screen->setProperty("lDoNewOrder", Value::logical(true));
}

} // namespace kw::management
