/*
 * Puts the date keys and small utilities into the procedure registry through short adapters. Most
 * lambdas receive arguments already converted to C++ types; makxcursor takes the raw call, because
 * its number of arguments varies, and checks each type itself.
 */
#include "comm/date_keys/register_date_keys.h"

#include "comm/date_keys/date_keys.h"
#include "comm/date_keys/small_conversions.h"
#include "comm/date_keys/union_cursor.h"
#include "runtime/expr/registry.h"

namespace kw::comm {

using rt::Value;

void registerDateKeyProcedures(rt::ProcedureRegistry& r)
{
    r.addTyped("datekeys", [](const std::string& valueName) { datekeys(valueName); });
    r.addTyped("datekey", [](rt::WholeArg step) { datekey(step); });
    r.addTyped("date628",
               [](rt::TextArg text, rt::FlagArg monthFirst) { return Value::date(date628(text.value, monthFirst)); });
    r.addTyped("tol_zero", [](rt::TextArg text) { return tol_zero(text.value); });
    // The cursor's name, then one to ten work areas.
    r.addTyped("makxcursor", [](rt::ProcedureCall& c) {
        if (!c.arg(0).isCharacter())
            rt::throwArgumentMismatch("makxcursor");
        std::vector<int> areas;
        // Argument 0 is the name, so the areas start at 1. A call with the name alone passes an
        // empty list, which makxcursor rejects.
        for (int i = 1; i < c.passed(); ++i) {
            if (!c.arg(static_cast<size_t>(i)).isNumber())
                rt::throwArgumentMismatch("makxcursor");
            areas.push_back(rt::wholeNumber(c.arg(static_cast<size_t>(i)).number()));
        }
        return makxcursor(c.arg(0).text(), areas);
    });
}

} // namespace kw::comm
