#include "editions/qel/qel_programs.h"

#include "core/startup/main_window_plain.h"
#include "core/startup/startup_runtime.h"

namespace kw::editions::qel {

void registerQelPrograms()
{
    // QEL keeps no initial values of its own beyond the core's defaults.
    core::addProgram("xxiniQEL", [](rt::ProcedureCall&) { return rt::Value::logical(true); });
    // QEL repairs no errors itself: the handler's own treatment (0).
    core::addProgram("xxerrQEL", [](rt::ProcedureCall&) { return rt::Value::integer(0); });
    core::registerPlainMainWindow("xxscrQEL");
}

} // namespace kw::editions::qel
