#include "editions/qel/programs/header_edit.h"

#include "core/startup/startup_runtime.h"
#include "runtime/expr/registry.h"

namespace kw::editions::qel {

using rt::Value;

void editHeader(const Value& field, const Value& fromBrowse)
{
    // The form keeps the field in lower case itself; a field that is no
    // text focuses the form's first field.
    core::callProcedure("do_form", {Value::character("xxhdrqel"), field.isCharacter() ? field : Value::character(""),
                                    Value::logical(fromBrowse.isLogical() && fromBrowse.logical())});
}

void registerHeaderEdit(rt::ProcedureRegistry& r)
{
    r.addProgram("xxHdeQel", [](rt::ProcedureCall& c) {
        editHeader(c.arg(0), c.arg(1));
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
