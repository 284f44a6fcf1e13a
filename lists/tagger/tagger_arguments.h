#pragma once
// The tagger's arguments. Callers pass them as a list of values, by
// position; an argument left out at the end, and an empty one (the empty
// text, .F., 0 or .NULL.), takes the meaning of "empty" below. They are
// values, never code: a caption or a filter value made from data or typing
// shows as it is typed.
//
//  1 list name (rows of the list-view definitions)       required
//  2 alias of the cursor or table the list shows          required
//  3 column searched for the initial row
//  4 text of that column that marks the initial row
//  5 open text: makes the data and leaves it selected
//  6 interface text: not used, the tagger puts its own
//  7 close text
//  8 window caption
//  9 vendor code of the list's rows ("" installation-wide)
// 10 application key (passed on)     11 root (passed on)
// 12 pick mode: one row is chosen (else rows are tagged)
// 13 show the availability grid under the list
// 14 picture column of pane 1       15 where the panes go: 0 left, 1 above, 2 right
// 16 double-click file column of pane 1
// 17 status-bar text column         18 wait-window text column
// 19 caption of OK 1 ("  \<OK")     20 picture of OK 1
// 21, 23, 25 captions of OK 2-4 (a caption shows the button)
// 22, 24, 26 pictures of OK 2-4
// 27 caption of Cancel ("  \<Cancel")  28 picture of Cancel
// 29 mark the chosen rows in the source      30 id of the dictionary list whose array is marked
// 31 leave the window's painting locked as it closes
// 32, 34, 36, 38 OK n disabled while the list has no rows
// 33, 35, 37, 39 OK n disabled while no row is checked
// 40-43 pictures of OK 1-4 while disabled
// 44 picture column of pane 2       45 double-click file column of pane 2
// 46 open maximized                 47 window icon
// 48 tag mode also returns the highlighted row as a "<pick>" run
// 49-52 message for OK 1-4 pressed in pick mode on a disabled row
// 53, 55, 57, 59 picture columns of panes 3-6
// 54, 56, 58, 60 double-click file columns of panes 3-6
#include "runtime/value/value.h"

#include <array>
#include <string>
#include <vector>

namespace kw::lists {

inline constexpr int kTaggerArgumentCount = 60;
inline constexpr int kTaggerPanes = 6;
inline constexpr int kTaggerOkButtons = 4;

struct TaggerArguments {
    std::string listName;
    std::string controlSource;
    std::string initialColumn;
    std::string initialValue;
    std::string openText;
    std::string interfaceText; // taken, not used
    std::string closeText;
    std::string caption;
    std::string vendor;
    std::string application;
    std::string root;
    bool pick = false;
    bool showAvailability = false;
    std::array<std::string, kTaggerPanes> pictureColumn;
    std::array<std::string, kTaggerPanes> doubleClickColumn;
    int imageLocation = 0;
    std::string statusColumn;
    std::string waitWindowColumn;
    std::array<std::string, kTaggerOkButtons> okCaption;
    std::array<std::string, kTaggerOkButtons> okPicture;
    std::string cancelCaption;
    std::string cancelPicture;
    bool returnMarker = false;
    std::string arrayId;
    bool lockWindow = false;
    std::array<bool, kTaggerOkButtons> disableNoItems{};
    std::array<bool, kTaggerOkButtons> disableNoneChecked{};
    std::array<std::string, kTaggerOkButtons> disabledPicture;
    bool maximized = false;
    std::string icon;
    bool tagPick = false;
    std::array<std::string, kTaggerOkButtons> disabledMessage;

    // By position as above. More than 60 values, or a value of a kind the
    // argument cannot take (a number for a caption), is a data type
    // mismatch naming the tagger.
    static TaggerArguments fromValues(const std::vector<rt::Value>& values);
    // The 60 values in their order, for a caller that fills the structure.
    std::vector<rt::Value> values() const;
};

} // namespace kw::lists
