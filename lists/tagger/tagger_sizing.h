#pragma once
// The size of the tagger, computed afresh each time it opens (it keeps no
// saved geometry): as wide as the list's columns (within the screen) and
// never narrower than its toolbar, as many rows high as the list needs up
// to 20 (17 with availability), with room for the picture panes and the
// availability grid.
#include <QRect>
#include <QSize>

#include <array>
#include <vector>

namespace kw::lists {

struct TaggerSizing {
    static constexpr int kRowHeight = 22;
    static constexpr int kHeaderHeight = 22;
    static constexpr int kListLeft = 5;
    static constexpr int kListTop = 36; // below the toolbar
    // The form's height less the list container's at design.
    static constexpr int kDesignMargin = 41;

    int columnsWidth = 0; // sum of the widths of the list's columns
    int screenWidth = 0;
    int toolbarWidth = 0;
    int rows = 0;
    bool availability = false;
    int gridHeight = 0;
    bool maximized = false;
    int panes = 0;        // picture panes made, 0 to 6
    int paneLocation = 0; // 0 left of the list, 1 above it, 2 right of it
};

struct TaggerLayout {
    QSize form;
    QRect list;
    std::vector<QRect> panes;
    QRect grid; // empty without availability
};

// Rows shown without scrolling.
int taggerVisibleRows(int rows, bool availability);

// How many panes the picture columns make: an unbroken run from pane 1,
// else none.
int taggerPaneCount(const std::array<bool, 6>& given);

TaggerLayout taggerLayout(const TaggerSizing& s);

} // namespace kw::lists
