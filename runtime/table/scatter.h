#pragma once
// Between the fields of a record and the global values: SCATTER MEMVAR,
// GATHER MEMVAR, and the values saved into and restored from a memo field
// (SAVE TO MEMO ... ALL LIKE, RESTORE FROM MEMO ... ADDITIVE) in the memory
// file format.
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"

#include <string_view>

namespace kw::rt {

// SCATTER MEMVAR [MEMO] [BLANK]: a global value named after each field
// (memo fields only with `memo`), holding the current row's value or the
// field's blank value.
void scatterMemvar(WorkArea& area, Globals& globals, bool memo = false, bool blank = false);
// GATHER MEMVAR [MEMO]: every field that has a global value of its name
// gets that value.
void gatherMemvar(WorkArea& area, Globals& globals, bool memo = false);

// SAVE TO MEMO field ALL LIKE pattern (or ALL EXCEPT with `except`).
void saveToMemo(WorkArea& area, Globals& globals, std::string_view memoField, std::string_view pattern = "*",
                bool except = false);
// RESTORE FROM MEMO field [ADDITIVE]: without ADDITIVE the current routine's
// values go first; values that are not in the memo are left alone otherwise.
void restoreFromMemo(WorkArea& area, Globals& globals, std::string_view memoField, bool additive = false);

} // namespace kw::rt
