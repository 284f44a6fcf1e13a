/*
 * Finds and clears up the files a pack keeps beside a table. packBetweenRenames recognises the one
 * state that finishInterruptedPack works on: that method takes both locks, asks again, and moves
 * the new files into place. removePackLeftovers only erases. Both sync the folder after a change,
 * because a rename or an unlink is lasting only once the folder's entries are on the disk.
 */
#include "runtime/table/pack_files.h"

#include "runtime/table/file_lock.h"
#include "runtime/table/storage.h"
#include "runtime/value/error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kw::rt {

namespace {

std::vector<std::string> memoCandidates(const std::string& tablePath)
{
    const std::string base = withoutExtension(tablePath);
    return {base + ".fpt", base + ".FPT", base + ".dbt", base + ".DBT"};
}

[[noreturn]] void beingPacked(const std::string& path)
{
    throw RuntimeError(err::FileInUse, "File '" + path + "' is in use by another program (it is being packed)");
}

// The file held exclusively for as long as it lives; 108 when someone else holds it.
std::unique_ptr<Storage> holdExclusively(const std::string& path, const std::string& table)
{
    auto s = openFileStorage(path, FileAccess::Read);
    // The error names the table the user knows, not the file whose lock was refused.
    if (!tryLockFile(s->fd(), LockKind::Exclusive))
        beingPacked(table);
    return s;
}

} // namespace

bool fileExists(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

void renameOrThrow(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw RuntimeError(err::IoFailure, "Cannot rename '" + from + "' to '" + to + "': " + std::strerror(errno));
}

void syncDirectoryOf(const std::string& path)
{
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare name such as orders.dbf has an empty parent path, so the current folder is opened.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string withoutExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: data.v1/orders comes back whole,
    // data.v1/orders.dbf loses .dbf.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

bool packBetweenRenames(const std::string& path)
{
    return !fileExists(path) && fileExists(path + kPackNew) && fileExists(path + kPackOld);
}

void finishInterruptedPack(const std::string& path)
{
    // The new files were complete and on the disk before the first rename,
    // and the memo may already have its place: only going forward keeps the
    // table and its memo file together.
    const auto oldTable = holdExclusively(path + kPackOld, path);
    const auto newTable = holdExclusively(path + kPackNew, path);
    // Another program can finish the pack between the opening of these files and their locking, so
    // only an answer obtained under both locks counts.
    if (!packBetweenRenames(path))
        return; // finished meanwhile by someone else
    // Memos go first: until the table has its name back, packBetweenRenames stays true and a later
    // call can resume, skipping memos already moved.
    for (const auto& memo : memoCandidates(path))
        if (fileExists(memo + kPackNew))
            renameOrThrow(memo + kPackNew, memo);
    renameOrThrow(path + kPackNew, path);
    ::unlink((path + kPackOld).c_str());
    syncDirectoryOf(path);
}

void removePackLeftovers(const std::string& path)
{
    bool removed = false;
    // unlink stands left of the || so that it runs for each name, even after one was erased.
    for (std::string name : {path + kPackNew, path + kPackOld})
        removed = ::unlink(name.c_str()) == 0 || removed;
    for (const auto& memo : memoCandidates(path))
        removed = ::unlink((memo + kPackNew).c_str()) == 0 || removed;
    if (removed)
        syncDirectoryOf(path);
}

} // namespace kw::rt
