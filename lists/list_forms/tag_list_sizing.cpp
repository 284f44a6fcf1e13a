/*
 * Computes the whole geometry of the tag-list form from the list's text lengths, its rows and the
 * pictures and grid asked for. Margins and bands are fixed first because they take room from the
 * lines; the list height is then adjusted and capped, and only after that are the rectangles
 * placed, from top to bottom.
 */
#include "lists/list_forms/tag_list_sizing.h"

#include "lists/list_forms/list_sizing.h"

#include <algorithm>

namespace kw::lists {

namespace {

constexpr int kPictureBand = 148;
constexpr int kGridGap = 12;
constexpr int kGridHeight = 89;
constexpr int kGridToButtons = 5;
constexpr int kMostHeight = 484;
constexpr int kPictureHeight = 136;

} // namespace

TagListLayout layOutTagList(const TagListShape& in)
{
    ListSizing s; // the pick list's shared values
    s.leastChars = 47;
    // A lone first picture holds the list to 85 characters; with no picture, or with a second one
    // as well, it may reach 110.
    s.mostChars = in.picture1 && !in.picture2 ? 85 : 110;
    const int location = in.pictureLocation;

    TagListLayout l;
    // The band of 148 is the 12 pixels between picture and list plus the picture's 136, so a list
    // with a picture at its left starts at 160.
    l.leftBand = in.picture1 && location == 0 ? kPictureBand : 0;
    l.rightBand = in.picture1 && location == 2 ? kPictureBand : 0;
    const int rightMargin = l.rightBand > 0 ? 160 : 12;
    // Pictures above the list need 100 pixels, or 200 once a third picture column is given.
    l.topMargin = in.picture1 && location == 1 ? (in.picture3 ? 200 : 100) : 10;
    const int band = in.availability ? kGridGap + kGridHeight + kGridToButtons : 0;

    l.chars = std::clamp(std::max(in.firstRowLength + 1, in.titleLength), s.leastChars, s.mostChars);
    l.titleWidth = l.chars * s.charWidth;
    l.listWidth = s.border + l.titleWidth + s.scrollBar + s.border;
    l.formWidth = s.leftMargin + l.leftBand + l.listWidth + rightMargin;

    const int trial = static_cast<int>(l.formWidth * s.ratio);
    const int room =
        trial - l.topMargin - s.titleToList - 2 * s.border - s.listToButtons - s.buttonHeight - s.bottomMargin - band;
    // As in the pick list, the rows plus one override the least number of lines, so a short list
    // gets a short form.
    l.lines = std::min(std::max(room / s.lineHeight, s.leastLines), std::max(in.rows, 0) + 1);
    l.listHeight = s.border + l.lines * s.lineHeight + s.border;
    if (in.picture1 && l.listHeight < kPictureHeight)
        l.listHeight += kPictureHeight;
    l.formHeight =
        l.topMargin + s.titleToList + l.listHeight + band + s.listToButtons + s.buttonHeight + s.bottomMargin;
    // The list alone gives up the surplus. With 47 characters, 100 rows and the grid, 25 lines
    // make the list 404 and the form 587 high, so the list shrinks by 103 to 301. This must come
    // before the rectangles, which use the reduced height.
    if (l.formHeight > kMostHeight) {
        l.listHeight -= l.formHeight - kMostHeight;
        l.formHeight = kMostHeight;
    }
    if (in.picture1 && l.formHeight < 157)
        l.formHeight = 156;

    const int listLeft = s.leftMargin + l.leftBand;
    l.title = QRect(listLeft + 2, l.topMargin, l.titleWidth, s.titleToList);
    l.list = QRect(listLeft, l.topMargin + s.titleToList, l.listWidth, l.listHeight);
    const int listBottom = l.list.y() + l.listHeight;
    if (in.availability) {
        // The grid runs under the picture bands as well as the list.
        l.grid = QRect(s.leftMargin, listBottom + kGridGap, l.listWidth + l.leftBand + l.rightBand, kGridHeight);
        l.buttonsTop = l.grid.y() + kGridHeight + kGridToButtons + s.listToButtons;
    } else {
        l.buttonsTop = listBottom + s.listToButtons;
    }
    // With a picture at the right the count ends at the picture's right edge, not at the list's.
    l.countRight = listLeft + l.listWidth + l.rightBand;

    const bool above = location == 1;
    // Beside the list the picture is a square of 136; above it, it takes the list's width and the
    // top margin less 5.
    l.picture1 = QRect(location == 2 ? l.listWidth + s.leftMargin + 12 : 12, above ? 5 : 10, above ? l.listWidth : 136,
                       above ? l.topMargin - 5 : 136);
    l.otherPictures = QRect(12, 5, l.listWidth, l.topMargin - 5);
    return l;
}

} // namespace kw::lists
