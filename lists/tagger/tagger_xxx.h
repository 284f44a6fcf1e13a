#pragma once
// tagger_xxx: opens the tagger (the form xxtagger) with its arguments, by
// position as tagger_arguments.h lists them, waits for it and answers its
// result text ("" when cancelled; see frm_tagger.h). Registered under
// "tagger_xxx", taking the same arguments as a list of values: stored code
// calls tagger_xxx(lcList, "cst", ...) and each argument is evaluated once,
// as any call's, so a caption or a value made from data or typing is never
// run as code. The older form, one parameter text holding the list written
// out, is read item by item and never run (tagger_parameter_text.h).
//
// After the form has closed, when the main window (go_scr) shows its
// current-customer pane: the procedure refreshexistingorders of the
// program xxproxxx runs (by name), the current-customer and current-order
// panes are read again and the navigation bar is refreshed.
#include "lists/tagger/tagger_arguments.h"

#include <string>
#include <vector>

namespace kw::lists {

inline constexpr const char* kTaggerProcedure = "tagger_xxx";

std::string tagger_xxx(const std::vector<rt::Value>& args);
std::string tagger_xxx(const TaggerArguments& args);

// The main window's part after a tagger (above); nothing without a main
// window or without its current-customer pane.
void refreshMainWindowAfterTagger();

} // namespace kw::lists
