#pragma once
// Names of the files that arrive in the inbox. They come from outside: a
// name is taken only when it is a plain file name, and it is split into the
// base name (before the first dot at the second character or later) and the
// extension (everything after that dot, dots included).
#include <string>
#include <string_view>

namespace kw::comm {

struct InboxName {
    std::string name;      // trimmed, upper case
    std::string base;      // "" when the name has no usable extension
    std::string extension; // may hold dots ("B.C" of "A.B.C")
    bool usable() const { return !base.empty() && !extension.empty(); }
};

InboxName splitInboxName(std::string_view name);

// A name that stays one file in its folder: not empty, no separator, drive
// colon, wildcard or control character, no "..", not beginning with a blank
// or "-". Anything else is refused before a path is built from it.
bool plainInboxName(std::string_view name);

// A memo or index file that travels with a table of the same base name.
bool isCompanionName(std::string_view upperName);

} // namespace kw::comm
