#pragma once
// The Find (Ctrl+F) and Find Again (Ctrl+G) pads that the list screens put
// on the menu bar, each opening the find dialog over that screen's list.
// Both are disabled while the find dialog is open (the global xxfind holds
// a live object); Find Again also until a first search has made the
// global gcSearchString.
#include <string>
#include <vector>

namespace kw::rt {
class Value;
}

namespace kw::core {

inline constexpr const char* kFindPad = "_Find";
inline constexpr const char* kFindAgainPad = "_FindAgain";
// The find dialog, run by name and held in the global of the same name.
inline constexpr const char* kFindDialog = "xxfind";

// Where the pads search: the list control `control` of the form held in the
// global `formVariable`, found when a pad is chosen.
struct FindTarget {
    std::string formVariable;
    std::string control;
    // Further arguments for both pads: the no-menu flag false and this
    // column selection (empty: none passed).
    std::string columns;
};

// The arguments the find dialog is opened with: Find (list, "L", 1); Find
// Again (list, "L", the list's current row, true); with a column selection
// both also get false and the selection.
std::vector<rt::Value> findArguments(const FindTarget& target, bool again);

// pick_mnu: over lst_list of the pick-list form xxpckxxx, prompts and
// shortcut keys from the message table.
void pick_mnu();
// tag_mnu: over lst_list of the tag-list form xxtagxxx, or of xxltgxxx when
// the routine that calls it belongs to that form.
void tag_mnu();
// out_mnu: over the list view xxlistview1 of the outbox form xxoutnew.
void out_mnu();
// rpl_mnu: over the list view xxlistview1 of xxrplxxx, searching every
// column of the current list definition.
void rpl_mnu();

// "1" once per column of a column prompt (its commas plus one).
std::string everyColumn(const std::string& columnPrompt);

} // namespace kw::core
