#pragma once
// Printing a layout over the selected work area, in its order and filter,
// optionally limited by a scope, FOR and WHILE: the C++ side of REPORT FORM
// and LABEL FORM.
//
//   ReportLayout layout = loadLayout("data\\qel\\xxordf00", ReportLayout::Kind::Report);
//   runReport(in, layout, parseScope("FOR zord $ '12'"), ReportOutput::pdf(path));
//
// The selected area and its record pointer are as they were afterwards,
// whether the report printed, was cancelled or failed.
#include "runtime/lang/interpreter.h"
#include "runtime/lang/report_command.h"
#include "runtime/report/report_document.h"
#include "runtime/report/report_layout.h"
#include "runtime/report/report_printer.h"
#include "runtime/table/scope_clause.h"

#include <string>

namespace kw::rt {

struct ReportOutput {
    enum class Kind { None, Preview, Printer, Pdf };
    Kind kind = Kind::Preview;
    bool printDialog = false; // Printer: the print dialog first
    std::string pdfPath;      // Pdf: native path of the file

    static ReportOutput none() { return {Kind::None, false, {}}; }
    static ReportOutput preview() { return {Kind::Preview, false, {}}; }
    static ReportOutput printer(bool dialog) { return {Kind::Printer, dialog, {}}; }
    static ReportOutput pdf(std::string nativePath) { return {Kind::Pdf, false, std::move(nativePath)}; }
};

// Lays the layout out over the rows of the selected area (err::NoTableOpen
// when no table is open there); errors come before any output.
ReportDocument buildReport(Interpreter& in, const ReportLayout& layout, const ScopeClause& scope = {});

ReportOutcome outputReport(const ReportDocument& doc, const ReportOutput& output);

ReportOutcome runReport(Interpreter& in, const ReportLayout& layout, const ScopeClause& scope,
                        const ReportOutput& output);

// REPORT FORM / LABEL FORM as the interpreter hands them over.
void runReportCommand(Interpreter& in, const ReportCommand& command);

} // namespace kw::rt
