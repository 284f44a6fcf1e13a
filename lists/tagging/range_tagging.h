#pragma once
// F2/F3 range tagging on a list screen: F2 on the first row of a range and
// F2 again on its last row (above or below) tags every row between them;
// F3 twice untags; the other key in between starts a new range at the
// current row. While it is on, the globals xxcp_tag (the anchor's key: F2
// true), xxcp_row (the anchor row, 0 for none), tag_mess (the screen's
// status text), tag_arr, tag_xx and tag_no (the names of the list, its
// pointer and its count) exist; they go when it is switched off.
#include <string>

namespace kw::lists {

struct RangeList {
    std::string list;       // the list array or cursor
    std::string pointer;    // the global holding its current row
    std::string statusText; // the screen's status-bar text
    bool cursor = false;
    int colourColumn = 0;
};

// tag_rangei with arguments: switches range tagging on for the list: the
// values made anew, F2 and F3 bound, the generic menu program "tag" run,
// the status bar set.
void tag_rangei(const RangeList& list);
// tag_rangei without arguments: F2 and F3 unbound, the values removed.
void tag_rangeiOff();
bool rangeTaggingOn();

// tag_range: what F2 (tag true) and F3 (false) do.
void tag_range(bool tag, bool cursor, int colourColumn);
// tag_fkeys: binds F2 and F3 to tag_range, or unbinds them; the keys typed
// ahead are discarded before and after.
void tag_fkeys(bool turnOff, bool cursor, int colourColumn);
// tag_rangem: the status bar shows tag_mess again.
void tag_rangem();

} // namespace kw::lists
