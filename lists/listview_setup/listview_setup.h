#pragma once
// listview_setup: puts a list defined by the list-view definition tables
// into a container of a form. The first set-up of a list in a container
// makes a Cnt_Interface (cnt_navigation) with an Ole_ListView (ole_listview)
// inside, loads the list-level rows of lvi as properties of the list, makes
// its columns (listview_columns) and binds it to its data. Every set-up
// then reads the rows again and restores what a re-read must keep: the
// checked set and its pictures, the counts reported to the form, the sort,
// the widths fitted to the widest cell, the row colours and the focus. A
// later set-up of the same list and interface kind reuses the list (its
// columns, the user's layout, its checks, filters and sort stay); another
// list or kind in the container replaces it.
//
// The caller makes the data first (runs its open text, leaving the control
// source open); the set-up runs none of the three texts, it keeps them on
// the list for its filters. The form holding the container may offer
// counters_(rows, checked), looked for on the container's parent and then
// one level up.
#include <QWidget>

#include <string>

namespace kw::lists {

class cnt_navigation;
class ole_listview;

inline constexpr const char* kListViewOnly = "LISTVIEWONLY";
inline constexpr int kCaptionStrip = 30; // pixels kept free above the list for the caller's caption

struct ListViewSetup {
    std::string list;   // the list's name in the definitions
    std::string source; // alias of its data
    std::string openText, interfaceText, closeText;
    // "LISTVIEWONLY" (without regard to case): the list fills the
    // container; anything else leaves the caption strip above it.
    std::string kind = "ListView";
    bool noFocus = false; // leave the focus where it is
    std::string vendor;   // the vendor code of the rows, "" for installation-wide lists
};

ole_listview& listview_setup(QWidget& target, const ListViewSetup& setup);

// On a list already set up in the target, without reading the rows again:
// the checked rows from the data, the check pictures, the counts, and the
// colours and the first row focused. Nothing when the target holds none.
void listview_prechecks(QWidget& target);

// The Cnt_Interface of a container and the list in it; nullptr for none.
cnt_navigation* interfaceIn(const QWidget& target);
ole_listview* listViewIn(const QWidget& target);

} // namespace kw::lists
