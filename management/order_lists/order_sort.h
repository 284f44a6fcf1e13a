#pragma once
// The order lists of the list screens, sorted by a column the representative
// chooses. The choice is kept per screen as the stored preference
// m.prfsab_<screen code> (group "prf*" of the vendor) and names a column of
// the list: the vendor row names the columns for titles (vsob_col<N>).
//
// While a sortable screen is open the sort state is public:
//   sab_scrnam  "xx" + screen code + "xxx", the screen's window
//   sab_descnd  0 ascending, 1 descending (fixed per screen)
//   sab_prefer  the column in force, 0 until the first sort
//
// A screen whose list comes as a pair of definitions (ven.varr_<code>c with
// the customer name at the left, used for column 1, and ven.varr_<code>n
// for the other columns) builds it with ordarrmake, and a sort that crosses
// column 1 builds it again from the other member.
#include <string>
#include <string_view>

namespace kw::management {

// ordarrmenu with arguments: declares the sort state, sorts by the stored
// preference, then runs the vendor's sort menu of the kind ("sob", "soc")
// when venscreen names one.
void ordarrmenu(std::string_view screenCode, bool descending, std::string_view menuKind, bool cursor);
// ordarrmenu without arguments: the sort state released.
void ordarrmenuRelease();

// ordarrsort: sorts the open order list by the column (0: the stored
// preference), keeps a changed preference, rebuilds a list pair when the
// choice crosses column 1 (with the rebuild flag), finds the row that was
// current again and titles the screen's window.
void ordarrsort(int column, bool refresh, bool rebuild, bool cursor);

// ordarrmake: builds the screen's list from its "c" definition when the
// stored preference is 1, else from its "n" one; answers the id used.
std::string ordarrmake(std::string_view screenCode);

// The name of the stored preference of a screen code ("prfsab_p09").
std::string sortPreferenceName(std::string_view screenCode);

} // namespace kw::management
