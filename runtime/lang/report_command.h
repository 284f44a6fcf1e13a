#pragma once
// REPORT FORM and LABEL FORM as the interpreter reads them. The report layer
// (above the interpreter) installs the runner that lays the report out and
// prints it; until one is installed both commands are "not available".
#include "runtime/table/scope_clause.h"

#include <functional>
#include <string>

namespace kw::rt {

class Interpreter;

struct ReportCommand {
    enum class Kind { Report, Label };
    // Screen: no destination given (shown in the preview unless NOCONSOLE).
    enum class Output { Screen, Preview, Printer, File };

    Kind kind = Kind::Report;
    std::string layout; // the layout's name as the command gave it
    ScopeClause scope;  // ALL when none is given
    Output output = Output::Screen;
    bool prompt = false;    // TO PRINTER PROMPT: the print dialog first
    bool noConsole = false; // nothing echoed on the screen
    std::string file;       // TO FILE: the PDF file to write
};

using ReportCommandRunner = std::function<void(Interpreter&, const ReportCommand&)>;

// Installs (or with an empty function removes) the process's runner; it is
// kept in the runtime object (runtime/ui/runtime.h), which hands its slot
// over with setReportRunnerSlot() while it is installed.
void setReportCommandRunner(ReportCommandRunner runner);
bool hasReportCommandRunner();
// Returns the slot it replaces; nullptr for none.
ReportCommandRunner* setReportRunnerSlot(ReportCommandRunner* slot);

} // namespace kw::rt
