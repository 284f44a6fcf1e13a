#pragma once
// Window probes, forms by name, the bell, the zip components' return texts
// and the routines that need parts of the system still to come.
#include "core/tables/work_area_numbers.h"
#include "runtime/value/value.h"

#include <functional>
#include <span>
#include <vector>
#include <string>
#include <string_view>

namespace kw::rt {
class FormLauncher;
}

namespace kw::core {

// Top-level windows by exact title or by class.
bool running(std::string_view title);
bool runninga(std::string_view className);
// Runs the named modal form with the values given and answers what it
// returns (at most 20 values).
rt::Value do_form(rt::FormLauncher& forms, std::string_view formName, std::span<const rt::Value> values);
void set_classlib(std::string_view libraries);
void show_gets();
// The table of current-field definitions per procedure (work area 67, as
// installed): ccf_proc, ccf_field, ccf_type, ccf_size, ccf_dec.
// Fills the global array (field name, type, size, decimals) with the
// distinct definitions of the procedure, one row of empty values when it
// has none; closes the table and selects the caller's area again.
void makecurfld(std::string_view procedure, std::string_view arrayName);
// The selected alias, ".", and the work-area number in three digits.
std::string alias_wan();
// Sounds the bell once (types 1, 2 and 3 differ only in tone).
void bellring(int type);
// Texts of the zip and unzip components' return codes.
std::string dz_error(int code);
std::string duz_error(int code);
// The export file extensions (column 1 of the pick list "_R700IBOQO"); until
// pick lists are built it is set by whoever builds them.
void setExportExtensionsSource(std::function<std::vector<std::string>()> source);
// Recomputes o_outbox (files in <vendor folder>\outbox\) and o_archive
// (files in outbox\archive\) of every order header from the export files
// present, matched on hdr_xfname and hdr_xfdate; o_archive is never cleared.
// Does nothing while the vendor's program update flag exists.
void out_or_arc();

} // namespace kw::core
