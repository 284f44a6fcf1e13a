#pragma once
// How the list forms (pick list, tag list, one list) size themselves from
// their list: the width from the first row's text (or the title, when
// longer) in characters, the height from that width by a fixed ratio, cut
// to whole lines between a least number and the rows plus one. Every form
// gives its own values; the fixed ones are shared.
#include <QRect>

namespace kw::lists {

struct ListSizing {
    int leastLines = 25;
    int leastChars = 35;
    int mostChars = 110;
    // The one list does not cut a longer text: the list reaches past the
    // form's right edge by the excess and the form scrolls sideways.
    bool keepExcess = false;
    int charWidth = 7;
    int border = 2;
    int scrollBar = 16;
    int leftMargin = 12;
    int rightMargin = 12;
    int topMargin = 10;
    int bottomMargin = 10;
    int titleToList = 16;
    int listToButtons = 9;
    double ratio = 0.63;
    int lineHeight = 16;
    int buttonHeight = 32;
    int buttonWidth = 67;
    int buttonGap = 5;
    int countOffset = 6;
    // With a picture and fewer than 4 lines the form grows by 40 less the lines.
    bool pictureBonus = false;
};

// The values of the pick-list form; a picture at the left (0), above (1) or
// right (2) of the list widens that margin.
ListSizing pickListSizing(bool picture, int pictureLocation);
// The values of the one-list form.
ListSizing oneListSizing();

struct ListLayout {
    int chars = 0;  // width in characters
    int excess = 0; // characters beyond the most (one list only)
    int titleWidth = 0;
    int listWidth = 0; // without the excess
    int formWidth = 0;
    int formHeight = 0;
    int lines = 0;
    int listHeight = 0;
    QRect title; // the excess included
    QRect list;  // the excess included
    QRect count; // its right edge on the list's computed right edge
};

// firstRowLength: the display text of the first row (a cursor: the width
// of f1), titleLength: the title line's, rows: the list count.
ListLayout layOutList(const ListSizing& s, int firstRowLength, int titleLength, int rows, int countWidth = 60);

// Where a form of the new size goes so that its centre stays.
QRect keepCentre(const QRect& old, int width, int height);

} // namespace kw::lists
