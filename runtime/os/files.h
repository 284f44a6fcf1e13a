#pragma once
// File and folder services. Every path is a platform path (see paths.h) and
// goes through the resolver; failures are run-time errors with the
// platform's numbers unless a function says it answers false.
#include "runtime/os/paths.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

bool fileExists(std::string_view path, Containment c = Containment::Free); // a regular file
bool folderExists(std::string_view path, Containment c = Containment::Free);

// Copies, replacing the target, and keeps the source's modification time:
// the outbox resync compares an archived file's date with the export day.
void copyFile(std::string_view from, std::string_view to, Containment c = Containment::Free);
// Renames, replacing the target; across file systems a copy and an erase.
void moveFile(std::string_view from, std::string_view to, Containment c = Containment::Free);
// True when the file was there and is gone; false when there was none.
bool eraseFile(std::string_view path, Containment c = Containment::Free);
// Erases the files of one folder whose names match the wildcard of the last
// component ("outbox\archive\*.009"); answers how many.
int eraseMatching(std::string_view pattern, Containment c = Containment::Free);
// Creates the folder and any missing folder above it; an existing one is fine.
void makeFolder(std::string_view path, Containment c = Containment::Free);
// Removes an empty folder; false when there was none.
bool removeFolder(std::string_view path, Containment c = Containment::Free);

// One entry of a folder listing, as the platform's ADIR gives it.
struct DirEntry {
    std::string name;       // upper case, as ADIR answers
    std::string actualName; // the spelling on disk (Windows-1252)
    int64_t size = 0;
    int32_t date = 0;       // Julian day of the local modification date
    std::string time;       // "hh:mm:ss", local
    std::string attributes; // five characters "RASHD", "." where absent
};

// The entries of a folder matching the wildcard of the last component
// ("*" and "?", without regard to case; "*.*" matches every name, "*." the
// names without an extension). Sub-folders and hidden entries (names starting
// with ".") only when `attributes` holds "D" or "H"; with "D" the listing
// begins with "." and "..", as the platform's does. Ordered by name without
// regard to case. A missing folder gives an empty listing.
std::vector<DirEntry> listFolder(std::string_view pattern, std::string_view attributes = {},
                                 Containment c = Containment::Free);

// Does `name` match a platform wildcard (see listFolder)?
bool wildcardMatch(std::string_view name, std::string_view pattern);

// Modification time in milliseconds since 1970-01-01 UTC.
std::optional<int64_t> fileTimeUtcMs(std::string_view path, Containment c = Containment::Free);
void setFileTimeUtcMs(std::string_view path, int64_t utcMs, Containment c = Containment::Free);
std::optional<int64_t> fileSize(std::string_view path, Containment c = Containment::Free);

// Whole files as bytes (FILETOSTR / STRTOFILE). Writing replaces the file
// atomically, so a reader never sees half of it.
std::string readWholeFile(std::string_view path, Containment c = Containment::Free);
void writeWholeFile(std::string_view path, std::string_view bytes, Containment c = Containment::Free);
void appendToFile(std::string_view path, std::string_view bytes, Containment c = Containment::Free);

// Text files: lines end with CR LF when written; CR LF and LF are both read.
std::vector<std::string> readTextLines(std::string_view path, Containment c = Containment::Free);
void writeTextLines(std::string_view path, const std::vector<std::string>& lines, Containment c = Containment::Free);
// The first line, or nothing when the file cannot be read (the language file
// and the one-line settings files fail silently by design).
std::optional<std::string> readFirstLine(std::string_view path, Containment c = Containment::Free);

// A name unique to this run and this moment, ten characters beginning with
// "_", as SYS(2015) gives.
std::string uniqueName();
// The folder for temporary files (native).
std::string temporaryFolder();

} // namespace kw::rt
