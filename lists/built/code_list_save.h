#pragma once
// srcxx: the record edited in a code-list screen saved, refreshed or
// cancelled, with its list kept in step.
#include <string_view>

namespace kw::lists {

struct CodeListSave {
    bool updateList = true;        // column 1, the sort and the pointer follow the record
    bool systemKey = false;        // a new record gets the time-based key (xxb36sys)
    bool withComputerCode = false; // a counter key carries the computer code
    bool inBunches = false;        // the next key of the caller's run (xxb36inc), not a fresh one
};

// The caller's screen has loaded the record's fields into global values and
// set src (1 Save, 2 Refresh, 3 Cancel) and new. Save appends a new record
// first (v_id and its key set, the list's count, pointer and rows grown, the
// "none" row of an empty list reused), then writes the global values with
// the guarded write gather_mvm (by name) and, when the list is kept in step,
// sets column 1 from the definition's fc, sorts and finds the key's row
// again (findxxline, by name). Refresh and Cancel blank a new record's
// values and reload an existing one's. The source table stays selected.
void srcxx(std::string_view id, const CodeListSave& how = {}, std::string_view callingProgram = {});

} // namespace kw::lists
