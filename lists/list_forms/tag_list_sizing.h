#pragma once
// How the tag-list form sizes itself: the pick list's procedure with wider
// lists, narrower buttons, bands for pictures beside the list and for the
// availability grid under it, a list grown to the height of a picture, and
// a form at most 484 high.
#include <QRect>

namespace kw::lists {

struct TagListShape {
    int firstRowLength = 0;
    int titleLength = 0;
    int rows = 0;
    bool picture1 = false;
    bool picture2 = false;
    bool picture3 = false;
    int pictureLocation = 0; // 0 left, 1 above, 2 right of the list
    bool availability = false;
};

struct TagListLayout {
    int chars = 0;
    int titleWidth = 0;
    int listWidth = 0;
    int leftBand = 0;  // the picture band left of the list
    int rightBand = 0; // the one right of it
    int topMargin = 0;
    int lines = 0;
    int listHeight = 0;
    int formWidth = 0;
    int formHeight = 0;
    QRect title;
    QRect list;
    QRect grid; // empty without the availability grid
    int buttonsTop = 0;
    int countRight = 0; // where the count box ends
    QRect picture1;
    QRect otherPictures; // pictures 2-4 before they are arranged
};

TagListLayout layOutTagList(const TagListShape& shape);

inline constexpr int kTagButtonWidth = 63;
inline constexpr int kTagButtonGap = 3;

} // namespace kw::lists
