// The tag-list form's sizing, the places of its pictures and the scroll
// bars of its availability grid, each as a table of cases.
#include "lists/list_forms/availability_grid.h"
#include "lists/list_forms/tag_list_sizing.h"
#include "lists/list_forms/tag_pictures.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::lists::TagListShape;

// Each case passes one shape through layOutTagList and checks five numbers of the result, so a
// failure names the case through the trace.
TEST(TagListSizing, FormSizesFromRowsPicturesAndTheGrid)
{
    struct Case {
        const char* what;
        TagListShape shape;
        int listWidth, listHeight, formWidth, formHeight, lines;
    };
    // Builds the plain shape that the cases start from. The title length stays at 6, and pictures,
    // their location and the grid keep the defaults of TagListShape unless a case sets them.
    auto shape = [](int length, int rows) {
        TagListShape s;
        s.firstRowLength = length;
        s.titleLength = 6;
        s.rows = rows;
        return s;
    };
    TagListShape grid = shape(10, 3);
    grid.availability = true;
    // Far too many rows to fit, so the form height stops at 484. The list is then what remains:
    // 484 - 77 = 407, or 407 - 106 = 301 when the grid is shown too.
    TagListShape long200 = shape(200, 200);
    TagListShape long200grid = long200;
    long200grid.availability = true;
    TagListShape pictureLeft = shape(10, 2);
    pictureLeft.picture1 = true;
    // Copied from the left-hand case so that only the location differs; both sides must give the
    // same sizes.
    TagListShape pictureRight = pictureLeft;
    pictureRight.pictureLocation = 2;
    TagListShape threeAbove = shape(10, 2);
    threeAbove.picture1 = threeAbove.picture2 = threeAbove.picture3 = true;
    threeAbove.pictureLocation = 1;
    // The numbers hang together. The list is 20 high plus 16 a row, so three rows give 68 and an
    // empty list 20. The form adds 24 to the width and 77 to the height: 373 and 145. The grid
    // adds 106 to the height, giving 251. A side picture adds 148 to the width, 373 + 148 = 521,
    // and pictures above add 190 to the height, 265 + 190 = 455.
    const Case cases[] = {
        {"three rows of 10", shape(10, 3), 349, 68, 373, 145, 4},
        {"with the availability grid", grid, 349, 68, 373, 251, 4},
        {"200 rows of 200: cut to 484", long200, 790, 407, 814, 484, 26},
        {"200 rows of 200 with the grid", long200grid, 790, 301, 814, 484, 25},
        {"two rows, picture at the left", pictureLeft, 349, 188, 521, 265, 3},
        {"two rows, picture at the right", pictureRight, 349, 188, 521, 265, 3},
        {"an empty list", shape(10, 0), 349, 20, 373, 97, 1},
        {"three pictures above: a top margin of 200", threeAbove, 349, 188, 373, 455, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kw::lists::TagListLayout l = kw::lists::layOutTagList(c.shape);
        EXPECT_EQ(l.listWidth, c.listWidth);
        EXPECT_EQ(l.listHeight, c.listHeight);
        EXPECT_EQ(l.formWidth, c.formWidth);
        EXPECT_EQ(l.formHeight, c.formHeight);
        EXPECT_EQ(l.lines, c.lines);
    }
}

// A picture at the left shifts the list and title by 148, while the grid starts at the margin of
// 12 and spans both, 148 + 349 wide. The grid's gaps and height, 12 + 89 + 5, make up the 106
// pixels it adds to the form.
TEST(TagListSizing, PlacesTheListGridAndPictureBands)
{
    TagListShape s;
    s.firstRowLength = 10;
    s.rows = 3;
    s.picture1 = true;
    s.availability = true;
    const kw::lists::TagListLayout l = kw::lists::layOutTagList(s);
    EXPECT_EQ(l.list.topLeft(), QPoint(12 + 148, 26));
    EXPECT_EQ(l.title.topLeft(), QPoint(12 + 148 + 2, 10));
    EXPECT_EQ(l.grid, QRect(12, 26 + l.listHeight + 12, 349 + 148, 89));
    EXPECT_EQ(l.buttonsTop, l.grid.y() + 89 + 5 + 9);
    EXPECT_EQ(l.countRight, 12 + 148 + 349);
    EXPECT_EQ(l.picture1, QRect(12, 10, 136, 136));
}

TEST(TagListPictures, ShownPicturesTakeTheBlockInTurn)
{
    const int w = 400; // half 200
    const QRect left(12, 5, 200, 97), right(212, 5, 200, 97), across(12, 5, 400, 97);
    const QRect q1(12, 5, 200, 48), q2(212, 5, 200, 48), q3(12, 103, 200, 48);
    struct Case {
        const char* what;
        std::array<bool, 4> given, shown;
        std::array<QRect, 4> places;
    };
    // Entry n of each array belongs to picture n + 1. A picture that is not shown keeps its
    // default place: with 2 and 4 shown, they take left and right, while 1 and 3 stay at left and
    // across.
    const Case cases[] = {
        {"two columns: the default places",
         {true, true, false, false},
         {true, true, false, false},
         {left, right, across, across}},
        {"four columns, 2 3 4 shown", {true, true, true, true}, {false, true, true, true}, {left, q1, q2, q3}},
        {"four columns, 2 and 4 shown: side by side",
         {true, true, true, true},
         {false, true, false, true},
         {left, left, across, right}},
        {"four columns, one shown: the default places",
         {true, true, true, true},
         {false, false, true, false},
         {left, right, across, across}},
        {"three columns: picture 3 across behind",
         {true, true, true, false},
         {true, true, true, false},
         {left, right, across, across}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kw::lists::arrangePictures(w, c.given, c.shown), c.places);
    }
}

// A bar takes room itself. Four rows fit at 243 pixels, but at 242 the horizontal bar leaves room
// for three, so four rows then need both bars.
TEST(AvailabilityGrid, ScrollBarsByRowsAndWidth)
{
    using kw::lists::ScrollBars;
    struct Case {
        int rows, width;
        ScrollBars bars;
    };
    // Three sizes want 3 * 54 + 81 = 243 pixels.
    const Case cases[] = {{4, 243, ScrollBars::None}, {3, 242, ScrollBars::Horizontal}, {5, 243, ScrollBars::Vertical},
                          {4, 242, ScrollBars::Both}, {0, 300, ScrollBars::None},       {9, 100, ScrollBars::Both}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.width) + " wide");
        EXPECT_EQ(kw::lists::availabilityScrollBars(c.rows, c.width, 3), c.bars);
    }
}

} // namespace
} // namespace kw::test
