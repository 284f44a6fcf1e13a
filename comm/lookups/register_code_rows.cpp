/*
 * Makes findcodnam and delarrow callable by name, each through a thin adapter that unpacks the
 * call's arguments.
 */
#include "comm/lookups/register_code_rows.h"

#include "comm/lookups/code_names.h"
#include "comm/lookups/list_row_delete.h"
#include "runtime/expr/registry.h"

namespace kw::comm {

void registerCodeRowProcedures(rt::ProcedureRegistry& r)
{
    // The column is 4 unless a third argument is passed.
    r.addTyped("findcodnam", [](rt::ProcedureCall& c) {
        // The third argument is checked only when passed; a value there that is not a number is a
        // mismatch and does not fall back to 4.
        if (!c.arg(0).isCharacter() || !c.arg(1).isCharacter() || (c.passed() >= 3 && !c.arg(2).isNumber()))
            rt::throwArgumentMismatch("findcodnam");
        const int column = c.passed() >= 3 ? rt::wholeNumber(c.arg(2).number()) : 4;
        return findcodnam(c.arg(0).text(), c.arg(1).text(), column);
    });
    r.addTyped("delarrow", [](rt::TextArg id) { delarrow(id.value); });
}

} // namespace kw::comm
