// The sizing of the pick-list and one-list forms: rows and width in, form
// size, visible lines and list width out.
#include "lists/list_forms/list_sizing.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::lists::layOutList;
using kw::lists::ListSizing;

// Checks layOutList and keepCentre on plain numbers, without opening a form. A sizing, the first
// row's length, the title's length and the row count go in, and the resulting widths, heights and
// positions are compared to the pixel. The cases share one arithmetic: a list is 7 a character
// plus 20 wide and 16 a line plus 4 high. With no picture at the left the form is 24 wider than
// the list.
TEST(ListSizing, FormSizesFromRowsAndWidth)
{
    struct Case {
        const char* what;
        ListSizing sizing;
        int firstRow; // characters of the first row's text
        int title;    // characters of the title line
        int rows;
        int chars, listWidth, formWidth, formHeight, lines, excess;
    };
    const ListSizing pick = kw::lists::pickListSizing(false, 0);
    const ListSizing one = kw::lists::oneListSizing();
    // A row counts one character more than its text, and the result is kept between 35 and 110 for
    // the pick list, or 85 for the one list. Three rows of 10: 11 is raised to 35, 35 * 7 + 20 =
    // 265, and 265 + 24 = 289. One spare line makes 4 lines, 68 high, and 77 more for the rest
    // gives 145.
    const Case cases[] = {
        {"pick: three rows of 10", pick, 10, 6, 3, 35, 265, 289, 145, 4, 0},
        {"pick: 100 rows of 200", pick, 200, 6, 100, 110, 790, 814, 497, 26, 0},
        {"pick: 100 rows of 20", pick, 20, 6, 100, 35, 265, 289, 481, 25, 0},
        {"pick: empty list shows the none row", pick, 10, 6, 0, 35, 265, 289, 97, 1, 0},
        {"pick: two rows, picture at the left", kw::lists::pickListSizing(true, 0), 10, 6, 2, 35, 265, 437, 166, 3, 0},
        {"pick: picture above", kw::lists::pickListSizing(true, 1), 10, 6, 2, 35, 265, 289, 356, 3, 0},
        {"pick: a longer title widens the list", pick, 10, 60, 3, 60, 440, 464, 145, 4, 0},
        {"pick: a title beyond the most is cut", pick, 10, 150, 3, 110, 790, 814, 145, 4, 0},
        {"one list: three rows of 10", one, 10, 6, 3, 35, 265, 289, 145, 4, 0},
        {"one list: 30 rows of 10", one, 10, 6, 30, 35, 265, 289, 241, 10, 0},
        {"one list: 100 rows of 120 scroll sideways", one, 120, 6, 100, 85, 615, 639, 417, 20, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kw::lists::ListLayout l = layOutList(c.sizing, c.firstRow, c.title, c.rows);
        EXPECT_EQ(l.chars, c.chars);
        EXPECT_EQ(l.listWidth, c.listWidth);
        EXPECT_EQ(l.formWidth, c.formWidth);
        EXPECT_EQ(l.formHeight, c.formHeight);
        EXPECT_EQ(l.lines, c.lines);
        EXPECT_EQ(l.excess, c.excess);
        // Only the last case has an excess: 120 + 1 - 85 = 36 characters, so the list itself is
        // 615 + 7 * 36 = 867 wide while listWidth stays at 615.
        EXPECT_EQ(l.list.width(), c.listWidth + 7 * c.excess);
        EXPECT_EQ(l.list.height(), 4 + 16 * c.lines);
    }
}

TEST(ListSizing, PlacesTitleListAndCountBox)
{
    const kw::lists::ListLayout l = layOutList(kw::lists::pickListSizing(true, 0), 10, 6, 3, 60);
    // The picture at the left moves everything 148 to the right: the list goes from 12 to 160.
    EXPECT_EQ(l.title, QRect(162, 10, 245, 16));
    EXPECT_EQ(l.list, QRect(160, 26, 265, 68));
    // Six below the top of the buttons, its right edge on the list's.
    EXPECT_EQ(l.count.top(), 26 + 68 + 9 + 6);
    EXPECT_EQ(l.count.x() + l.count.width(), 160 + 265);

    const kw::lists::ListLayout wide = layOutList(kw::lists::oneListSizing(), 120, 6, 100, 60);
    EXPECT_EQ(wide.list.width(), 867);
    EXPECT_EQ(wide.count.x() + wide.count.width(), 12 + 615); // without the excess
}

TEST(ListSizing, KeepsTheCentre)
{
    // The centre is at 250, 200; taking off half the new size, 144 and 72, gives 106, 128. The
    // second case grows instead, so its corner moves up and left.
    EXPECT_EQ(kw::lists::keepCentre(QRect(100, 100, 300, 200), 289, 145), QRect(106, 128, 289, 145));
    EXPECT_EQ(kw::lists::keepCentre(QRect(100, 100, 200, 100), 289, 145), QRect(56, 78, 289, 145));
}

} // namespace
} // namespace kw::test
