#pragma once
// What the report facility offers stored code: the REPORT FORM and LABEL
// FORM commands of the interpreter.
namespace kw::rt {

void installReportCommands();
void removeReportCommands();

} // namespace kw::rt
