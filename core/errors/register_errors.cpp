/*
 * Makes the error routines callable by name from program code. XXERRORS packs its positional
 * arguments into one ErrorInfo for the handler; the other two names pass straight through to their
 * functions.
 */
#include "core/errors/register_errors.h"

#include "core/errors/error_handler.h"
#include "core/errors/error_log.h"
#include "core/errors/input_error_box.h"
#include "runtime/expr/registry.h"

#include <cmath>

namespace kw::core {

namespace {

// A value of another type becomes "", so a malformed report still reaches the handler.
std::string textOf(const rt::Value& v) { return v.isCharacter() ? v.text() : std::string(); }

// Rounds to the nearest whole number, 2.6 to 3; a value that is no number gives 0.
int wholeOf(const rt::Value& v) { return v.isNumber() ? static_cast<int>(std::llround(v.number())) : 0; }

} // namespace

void registerErrorProcedures(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // The six values of ON ERROR; a routine's own report passes five.
    registry.add("XXERRORS", [](rt::ProcedureCall& c) {
        rt::ErrorInfo e;
        e.message = textOf(c.arg(0));
        e.number = wholeOf(c.arg(1));
        e.routine = textOf(c.arg(2));
        e.line = wholeOf(c.arg(3));
        e.workArea = wholeOf(c.arg(4));
        e.source = textOf(c.arg(5));
        xxerrors(e);
        return rt::Value::logical(true);
    });
    registry.addTyped("YYERRXXX", [] { return yyerrxxx(); });
    registry.addTyped("XXERMESS", [](rt::TextArg text) { xxermess(text); });
    // XXERMESS opens the box by its form name, so the form is registered along with it.
    registerInputErrorBox(forms);
}

} // namespace kw::core
