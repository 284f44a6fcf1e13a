#pragma once
// The two wrappers that run the pick-list form xxpckxxx and the tag-list
// form xxtagxxx over a list the caller has built.
#include <string>
#include <string_view>

namespace kw::lists {

struct PickListCall {
    std::string id;
    std::string caption;
    std::string preselect; // name of the global value whose row is preselected
    int pictureColumn = 0;
    int statusColumn = 0;
    std::string buttonCaption; // one button in place of OK and Cancel; "" for none
    int waitWindowColumn = 0;
    int pictureLocation = 0;
    int colourColumn = 0;
};

struct TagListCall {
    std::string id;
    std::string caption;
    std::string preselect;
    bool fixedPosition = false; // the marker replaces the first two characters
    int pictureColumn = 0;
    bool availability = false;
    int statusColumn = 0;
    std::string okCaption;
    int pictureLocation = 0;
    int colourColumn = 0;
    int pictureColumn2 = 0;
    int pictureColumn3 = 0;
    int pictureColumn4 = 0;
    int orderColumn = 0;       // receives the order in which rows were tagged
    int doubleClickColumn = 0; // picture of column 1 shown on a double click
};

// pick_xxx: runs the pick-list form with all nine values; afterwards the
// list pointer holds the chosen row and oc is 1 (OK) or 2 (Cancel).
void pick_xxx(const PickListCall& call);
// tag_xxx: runs the tag-list form with the thirteen values in order (and
// the order and double-click columns when either is set);
// afterwards oc is 1 or 2 and the tagged rows carry the marker.
void tag_xxx(const TagListCall& call);

inline constexpr const char* kPickListForm = "xxpckxxx";
inline constexpr const char* kTagListForm = "xxtagxxx";

} // namespace kw::lists
