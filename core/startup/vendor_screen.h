#pragma once
// The active edition's screens by kind: the name venscreen gives (a door to
// communication's routine, comm/vendor_tables/vendor_screens.h) and the one
// way to run it, which does nothing for an edition without that screen.
#include "runtime/expr/form_launcher.h"

#include <string>
#include <string_view>

namespace kw::core {

// venscreen, run by name: "" when the edition has no screen of the kind,
// "form xx<kind><abc>" for a form, else a screen, menu or program name with
// its extension.
std::string venscreen(std::string_view kind = "SCR", std::string_view type = "S", std::string_view letter = "l");
// The answer without its program extension (the name a caller runs).
std::string programName(const std::string& venscreenAnswer);
// Runs an answer of venscreen: a form through the form runner with the
// options given, anything else as a program by name; "" runs nothing.
// False when nothing was run.
bool runVenscreen(const std::string& venscreenAnswer, rt::DoFormOptions options = {});

} // namespace kw::core
