#pragma once
// What one open of a shared table can see of the others' writes without
// reading the table: the file's modification time, its length and the
// record count in its header. Every write of a shared table leaves the
// stamp later than it found it, so an open that remembers the stamp it last
// saw knows when someone else wrote.
#include <cstdint>

namespace kw::rt {

// The file on disk, whatever name or descriptor reaches it.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool known() const noexcept { return inode != 0; }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct DiskStamp {
    int64_t modifiedNs = 0;
    uint64_t size = 0;
    uint32_t recordCount = 0;
    friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
};

FileIdentity fileIdentity(int fd) noexcept;

// The stamp of a table file open on fd (the record count at bytes 4-7).
DiskStamp readDiskStamp(int fd) noexcept;

// After a write: the modification time moved past the one before it, even
// when the file system's clock has not ticked since. A file of another user
// keeps the time the system gave it (only its owner may set one).
void advanceStamp(int fd, const DiskStamp& before) noexcept;

} // namespace kw::rt
