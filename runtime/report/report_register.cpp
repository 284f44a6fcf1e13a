/*
 * Plugs the report runner into the interpreter's hook for report commands, or empties the hook
 * again.
 */
#include "runtime/report/report_register.h"

#include "runtime/lang/report_command.h"
#include "runtime/report/report_run.h"

namespace kw::rt {

void installReportCommands() { setReportCommandRunner(runReportCommand); }

void removeReportCommands() { setReportCommandRunner({}); }

} // namespace kw::rt
