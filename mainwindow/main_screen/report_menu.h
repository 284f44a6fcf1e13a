#pragma once
// The Reports pad of the main screen, built from the vendor's report table
// (rpt, work area 70, file xxreport in the vendor folder): one entry per
// row, in table order, placed before the Help pad h_pad on Alt+R.
#include <string>

namespace kw::mainwindow {

inline constexpr const char* kReportsPad = "kw_rptpad";
inline constexpr const char* kReportsPopup = "kw_rptpop";

// add_report_menu: no table or an empty one makes no pad. An entry whose
// layout file is there prints it to the printer after the print dialog and
// is disabled while its skip condition holds (a condition that cannot be
// evaluated disables the entry and is reported once); an entry whose layout
// is missing stays enabled and only says so in a wait window.
void add_report_menu();

// The vendor folder as the Reports menu names it: "data\<v_id>[\<vc_id>]\".
std::string reportFolder();

} // namespace kw::mainwindow
