/*
 * Builds the Reports pad of the system menu from the rows of the report table. All rows are read
 * into memory and the table is closed before the first menu call, so the menu does not depend on
 * an open work area. The actions and conditions of the bars run long after the building, which is
 * why they carry their own copies of the texts. Whether a layout file exists is settled while
 * building; a skip condition is evaluated each time the menu asks for it.
 */
#include "mainwindow/main_screen/report_menu.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "mainwindow/runners/outlook_runners.h"
#include "mainwindow/runners/stored_text_guard.h"
#include "runtime/lang/interpreter.h"
#include "runtime/os/files.h"
#include "runtime/report/report_files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/ui.h"

namespace kw::mainwindow {

using rt::Value;

namespace {

// One report row, already trimmed. The skip text is an expression, and its true result switches
// the entry off; empty means no condition.
struct ReportEntry {
    std::string layout; // trimmed rpt_frx
    std::string prompt;
    std::string message;
    std::string skip;
};

std::string fieldText(rt::WorkArea& w, std::string_view field)
{
    // A value that is not text gives an empty string, so a row with such a field still gets its
    // bar.
    const Value v = w.value(field);
    return v.isCharacter() ? core::trimmed(v.text()) : std::string{};
}

// The rows of the report table, in table order; the table is closed again
// and the selected work area restored.
std::vector<ReportEntry> readReportTable()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    std::vector<ReportEntry> entries;
    // Declared before the table is opened, so its destructor closes the area and selects the old
    // one on each way out, an exception included. It swallows its own errors, because an exception
    // leaving a destructor ends the program.
    struct Restore {
        rt::WorkAreas& areas;
        int selected;
        ~Restore()
        {
            try {
                if (areas.used(core::kReportsArea))
                    areas.close(core::kReportsArea);
                areas.select(selected);
            } catch (...) {
            }
        }
    } restore{areas, selected};
    core::xxopen(core::kReportsArea);
    // A table that did not open gives no entries, and add_report_menu then defines no pad.
    if (!areas.used(core::kReportsArea))
        return entries;
    rt::WorkArea& w = areas.at(core::kReportsArea);
    for (w.goTop(); !w.eof(); w.skip(1))
        entries.push_back({fieldText(w, "rpt_frx"), fieldText(w, "rpt_mnutxt"), fieldText(w, "rpt_descrp"),
                           fieldText(w, "rpt_skip4")});
    return entries;
}

void printReport(const std::string& layout)
{
    // The layout goes in as the variable lcRptLayout and not as part of the command text, so
    // blanks or quotes in the path cannot break the command. The parentheses make REPORT FORM take
    // the variable's value as the file name.
    core::programRuntime().interpreter.runLinesWith("REPORT FORM (m.lcRptLayout) TO PRINTER PROMPT",
                                                    {{"lcRptLayout", Value::character(layout)}});
}

} // namespace

std::string reportFolder() { return core::vc_id_path() + "\\"; }

void add_report_menu()
{
    const std::string folder = reportFolder();
    // Tested first, so that a folder without a report table leaves the work areas alone.
    if (!rt::fileExists(folder + "xxreport.dbf"))
        return;
    const std::vector<ReportEntry> entries = readReportTable();
    if (entries.empty())
        return;

    rt::MenuSystem& menus = rt::menus();
    rt::MenuItemOptions pad;
    pad.key = "ALT+R";
    pad.keyText = "ALT+R";
    pad.message = "Select and run reports";
    pad.before = "h_pad";
    menus.definePad(rt::kSystemMenu, kReportsPad, "\\<Reports", pad);
    menus.onPad(rt::kSystemMenu, kReportsPad, kReportsPopup);
    menus.definePopup(kReportsPopup);
    // Bars count from 1 over both branches below: with three rows and the second layout missing,
    // bars 1 and 3 print while bar 2 shows the notice.
    int bar = 0;
    for (const ReportEntry& e : entries) {
        ++bar;
        const std::string path = folder + e.layout;
        rt::MenuItemOptions o;
        o.message = e.message;
        // The extension is added for this test alone; the print command gets the path without it.
        if (rt::fileExists(path + rt::kReportLayoutExtension)) {
            if (!e.skip.empty()) {
                // A copy for the lambda: e refers to a row of the local vector, which is gone when
                // the menu evaluates the condition.
                const std::string skip = e.skip;
                // A condition that cannot be evaluated keeps the entry off.
                o.skipFor = rt::UiCondition(std::function<bool()>([skip] {
                    bool holds = true; // a condition that fails keeps the entry off
                    // The starting value changes only when the evaluation runs to its end, and a
                    // false result is what makes the entry selectable.
                    runGuarded("The Reports menu's condition", skip,
                               [&] { holds = isTrue(SingleLineCommandOutlook(skip, true)); });
                    return holds;
                }));
            }
            menus.defineBar(kReportsPopup, bar, e.prompt, o);
            menus.onSelectionBar(kReportsPopup, bar,
                                 rt::UiAction(std::function<void()>([path] { printReport(path); })));
        } else {
            // No skip condition is set here, even when the row has one, so the entry can be chosen
            // and its notice seen.
            menus.defineBar(kReportsPopup, bar, e.prompt, o);
            const std::string notice = "The report file " + path + " does not exist";
            menus.onSelectionBar(kReportsPopup, bar, rt::UiAction(std::function<void()>([notice] {
                                     rt::WaitWindowRequest w;
                                     w.text = notice;
                                     rt::ui().waitWindow(w);
                                 })));
        }
    }
}

} // namespace kw::mainwindow
