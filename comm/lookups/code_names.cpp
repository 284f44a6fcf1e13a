/*
 * Reads one cell of an array list: the findxxline procedure locates the code's row, and the list
 * globals it leaves behind say which array and row to read.
 */
#include "comm/lookups/code_names.h"

#include "comm/lookups/list_settings.h"
#include "core/startup/startup_runtime.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::comm {

using rt::Value;

Value findcodnam(std::string_view id, std::string_view codeExpression, int column)
{
    rt::SelectionGuard keep(rt::workAreas());
    core::callProcedure("findxxline", {Value::character(std::string(id)), Value::character(std::string(codeExpression)),
                                       Value::numeric(0, 0), Value::numeric(0, 0)});
    const ListSettings list = currentListSettings();
    if (list.intoCursor)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "findcodnam looks in array lists; the list " + std::string(id) + " is a cursor.");
    // Absent row 0 was passed above, so 0 here means the code was not found. Passing 1 would make
    // a miss look like a hit on the first row.
    const int row = wholeGlobal(list.pointer);
    if (row <= 0)
        return Value::character("");
    const rt::ArrayValue& a = core::programRuntime().globals.array(list.name);
    return a.twoDimensional() ? a.at(row, column) : a.at(row);
}

} // namespace kw::comm
