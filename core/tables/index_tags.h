#pragma once
// Index tags from the key-tag dictionaries: xxtagctl (work area 95) for the
// tables of the control folder, xxtagven (27) for all others. A tag is built
// the first time it is asked for; all of them can be built again at once.
#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

// The routine line the missing-tag report names.
inline constexpr int kMissingTagLine = 70;

// xxindex: builds the named tag on the selected table from the key-tag
// dictionary of its location and makes it the controlling order. A tag that
// the dictionary does not list is reported as error 0 of XXINDEX, line 70,
// with the text of message _0230N0RCL (the tag in gctagname) and the
// selected work area back in place.
void xxindex(std::string_view tagName, bool showWait);

// xxindex2: builds one tag in the selected table's structural index file,
// replacing a tag of that name. A key that fails on a blank row (every
// append would fail on it) is an error and builds no tag.
void xxindex2(std::string_view keyExpr, std::string_view tagName, bool descending);

// What a rebuild of all tags passed over.
struct KeyTagRebuild {
    std::vector<std::string> missing;      // listed tables without a file
    std::vector<std::string> inUse;        // tables that could not be opened exclusively
    std::vector<std::string> keysNotBuilt; // "<table file> <tag>": a key naming a value that does not exist
    bool complete() const { return missing.empty() && inUse.empty() && keysNotBuilt.empty(); }
};

// xxkeytag: deletes and builds again every tag of every table the two
// dictionaries list, then closes all tables; with reopen the contact tables
// and the vendor set-up are opened again. A table that another program
// holds keeps its tags and is named to the representative afterwards; a key
// that fails with a missing value gives no tag; the rest are built.
KeyTagRebuild xxkeytag(bool reopen);

// xxreindx: the menu command around xxkeytag.
void xxreindx(bool skipReopen = false);

} // namespace kw::core
