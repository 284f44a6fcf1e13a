/*
 * Works out the rectangles of the form, list, picture panes and availability grid by arithmetic
 * alone, touching no widget. Row and column sizes give the form and list first, the panes are then
 * placed and the list moved out of their way, and the grid comes last. That order matters, since
 * the panes divide the form's size as it stands before side panes widen it or the grid heightens
 * it.
 */
#include "lists/tagger/tagger_sizing.h"

#include <algorithm>

namespace kw::lists {

namespace {

constexpr int kScreenMargin = 24;
constexpr int kFormMargin = 10;
constexpr int kHeightExtra = 10 + 31;
constexpr int kPanesAboveHeight = 130;
constexpr int kPaneWidth = 140;
constexpr int kPanesLeftRoom = 164;
constexpr int kPanesRightRoom = 152;
constexpr int kGridGap = 10;

} // namespace

// Three spare rows up to a cap: 10 rows give 13, and 15 or more with the grid give 17.
int taggerVisibleRows(int rows, bool availability)
{
    if (availability)
        return rows > 14 ? 17 : rows + 3;
    return rows > 17 ? 20 : rows + 3;
}

// Panes must be filled from the first without a gap: 1 and 2 given yields 2, but 1 and 3 yields 0,
// so no pane is shown.
int taggerPaneCount(const std::array<bool, 6>& given)
{
    int run = 0;
    while (run < 6 && given[static_cast<size_t>(run)])
        ++run;
    for (int i = run; i < 6; ++i)
        if (given[static_cast<size_t>(i)])
            return 0;
    return run;
}

TaggerLayout taggerLayout(const TaggerSizing& s)
{
    TaggerLayout out;
    // Columns are capped to the screen and the toolbar sets the minimum: 2000 on a 1024 screen
    // gives min(2000, 1000) + 24 = 1024.
    const int listWidth =
        std::max(std::min(s.columnsWidth, s.screenWidth - kScreenMargin) + kScreenMargin, s.toolbarWidth);
    int formWidth = listWidth + kFormMargin;
    const bool above = s.panes > 0 && s.paneLocation == 1;
    int formHeight = TaggerSizing::kRowHeight * taggerVisibleRows(s.rows, s.availability) +
                     TaggerSizing::kHeaderHeight + kHeightExtra + (above ? kPanesAboveHeight : 0);
    QRect list(TaggerSizing::kListLeft, TaggerSizing::kListTop, listWidth, formHeight - TaggerSizing::kDesignMargin);

    if (s.panes > 0) {
        const int n = s.panes;
        const int h = formHeight;
        const int w = formWidth;
        // Multiplying before dividing spreads the rounding: width 500 in three panes starts them
        // at 0, 166 and 333, plus the offset.
        for (int i = 0; i < n; ++i) {
            switch (s.paneLocation) {
            case 1: out.panes.emplace_back(i * w / n + 12, 36, w / n, 118); break;
            case 2: out.panes.emplace_back(list.width() + 36, i * h / n + 10, kPaneWidth, h / n); break;
            default: out.panes.emplace_back(12, i * h / n + 15, kPaneWidth, h / n); break;
            }
        }
        switch (s.paneLocation) {
        case 1:
            // Moved down and shortened by the same amount, so the bottom edge stays; the form's
            // height already includes this strip.
            list.translate(0, kPanesAboveHeight);
            list.setHeight(list.height() - kPanesAboveHeight);
            break;
        case 2: formWidth += kPanesRightRoom; break;
        default:
            list.moveLeft(kPanesLeftRoom);
            formWidth += kPanesLeftRoom;
            break;
        }
    }

    if (s.availability) {
        // The list is anchored to the form's edges: it grows with the form,
        // then gives the grid its room.
        if (!s.maximized) {
            formHeight += s.gridHeight + 20;
            list.setHeight(list.height() + s.gridHeight + 20);
        }
        // For a grid of height 100 the list grew by 120 and now gives up 150, ending 30 shorter;
        // when maximized only the 150 applies.
        list.setHeight(list.height() - (s.gridHeight + 50));
        // Uses the list's final left edge and width, so the grid lines up with it beside panes on
        // the left too.
        out.grid = QRect(list.left(), formHeight - kGridGap - s.gridHeight, list.width(), s.gridHeight);
    }
    out.form = QSize(formWidth, formHeight);
    out.list = list;
    return out;
}

} // namespace kw::lists
