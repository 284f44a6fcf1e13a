#pragma once
// The files of a PACK and what is left of them when it is stopped.
//
// A pack writes the kept records to <table>.packing (and the memos to
// <memo>.packing) while it holds the table exclusively, then renames the
// table to <table>.packold, the new memo and the new table into place, and
// erases <table>.packold. It holds the old table and the new one locked
// exclusively until it is done, so whoever gets hold of both knows that no
// pack is running any more.
#include <string>

namespace kw::rt {

inline constexpr const char* kPackNew = ".packing";
inline constexpr const char* kPackOld = ".packold";

bool fileExists(const std::string& path);
void renameOrThrow(const std::string& from, const std::string& to);
// The folder's entries on the disk (after renames).
void syncDirectoryOf(const std::string& path);
// The path without its extension.
std::string withoutExtension(const std::string& path);

// The table is not there, but a pack of it stands between its renames.
bool packBetweenRenames(const std::string& tablePath);
// Finishes such a pack (the new files take the table's names, the old one
// is erased), once no program is packing it any more: 108 while one is.
void finishInterruptedPack(const std::string& tablePath);
// With the table held exclusively: the files a pack stopped before its
// renames (or after them) left behind are erased; the table is sound.
void removePackLeftovers(const std::string& tablePath);

} // namespace kw::rt
