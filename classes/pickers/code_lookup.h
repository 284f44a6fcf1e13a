#pragma once
// The list a code picker shows for choosing: in the tagger when the table
// of installed list views (lvi, work area 723) has a definition for the
// list - the active vendor's first, else one without a vendor - else in the
// pick-list form. Both leave the chosen row in the list's pointer.
#include <string>

namespace kw::classes {

struct CodeLookup {
    std::string id;           // the pick-list definition, trimmed
    std::string arrayName;    // the list's global array (arr)
    std::string listViewName; // the picker's listviewname
    std::string title;        // picklist_title; empty: the list's caption (tagger)
    std::string valueName;    // what the pick form preselects: the source's name
    std::string initialValue; // the tagger's initial row: the code as text
    int pictureColumn = 0;
    int pictureLocation = 0;
    int statusColumn = 0;
    int waitWindowColumn = 0;
    int colourColumn = 0;
};

struct ListScreen {
    bool tagger = false;
    std::string vendor; // the tagger's vendor code: the active vendor's, or empty
};

// Which screen shows the list; the selected work area stays as it was.
ListScreen chooseListScreen(const std::string& arrayName, const std::string& listViewName);

// Shows the list; true when a row was chosen (oc 1).
bool runCodeLookup(const CodeLookup& lookup);

} // namespace kw::classes
