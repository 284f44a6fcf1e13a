#pragma once
// TableFile: one open .dbf table with its memo file.
//
// The current record is kept in a buffer: `go` loads it, `value` decodes one
// field of it, `setValue` changes the buffer, and the record is written when
// the table moves to another record, appends, flushes or closes (or on
// `commit`). The header's record count, the file length and the end-of-file
// mark agree after every write.
//
// Opening is shared or exclusive and enforced with an operating-system lock,
// so a table held exclusively cannot be opened by another program or by a
// second open in this one. A file longer or shorter than its header says is
// read as far as it holds whole records, and the difference is reported in
// `warnings()`.
//
// A shared table is written one program at a time: each write takes the
// header lock, appends go after the last record on disk at once (so the
// record number is the one the row really has), and the write leaves the
// file's stamp (modification time, length, record count) later than it was,
// so that every other open can tell that the table changed under it. Record
// and table locks (RLOCK, FLOCK) are byte-range locks; the table itself does
// not demand them - the work areas take them around their writes.
#include "runtime/table/dbf_format.h"
#include "runtime/table/decode_plan.h"
#include "runtime/table/disk_stamp.h"
#include "runtime/table/field.h"
#include "runtime/table/memo_file.h"
#include "runtime/table/storage.h"
#include "runtime/value/value.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

enum class OpenMode { Shared, Exclusive };

// What an index file remembers of its table to tell whether it is stale.
struct TableSignature {
    uint32_t recordCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    uint64_t fileSize = 0;
    int64_t modifiedNs = 0; // file modification time; the change count in memory
    friend bool operator==(const TableSignature&, const TableSignature&) = default;
};

class TableFile {
public:
    // Errors: 1 file missing, 15 not a table, 41 memo missing or invalid,
    // 108 held by another program, 1104 read failure, 1705 access denied.
    static std::unique_ptr<TableFile> open(const std::string& path, OpenMode mode = OpenMode::Exclusive,
                                           bool readOnly = false);
    // A new, empty table (replacing a file of that name), opened exclusively.
    static std::unique_ptr<TableFile> create(const std::string& path, const std::vector<FieldDef>& fields,
                                             TableLayout layout = TableLayout::Visual,
                                             uint32_t memoBlockSize = kDefaultMemoBlockSize);
    // Tables that live in memory: cursors, and table bytes handed over whole.
    static std::unique_ptr<TableFile> openBytes(std::string dbf, std::optional<std::string> memo = std::nullopt);
    static std::unique_ptr<TableFile> createInMemory(const std::vector<FieldDef>& fields,
                                                     TableLayout layout = TableLayout::Visual,
                                                     uint32_t memoBlockSize = kDefaultMemoBlockSize);

    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Writes what is pending and releases the files and the lock.
    void close();

    const std::string& path() const noexcept { return path_; }
    const std::string& memoPath() const noexcept { return memoPath_; }
    bool inMemory() const noexcept { return inMemory_; }
    bool exclusive() const noexcept { return exclusive_; }
    // Opened shared, on disk: other programs may write to it meanwhile.
    bool shared() const noexcept { return !exclusive_ && !inMemory_; }
    // The file on disk (device and inode); zero in memory.
    const FileIdentity& identity() const noexcept { return identity_; }
    bool readOnly() const noexcept { return readOnly_; }
    TableLayout layout() const noexcept { return h_.layout; }
    uint8_t version() const noexcept { return h_.version; }
    uint8_t codePageMark() const noexcept { return h_.codePage; }
    bool hasMemo() const noexcept { return memo_ != nullptr; }
    uint32_t memoBlockSize() const noexcept;
    const DbfHeader& header() const noexcept { return h_; }
    const std::vector<std::string>& warnings() const noexcept { return warnings_; }

    // User fields, 0-based, in table order (`_NullFlags` is not one of them).
    int fieldCount() const noexcept { return static_cast<int>(fields_.size()); }
    const FieldDef& fieldDef(int index) const
    {
        if (static_cast<unsigned>(index) >= fields_.size())
            fieldOutOfRange(index);
        return fields_[static_cast<size_t>(index)];
    }
    const std::vector<FieldDef>& structure() const noexcept { return fields_; }
    int fieldIndex(std::string_view name) const noexcept; // -1 when absent

    uint32_t recordCount() const noexcept { return count_; }
    uint32_t recno() const noexcept { return recno_; } // 0: no record loaded
    // Loads record n (1-based); 5 when out of range.
    void go(uint32_t n)
    {
        // A row the read-ahead holds, with nothing to write first: no call.
        if (n != recno_ && !dirty_ && n - cacheFirst_ < cacheCount_ && n <= count_ && dbf_) [[likely]] {
            cur_ = cache_.data() + size_t{n - cacheFirst_} * h_.recordLength;
            recno_ = n;
            return;
        }
        goFar(n);
    }
    int recordLength() const noexcept { return h_.recordLength; }
    const uint8_t* recordBuffer() const noexcept { return cur_; }
    // How many records from the current one on (itself included) lie one
    // after the other in the read-ahead, unchanged: a scan may read them in
    // place, recordLength() apart from recordBuffer(), until the table moves
    // or changes. 1 for a record that is not in the read-ahead.
    uint32_t heldRows() const noexcept
    {
        if (recno_ == 0 || dirty_ || cur_ == rec_.data() || recno_ - cacheFirst_ >= cacheCount_)
            return 1;
        return std::min(cacheFirst_ + cacheCount_, count_ + 1) - recno_;
    }
    // Goes up whenever the read-ahead is read again, replaced, dropped or
    // written into: what was read from it in place is then out of date.
    uint64_t readAheadFill() const noexcept { return fills_; }

    // Fields of the current record. Memo fields read as character values of
    // their bytes; null fields as null.
    Value value(int index) const
    {
        const FieldPlan& f = planOf(index);
        if (recno_ == 0 || f.codec == FieldCodec::Memo) [[unlikely]]
            return memoOrNoValue(fields_[static_cast<size_t>(index)]);
        return f.kept(f, cur_);
    }
    // The same, but a text lends the record's bytes (Value::borrowedText):
    // read it before the table moves to another record or changes this one.
    Value fieldView(int index) const
    {
        const FieldPlan& f = planOf(index);
        if (recno_ == 0 || f.codec == FieldCodec::Memo) [[unlikely]]
            return memoOrNoValue(fields_[static_cast<size_t>(index)]);
        return f.lent(f, cur_);
    }
    const DecodePlan& decodePlan() const noexcept { return plan_; }
    Value value(std::string_view name) const;
    bool isNull(int index) const;
    // The field's bytes in the record (a memo field's pointer).
    std::string_view rawField(int index) const;
    // True when the field holds the value exactly; false when it was cut,
    // rounded or marked as overflow.
    bool setValue(int index, const Value& v);
    bool setValue(std::string_view name, const Value& v);
    bool deleted() const;
    void setDeleted(bool on);

    // Appends a blank record (null in nullable fields) and makes it current.
    uint32_t appendBlank();
    // Appends a whole record buffer (recordLength bytes); memo pointers must
    // be this table's.
    uint32_t appendRaw(const uint8_t* rec);
    // Writes the current record when it changed.
    void commit();
    // A shared table: sees the records other programs appended meanwhile,
    // and reads the current record again.
    void refresh();
    // A shared table: record n read again from the disk (what a lock shows
    // of other programs' writes), the record count with it.
    void reread(uint32_t n);

    // --- other programs' writes to a shared table
    // Someone else wrote since this open last caught up (or wrote itself).
    bool changedElsewhere() const;
    // Takes the table as it is now as seen: the record count, the records
    // read again, the stamp remembered.
    void catchUp();
    // Keeps other programs from writing while it is held (the header lock,
    // waiting for it); this open's own writes go on. Nested holds count.
    void holdWrites();
    void releaseWrites() noexcept;

    // --- locks of a shared table, one attempt each (an exclusive table or
    // one in memory needs none: they always succeed). False when another
    // open holds a lock in the way.
    bool tryLockRecord(uint32_t n);
    void unlockRecord(uint32_t n);
    bool tryLockTable();
    void unlockTable();
    void unlockAll();
    bool holdsRecordLock(uint32_t n) const;
    bool holdsTableLock() const noexcept { return tableLock_; }
    const std::vector<uint32_t>& lockedRecords() const noexcept { return recordLocks_; }
    // Writes everything and asks the system to put it on the disk.
    void flush();

    // Removes deleted records. New files are written beside the old ones and
    // renamed into place, so an interrupted pack loses nothing. Exclusive only.
    void pack();
    // Removes every record. Exclusive only.
    void zap();

    TableSignature signature() const;
    // Goes up by one with every write in this session.
    uint64_t changeCount() const noexcept { return changes_; }

private:
    // One write of a shared table (nothing for any other): the header lock
    // for its span unless the table lock or a hold covers it, the writes of
    // others since this open's last one noted, and the stamp moved on once
    // it wrote. Appends try the lock as SET REPROCESS says (108 when it
    // stays taken); the other writes wait for it, as only a lock of the
    // whole table keeps it for long and that is never held over a locked row.
    class WriteTurn {
    public:
        enum Kind { Record, Append, Memo };
        WriteTurn(TableFile& t, Kind kind);
        ~WriteTurn();
        WriteTurn(const WriteTurn&) = delete;
        WriteTurn& operator=(const WriteTurn&) = delete;
        void wrote();

    private:
        TableFile& t_;
        Kind kind_;
        bool active_ = false;
        bool locked_ = false;
        DiskStamp before_;
    };

    TableFile() = default;
    void goFar(uint32_t n);
    static std::unique_ptr<TableFile> fromStorage(std::unique_ptr<Storage> dbf, std::string path, bool exclusive);
    void readHeader();
    void openMemo(std::unique_ptr<Storage> memoStorage);
    void setUpRecords();
    [[noreturn]] static void fieldOutOfRange(int index);
    const FieldPlan& planOf(int index) const
    {
        if (!plan_.has(index)) [[unlikely]]
            fieldOutOfRange(index);
        return plan_[index];
    }
    Value memoOrNoValue(const FieldDef& f) const;
    void checkWritable() const;
    void checkExclusive(const char* what) const;
    void checkCurrent() const;
    void editRecord();
    void beginWrite();
    void writeCount();
    uint32_t countOnDisk() const;
    DiskStamp diskStamp() const;
    void commitShared();
    uint32_t appendShared();
    void release() noexcept;
    uint64_t recordOffset(uint32_t n) const noexcept { return h_.headerLength + uint64_t{n - 1} * h_.recordLength; }

    std::unique_ptr<Storage> dbf_;
    std::unique_ptr<MemoFile> memo_;
    DbfHeader h_;
    std::vector<FieldDef> fields_;
    DecodePlan plan_;
    std::string path_;
    std::string memoPath_;
    bool inMemory_ = false;
    bool exclusive_ = true;
    bool readOnly_ = false;
    bool locked_ = false;
    std::vector<std::string> warnings_;
    FileIdentity identity_;

    // A shared table: what this open last knew of the file, and its locks.
    DiskStamp ownStamp_;
    bool othersWrote_ = false;
    int holdDepth_ = 0;
    bool holdLocked_ = false;
    bool tableLock_ = false;
    std::vector<uint32_t> recordLocks_;

    uint32_t count_ = 0;
    uint32_t recno_ = 0;
    std::vector<uint8_t> rec_;     // the record once changed (or appended)
    const uint8_t* cur_ = nullptr; // the current record: rec_, or its place in cache_
    bool dirty_ = false;
    bool appending_ = false; // the current record is not in the file yet
    bool written_ = false;   // this session has written (date stamped, length checked)
    uint64_t changes_ = 0;

    // Records read ahead, so that a scan reads the file in large chunks.
    std::vector<uint8_t> cache_;
    uint32_t cacheFirst_ = 0;
    uint32_t cacheCount_ = 0;
    uint64_t fills_ = 0;
    bool cacheJump_ = false; // the window a jump read, not a scan's read-ahead

    // The windows earlier jumps read, most recent first, so that going back
    // to rows an index found reads nothing. Kept only while no other program
    // can write the file.
    struct Window {
        std::vector<uint8_t> bytes;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    std::vector<Window> kept_;
    size_t nextKept_ = 0;
    size_t lastKept_ = 0; // the slot of the last window found
    bool keptWindow(uint32_t n);
    void keepWindow();
    void dropWindows() noexcept;
    void writeThrough() noexcept;
};

// The memo file that belongs to a table file: its base name with .fpt (.dbt
// for dBase III), matched without regard to case; a new one takes the case
// of the table's extension.
std::string memoPathFor(const std::string& tablePath, MemoFormat format);

} // namespace kw::rt
