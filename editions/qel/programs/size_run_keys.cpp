/*
 * Manages the public values of the line-discount copy and the three Alt keys that call the
 * fkeyidsc hook. The values must exist as long as the keys are bound, so releasing them clears the
 * keys first. sizeRunKeys unbinds before it decides whether to bind, so it can be called
 * repeatedly, and on a sent order it leaves the keys unbound.
 */
#include "editions/qel/programs/size_run_keys.h"

#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/key_bindings.h"

#include <functional>
#include <string>
#include <utility>

namespace kw::editions::qel {

using rt::Value;

namespace {

// Declaring and releasing both walk this table, so a value added here is also released at the
// close.
const std::pair<const char*, Value> kValues[] = {
    {"fkeyidsc", Value::logical(false)},  {"f3_idsc", Value::numeric(0, 2)},
    {"f3_dtl_dcode", Value::character("")}, {"f3_dtl_dpcnt", Value::numeric(0, 2)},
    {"fkey45", Value::logical(false)},
};

// Anything but a logical true counts as false, which makes xxItpQel release the values but lets
// xxITOQel bind the keys.
bool flagOf(const Value& v) { return v.isLogical() && v.logical(); }

} // namespace

void sizeRunValues(bool declare)
{
    // The copy keys work on these values: they go with them.
    if (!declare)
        sizeRunKeys(true);
    for (const auto& [name, start] : kValues) {
        if (declare)
            core::setPublic(name, start);
        else
            core::programRuntime().globals.release(name);
    }
}

void sizeRunKeys(bool clear)
{
    for (std::string_view key : kDiscountCopyKeys)
        rt::keyBindings().unbind(key);
    if (clear || !core::globalFlag("o_notsent"))
        return;
    // The hook tells the keys apart by this number, which follows their order in
    // kDiscountCopyKeys: ALT+F3 passes 3, ALT+F4 passes 4 and ALT+F5 passes 5.
    int number = 3;
    for (std::string_view key : kDiscountCopyKeys) {
        // Each action needs its own copy, since it runs after the loop, when number has already
        // reached 6 and is gone.
        const int k = number++;
        rt::keyBindings().bind(key, rt::UiAction(std::function<void()>([k] {
                                   std::vector<Value> args{Value::numeric(k, 0)};
                                   core::runVendorHook("fkeyidsc", args);
                               })));
    }
}

void registerSizeRunKeys(rt::ProcedureRegistry& r)
{
    r.addProgram("xxItpQel", [](rt::ProcedureCall& c) {
        sizeRunValues(flagOf(c.arg(0)));
        return Value::logical(true);
    });
    r.addProgram("xxITOQel", [](rt::ProcedureCall& c) {
        sizeRunKeys(flagOf(c.arg(0)));
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
