#pragma once
// INI files with the operating system's private-profile rules: sections and
// keys compared without regard to case, the first of duplicates counts,
// lines starting with ";" are comments, a value is everything after the first
// "=" less surrounding blanks and one pair of enclosing quotes. A missing
// file, section or key gives the caller's default. Writing changes the one
// line in place (or adds it) and keeps every other byte of the file.
//
// Paths are platform paths (see runtime/os/paths.h); text is Windows-1252.
#include "runtime/os/paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

// The value of `key` in `section`, or `fallback`.
std::string readIniValue(std::string_view path, std::string_view section, std::string_view key,
                         std::string_view fallback = {}, Containment c = Containment::Free);

// Sets `key` in `section`, creating the file and the section when missing.
// Throws on a file that cannot be written.
void writeIniValue(std::string_view path, std::string_view section, std::string_view key, std::string_view value,
                   Containment c = Containment::Free);

// The same rules on text already in memory, for tests and callers that hold
// the bytes.
std::string iniValueOf(std::string_view fileBytes, std::string_view section, std::string_view key,
                       std::string_view fallback = {});
std::string iniWithValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                         std::string_view value);

// The key names of a section in file order (first spelling of each).
std::vector<std::string> iniKeys(std::string_view fileBytes, std::string_view section);

} // namespace kw::rt
