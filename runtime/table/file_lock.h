#pragma once
// Operating-system locks on table files.
//
// Whole-file locks keep a table held exclusively away from every other
// program and every other open of it, this program's included.
//
// Byte-range locks stand for the record, header and table locks of a shared
// table. They lie far beyond the data (a table file stays below 2 GB), so
// they never hide bytes from a reader, and they belong to one open of the
// file: they conflict with every other open, in this program or another, and
// closing some other descriptor of the file does not drop them.
#include <cstdint>

namespace kw::rt {

enum class LockKind { Shared, Exclusive };

// Takes the lock without waiting; false when another open holds a lock that
// conflicts with it.
bool tryLockFile(int fd, LockKind kind);
void unlockFile(int fd);

// Where the locks of a shared table lie: one byte per record above the
// record base, one byte for the header (appends and the writes that must
// follow each other), and the whole span, the base itself included, for a
// lock of the table (so the base's byte tells whether someone holds one).
inline constexpr uint64_t kRecordLockBase = 0x40000000;
inline constexpr uint64_t kHeaderLockByte = 0x7FFFFFFE;
inline constexpr uint64_t kTableLockLength = kHeaderLockByte + 1 - kRecordLockBase;

// An exclusive lock of bytes [start, start + length) without waiting; false
// when another open holds any of them. A file system without locks grants
// every lock, as it keeps no one out.
bool tryLockRange(int fd, uint64_t start, uint64_t length);
// The same, waiting for as long as it takes.
void lockRangeWait(int fd, uint64_t start, uint64_t length);
void unlockRange(int fd, uint64_t start, uint64_t length);
// Some other open holds a lock on any of the bytes.
bool rangeLockedElsewhere(int fd, uint64_t start, uint64_t length);

} // namespace kw::rt
