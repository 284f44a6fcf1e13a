#pragma once
// Small services around the active vendor that start-up and the screens
// share: developer mode, the vendor's screens by kind, the version, the
// backup stop file's path, the one-moment wait window.
#include "core/tables/vendor_tables.h"

#include <string>
#include <string_view>

namespace kw::core {

inline constexpr const char* kDeveloperMarker = "control\\zzkwldev.ini";

// zz_kwl_dev() is the table layer's (core/tables/vendor_tables.h).

// The screen, form, menu or program of a kind for the active edition, read
// from the vendor field v<type>pr_<letter>_<kind> (vprg_<letter>_<kind> for
// type "P"): "" for an empty field, "form xx<kind><abc>" for a field ending
// in "+", "<lang>" + kind + abc + ".mpr" for menus, else "xx" + kind + abc
// with ".spr" (screen program) or ".prg" (program).
std::string venscreen(std::string_view kind = "SCR", std::string_view type = "S", std::string_view letter = "l");
// The answer without its program extension (the name a caller runs).
std::string programName(const std::string& venscreenAnswer);

// Declares vrs_number and vrs_date and fills them from the last version row
// of the active edition and program switch (blank when there is none).
void vrs_number();

// "data\" + trimmed vs_id + "\yybkstop.ini".
std::string backup_ini();

// Shows the one-moment wait window; the caller clears it.
void wait_omp();

} // namespace kw::core
