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
// with the selected work area back in place.
void xxindex(std::string_view tagName, bool showWait);

// xxindex2: builds one tag in the selected table's structural index file,
// replacing a tag of that name.
void xxindex2(std::string_view keyExpr, std::string_view tagName, bool descending);

// xxkeytag: deletes and builds again every tag of every table the two
// dictionaries list, then closes all tables; with reopen the contact tables
// and the vendor set-up are opened again. Answers the table files it passed
// over (missing, or not to be opened exclusively).
std::vector<std::string> xxkeytag(bool reopen);

// xxreindx: the menu command around xxkeytag.
void xxreindx(bool skipReopen = false);

} // namespace kw::core
