#pragma once
// Memory files: named values saved with SAVE TO and read back with
// RESTORE FROM, in a readable, typed text format of our own:
//
//   KWANTA MEMORY FILE 1
//   C xxb36 "00A7\x7f"
//   N vpnlast 12.5 1
//   A aprices 2 3
//    N 1 -1
//    ...
//   END 2
//
// One line per value (kind letter, name, content); an array line gives its
// rows and columns (0 for a one-dimensional array) and is followed by its
// elements in storage order. Text is Windows-1252 bytes written between
// quotes with "\" escapes for the quote, the backslash and every byte outside
// printable ASCII, so the file stays readable and exact. The closing count
// tells a complete file from a cut one. Loading is all or nothing: a damaged
// or foreign file throws and hands back nothing.
//
// Which values a restore replaces (ADDITIVE or not) is the caller's business;
// this layer only reads and writes lists of named values.
#include "runtime/os/paths.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/value.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kw::rt {

using NamedValues = std::vector<std::pair<std::string, Value>>;

// The file text of the values. Object references cannot be kept in a file:
// such values are left out, and an array element holding one is saved as
// false (the platform does the same on save).
std::string memoryFileText(const NamedValues& values);
// Parses the text; throws err::NotAMemoryFile on anything but a whole,
// well-formed file.
NamedValues parseMemoryFile(std::string_view text);

// Writes the file (replacing it atomically). Missing extension: ".mem" is
// added, as the platform does.
void saveMemoryFile(std::string_view path, const NamedValues& values, Containment c = Containment::Free);
// Reads the file; a missing file is err::FileNotFound.
NamedValues loadMemoryFile(std::string_view path, Containment c = Containment::Free);
// The path with ".mem" added when it names no extension.
std::string memoryFilePath(std::string_view path);

// ALL LIKE / ALL EXCEPT: does the name match the pattern ("*" and "?",
// without regard to case)?
bool memoryNameMatches(std::string_view name, std::string_view pattern);
// The values whose names match (`except` false) or do not match (`except`
// true) the pattern, in their order.
NamedValues selectByPattern(const NamedValues& values, std::string_view pattern, bool except);

} // namespace kw::rt
