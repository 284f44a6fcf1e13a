/*
 * Turns a few text lengths and a row count into the pixel geometry of a list form. The callers'
 * sizing values go in; the character width is settled first, the form width follows from it, the
 * height is tried from the width and then rebuilt from the whole lines that fit. The rectangles
 * come last because they depend on those results.
 */
#include "lists/list_forms/list_sizing.h"

#include <algorithm>

namespace kw::lists {

ListSizing pickListSizing(bool picture, int pictureLocation)
{
    ListSizing s;
    s.leftMargin = picture && pictureLocation == 0 ? 160 : 12;
    s.rightMargin = picture && pictureLocation == 2 ? 160 : 12;
    s.topMargin = picture && pictureLocation == 1 ? 200 : 10;
    s.pictureBonus = picture;
    return s;
}

ListSizing oneListSizing()
{
    ListSizing s;
    s.leastLines = 10;
    s.mostChars = 85;
    s.keepExcess = true;
    return s;
}

ListLayout layOutList(const ListSizing& s, int firstRowLength, int titleLength, int rows, int countWidth)
{
    ListLayout l;
    int chars = std::max(firstRowLength + 1, titleLength);
    chars = std::max(chars, s.leastChars);
    if (chars > s.mostChars) {
        // With a most of 85, a text needing 100 characters leaves an excess of 15, which widens
        // the title and list by 105 pixels but not the form.
        if (s.keepExcess)
            l.excess = chars - s.mostChars;
        chars = s.mostChars;
    }
    l.chars = chars;
    l.titleWidth = chars * s.charWidth;
    l.listWidth = s.border + l.titleWidth + s.scrollBar + s.border;
    l.formWidth = s.leftMargin + l.listWidth + s.rightMargin;

    const int trial = static_cast<int>(l.formWidth * s.ratio);
    // At 110 characters with the default values the form is 814 wide, the trial height 512 and the
    // room 431, which gives 26 lines. A 41-character list has room for 7 only, so the least of 25
    // applies.
    const int room =
        trial - s.topMargin - s.titleToList - 2 * s.border - s.listToButtons - s.buttonHeight - s.bottomMargin;
    l.lines = std::max(room / s.lineHeight, s.leastLines);
    // The row count has the last word, even below the least: 5 rows give 6 lines, and an empty
    // list still gets one.
    l.lines = std::min(l.lines, std::max(rows, 0) + 1);
    l.listHeight = s.border + l.lines * s.lineHeight + s.border;
    l.formHeight = s.topMargin + s.titleToList + l.listHeight + s.listToButtons + s.buttonHeight + s.bottomMargin;
    if (s.pictureBonus && l.lines < 4)
        l.formHeight += 40 - l.lines;
    if (l.excess > 0)
        l.formHeight += s.scrollBar;

    const int wider = l.excess * s.charWidth;
    l.title = QRect(s.leftMargin + s.border, s.topMargin, l.titleWidth + wider, s.titleToList);
    l.list = QRect(s.leftMargin, s.topMargin + s.titleToList, l.listWidth + wider, l.listHeight);
    const int buttonsTop = l.list.y() + l.listHeight + s.listToButtons;
    const int right = s.leftMargin + l.listWidth;
    l.count = QRect(right - countWidth, buttonsTop + s.countOffset, countWidth, s.buttonHeight - 2 * s.countOffset);
    return l;
}

QRect keepCentre(const QRect& old, int width, int height)
{
    // The argument is old size less new, so it is positive when the form shrinks: from 400 to 331
    // wide, the left edge moves right by 35.
    auto half = [](int grown) { return static_cast<int>(grown / 2.0 + 0.5); };
    return QRect(old.x() + half(old.width() - width), old.y() + half(old.height() - height), width, height);
}

} // namespace kw::lists
