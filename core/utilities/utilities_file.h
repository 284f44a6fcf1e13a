#pragma once
// INI entries, folders, file times, special folders and opening documents
// with their programs. Paths are platform paths (runtime/os/paths.h); those
// that stored expressions hand in must stay below the program folder.
#include "runtime/os/paths.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kw::core {

// The entry's value, trimmed, null characters gone, at most 1023
// characters; "" when the file, section or entry is missing.
std::string readini(std::string_view section, std::string_view entry, std::string_view path,
                    rt::Containment c = rt::Containment::Free);
// Writes the entry; answers "". A file that cannot be written is skipped.
std::string writeini(std::string_view section, std::string_view entry, std::string_view value, std::string_view path,
                     rt::Containment c = rt::Containment::Free);
// Creates the folder unless it exists.
void makedir(std::string_view folder, rt::Containment c = rt::Containment::Free);
// Deletes the file in the program folder and in its sub-folders down to six
// levels; answers how many it deleted.
int deleteall(std::string_view fileName);
// Sets the file's last-write time to the local date-time (platform unit).
void ftouch(std::string_view path, int64_t localDateTimeMs, rt::Containment c = rt::Containment::Free);
// The path of a special folder (5 = the user's documents); "" when unknown.
std::string syswind(int csidl);
// Opens a document or link with its program; -1 for an empty name, else a
// shell code (above 32 = success). With a working folder the program starts
// in it, and a relative name is found in it.
int shell_exec(std::string_view file, std::string_view folder = {}, std::string_view operation = {});

} // namespace kw::core
