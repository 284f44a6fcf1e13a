/*
 * Binds the size-run routines to their registry names, so that code elsewhere can run them by
 * name; the lambdas turn a call's arguments into the types the C++ routines take.
 */
#include "core/size_run/register_size_run.h"

#include "core/size_run/line_checks.h"
#include "core/size_run/selection_clauses.h"
#include "core/size_run/size_run_values.h"
#include "runtime/expr/registry.h"

namespace kw::core {

void registerSizeRunProcedures(rt::ProcedureRegistry& r)
{
    r.addTyped("ivforexp", [](rt::FlagArg declare) { ivforexp(declare); });
    r.addTyped("itt_public", [](rt::FlagArg declare) { itt_public(declare); });
    // Called without a quantity, the cell gets back its value on entry.
    r.addTyped("sku_prior", [](rt::ProcedureCall& c) {
        // A passed argument has to be a number: any other type raises an argument mismatch, so a
        // wrong value is never mistaken for the call that restores the cell.
        if (c.passed() == 0)
            sku_prior();
        else if (c.arg(0).isNumber())
            sku_prior(c.arg(0).number());
        else
            rt::throwArgumentMismatch("sku_prior");
    });
    r.addTyped("lin_zeros", [](rt::FlagArg alsoNzru) { return lin_zeros(alsoNzru); });
    r.addTyped("validqob5", [](rt::OptionalTextArg letter) { return validqob5(letter.value); });
    r.addTyped("vboyd_qob", [] { vboyd_qob(); });
}

} // namespace kw::core
