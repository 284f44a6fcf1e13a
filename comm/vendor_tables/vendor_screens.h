#pragma once
// The active edition's screens, forms, menus and programs by kind, named
// from the vendor row's fields.
#include <string>
#include <string_view>

namespace kw::comm {

// venscreen: the name for a kind, read from the vendor field
// v<type>pr_<letter>_<kind> (vprg_<letter>_<kind> for type "P"; the type is
// taken upper case, the kind keeps its case). An empty field gives "". A
// field ending in "+" gives "form xx" + kind + its first three characters;
// otherwise a menu (type "M") is the language code ("XE" when there is
// none) + kind + the three characters + ".mpr", anything else "xx" + kind +
// the three characters + ".spr" (a screen program) or ".prg" (type "P").
// Empty arguments take the defaults. Run the answer with runVenscreen
// (core/startup/vendor_screen.h), which does nothing for "".
std::string venscreen(std::string_view kind = "SCR", std::string_view type = "S", std::string_view letter = "l");

} // namespace kw::comm
