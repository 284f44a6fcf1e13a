#pragma once
// Entry names of zip archives, checked before anything is written: an entry
// that names an absolute path, a drive, a parent folder ("..") or holds
// control characters could land outside the folder it is extracted into, so
// it is refused, as it is when an archive is made.
#include <string>
#include <string_view>

namespace kw::rt {

// The relative path ("docs/a.txt", "/" between folders) an entry name (UTF-8,
// "/" or "\" between folders) stands for. Throws err::InvalidPath, naming
// the entry, for a name that could leave the target folder.
std::string safeEntryPath(std::string_view name);

} // namespace kw::rt
