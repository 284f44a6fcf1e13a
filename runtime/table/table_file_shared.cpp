// The side of TableFile that other programs see: the writes of a shared
// table one at a time with their stamps, appends after the last record on
// disk, catching up with others' writes, and the record and table locks.
#include "runtime/table/table_file.h"

#include "runtime/table/file_lock.h"
#include "runtime/table/lock_retry.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace kw::rt {

TableFile::WriteTurn::WriteTurn(TableFile& t, Kind kind) : t_(t), kind_(kind)
{
    if (!t.shared() || !t.dbf_)
        return;
    active_ = true;
    if (!t.tableLock_ && !t.holdLocked_) {
        const int fd = t.dbf_->fd();
        if (kind == Append) {
            // Each write holds the header lock for a moment, a lock of the
            // whole table for long: only that counts against SET REPROCESS.
            const auto attempt = [fd] {
                for (;;) {
                    if (tryLockRange(fd, kHeaderLockByte, 1))
                        return true;
                    if (rangeLockedElsewhere(fd, kRecordLockBase, 1))
                        return false;
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            };
            if (!retryLock(attempt))
                throw RuntimeError(err::FileInUse,
                                   "File '" + t.path_ + "' is in use by another program (it holds the table locked)");
        } else {
            lockRangeWait(fd, kHeaderLockByte, 1);
        }
        locked_ = true;
    }
    if (kind != Memo) {
        before_ = t.diskStamp();
        if (before_ != t.ownStamp_)
            t.othersWrote_ = true;
    }
}

TableFile::WriteTurn::~WriteTurn()
{
    if (locked_ && t_.dbf_)
        unlockRange(t_.dbf_->fd(), kHeaderLockByte, 1);
}

void TableFile::WriteTurn::wrote()
{
    if (!active_ || kind_ == Memo)
        return;
    advanceStamp(t_.dbf_->fd(), before_);
    t_.ownStamp_ = t_.diskStamp();
}

DiskStamp TableFile::diskStamp() const { return dbf_ ? readDiskStamp(dbf_->fd()) : DiskStamp{}; }

void TableFile::commitShared()
{
    WriteTurn turn(*this, WriteTurn::Record);
    beginWrite();
    dbf_->writeAt(recordOffset(recno_), rec_.data(), rec_.size());
    writeThrough();
    dirty_ = false;
    ++changes_;
    turn.wrote();
}

// The blank record goes on the disk at once, after the last record there, so
// the record number it gets is the one it keeps.
uint32_t TableFile::appendShared()
{
    WriteTurn turn(*this, WriteTurn::Append);
    const uint32_t n = countOnDisk() + 1;
    if (n == 0 || recordOffset(n) + h_.recordLength + 1 > 0x7FFFFFFFull)
        throw RuntimeError(err::IoFailure, "Table '" + path_ + "' would grow beyond 2 GB");
    beginWrite();
    blankRecord(h_, rec_.data());
    cur_ = rec_.data();
    // Record and end mark first, then the count: a crash in between leaves
    // a file one record longer than its header, which reads sound.
    std::vector<uint8_t> buf(rec_.size() + 1);
    std::memcpy(buf.data(), rec_.data(), rec_.size());
    buf.back() = static_cast<uint8_t>(kEndOfFile);
    dbf_->writeAt(recordOffset(n), buf.data(), buf.size());
    const uint64_t end = recordOffset(n) + buf.size();
    if (dbf_->size() > end)
        dbf_->truncate(end);
    count_ = n;
    writeCount();
    recno_ = n;
    appending_ = dirty_ = false;
    ++changes_;
    turn.wrote();
    return n;
}

bool TableFile::changedElsewhere() const { return shared() && dbf_ && (othersWrote_ || diskStamp() != ownStamp_); }

void TableFile::catchUp()
{
    if (!dbf_ || !shared())
        return;
    commit();
    ownStamp_ = diskStamp();
    othersWrote_ = false;
    refresh();
}

void TableFile::holdWrites()
{
    if (!dbf_ || !shared())
        return;
    if (holdDepth_++ == 0 && !tableLock_) {
        lockRangeWait(dbf_->fd(), kHeaderLockByte, 1);
        holdLocked_ = true;
    }
}

void TableFile::releaseWrites() noexcept
{
    if (holdDepth_ == 0 || --holdDepth_ > 0)
        return;
    if (holdLocked_ && dbf_)
        unlockRange(dbf_->fd(), kHeaderLockByte, 1);
    holdLocked_ = false;
}

bool TableFile::holdsRecordLock(uint32_t n) const
{
    return !shared() || tableLock_ || std::find(recordLocks_.begin(), recordLocks_.end(), n) != recordLocks_.end();
}

bool TableFile::tryLockRecord(uint32_t n)
{
    if (!shared())
        return true;
    if (!dbf_)
        throw RuntimeError(err::NoTableOpen, "The table is closed");
    if (std::find(recordLocks_.begin(), recordLocks_.end(), n) != recordLocks_.end())
        return true;
    // Under the table lock the record's byte is held already.
    if (!tableLock_ && !tryLockRange(dbf_->fd(), kRecordLockBase + n, 1))
        return false;
    recordLocks_.push_back(n);
    return true;
}

void TableFile::unlockRecord(uint32_t n)
{
    const auto it = std::find(recordLocks_.begin(), recordLocks_.end(), n);
    if (it == recordLocks_.end())
        return;
    recordLocks_.erase(it);
    if (!tableLock_ && dbf_)
        unlockRange(dbf_->fd(), kRecordLockBase + n, 1);
}

bool TableFile::tryLockTable()
{
    if (!shared() || tableLock_)
        return true;
    if (!dbf_)
        throw RuntimeError(err::NoTableOpen, "The table is closed");
    if (!tryLockRange(dbf_->fd(), kRecordLockBase, kTableLockLength))
        return false;
    tableLock_ = true;
    return true;
}

void TableFile::unlockTable()
{
    if (!tableLock_ || !dbf_)
        return;
    tableLock_ = false;
    // Releasing the span releases the record locks and a hold inside it:
    // those still wanted are taken again (no one could take them meanwhile).
    const int fd = dbf_->fd();
    unlockRange(fd, kRecordLockBase, kTableLockLength);
    std::erase_if(recordLocks_, [fd](uint32_t n) { return !tryLockRange(fd, kRecordLockBase + n, 1); });
    if (holdDepth_ > 0) {
        lockRangeWait(fd, kHeaderLockByte, 1);
        holdLocked_ = true;
    }
}

void TableFile::unlockAll()
{
    recordLocks_.clear();
    if (!dbf_ || !shared())
        return;
    tableLock_ = false;
    const int fd = dbf_->fd();
    unlockRange(fd, kRecordLockBase, kTableLockLength);
    if (holdDepth_ > 0) {
        lockRangeWait(fd, kHeaderLockByte, 1);
        holdLocked_ = true;
    }
}

} // namespace kw::rt
