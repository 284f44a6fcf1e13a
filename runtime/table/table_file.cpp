/*
 * Keeps an open table file with its optional memo file and gives access to one current record at a
 * time. cur_ points either into a block of records read ahead or at rec_, the private copy that
 * edits go to; moving, appending, flushing and closing call commit(), which writes a changed
 * record back. open and create take a file lock first, then load or build the header, attach the
 * memo and call setUpRecords. Shared tables take separate paths for appending and committing and
 * drop their buffers on refresh, because other programs may write too. pack rewrites the table
 * into new files and swaps them in by renaming.
 */
#include "runtime/table/table_file.h"

#include "runtime/table/file_lock.h"
#include "runtime/table/lock_retry.h"
#include "runtime/table/pack_files.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kw::rt {

namespace fs = std::filesystem;

namespace {

// Bytes read at once by a scan, bytes read for a jump, and the number of jump windows kept. With
// 100-byte records that makes 2621 records for a scan and 40 for a jump. pack also collects its
// output in pieces of kReadAhead.
constexpr size_t kReadAhead = 256 * 1024;
constexpr size_t kJumpRead = 4 * 1024;
constexpr size_t kKeptWindows = 64;

bool exists(const std::string& p) { return fileExists(p); }

} // namespace

// An existing memo file wins, whatever the case of its extension; only when none is found is a
// name made up for a new one.
std::string memoPathFor(const std::string& tablePath, MemoFormat format)
{
    const std::string base = withoutExtension(tablePath);
    const std::string lower = format == MemoFormat::Fpt ? "fpt" : "dbt";
    for (const std::string& ext : {lower, std::string(format == MemoFormat::Fpt ? "FPT" : "DBT")})
        if (exists(base + "." + ext))
            return base + "." + ext;
    // Any other spelling of the extension.
    const fs::path bp(base);
    std::error_code ec;
    const fs::path dir = bp.parent_path().empty() ? fs::path(".") : bp.parent_path();
    // With `ec` given, a directory that cannot be opened yields an empty loop, and the name for a
    // new file is used.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string want = bp.filename().string() + "." + lower;
        if (name.size() == want.size() && sameFieldName(name, want))
            return (bp.parent_path() / name).string();
    }
    // New: the case of the table's own extension (upper for XXX.DBF and XXXXMDNN.009 alike).
    const std::string ext = tablePath.size() > base.size() ? tablePath.substr(base.size() + 1) : std::string();
    const bool anyLower = std::any_of(ext.begin(), ext.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool anyUpper = std::any_of(ext.begin(), ext.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    std::string baseName = bp.filename().string();
    const bool baseLower = std::any_of(baseName.begin(), baseName.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // An upper-case letter in the table's extension decides for upper case. An extension without
    // letters leaves it to the base name: "DATA.009" gives "DATA.FPT", "Data.009" gives
    // "Data.fpt".
    const bool upper = anyUpper || (!anyLower && !baseLower && !baseName.empty());
    std::string e = lower;
    if (upper)
        for (auto& c : e)
            c = static_cast<char>(c - 'a' + 'A');
    return base + "." + e;
}

// No exception may leave a destructor, so when the last commit fails the pending edit is given up
// and the lock and files are still let go.
TableFile::~TableFile()
{
    try {
        close();
    } catch (...) {
        release();
    }
}

void TableFile::release() noexcept
{
    // The lock must go before dbf_, whose descriptor it needs. Nothing is committed here; close()
    // does that first.
    if (locked_ && dbf_)
        unlockFile(dbf_->fd());
    locked_ = false;
    memo_.reset();
    dbf_.reset();
}

void TableFile::close()
{
    if (!dbf_)
        return;
    // If this throws, the table stays open with its edit still pending, and the caller may try
    // again.
    commit();
    release();
}

uint32_t TableFile::memoBlockSize() const noexcept { return memo_ ? memo_->blockSize() : 0; }

void TableFile::fieldOutOfRange(int index)
{
    // Indexes count from 0, the message counts from 1.
    throw RuntimeError(err::FieldNotFound, "Field number " + std::to_string(index + 1) + " is out of range");
}

// The index is a position in fields_, which leaves out the system fields, so it can differ from
// the position in the header's own list.
int TableFile::fieldIndex(std::string_view name) const noexcept
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (sameFieldName(fields_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::unique_ptr<TableFile> TableFile::open(const std::string& path, OpenMode mode, bool readOnly)
{
    const bool exclusive = mode == OpenMode::Exclusive;
    const FileAccess access = readOnly ? FileAccess::Read : FileAccess::ReadWrite;
    std::unique_ptr<Storage> storage;
    try {
        storage = openFileStorage(path, access, true);
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound)
            throw;
        // The table's name is missing for a moment while a pack swaps files. When that is the case
        // `storage` stays null and is dealt with below; when the name has come back meanwhile, the
        // open is tried again.
        if (!packBetweenRenames(path)) {
            if (!fileExists(path))
                throw;
            // A pack put its new table in place just now.
            storage = openFileStorage(path, access, true);
        }
    }
    if (!storage) {
        // Only an open that will hold the table alone may move its files.
        if (!exclusive || readOnly)
            throw RuntimeError(err::FileInUse, "File '" + path +
                                                   "' is in use by another program (a pack of it is not finished; "
                                                   "an exclusive open finishes it)");
        finishInterruptedPack(path);
        storage = openFileStorage(path, access, true);
    }
    // Locked before the header is read, so the counts and lengths taken from it are those of a
    // table this open already holds.
    if (!tryLockFile(storage->fd(), exclusive ? LockKind::Exclusive : LockKind::Shared))
        throw RuntimeError(err::FileInUse, "File '" + path + "' is in use by another program");
    // A pack works with files beside the table, so leftovers are removed only when this open holds
    // the table alone and may write.
    if (exclusive && storage->writable())
        removePackLeftovers(path);
    auto t = fromStorage(std::move(storage), path, exclusive);
    // Set before anything below can throw, so that the destructor also gives back the lock of a
    // half-opened table.
    t->locked_ = true;
    // Taken from the storage and not from the argument, since the open may have fallen back to
    // reading.
    t->readOnly_ = !t->dbf_->writable();
    t->readHeader();
    if (t->h_.hasMemo) {
        const MemoFormat format = t->h_.layout == TableLayout::DBase3 ? MemoFormat::Dbt : MemoFormat::Fpt;
        t->memoPath_ = memoPathFor(path, format);
        std::unique_ptr<Storage> ms;
        try {
            ms = openFileStorage(t->memoPath_, t->readOnly_ ? FileAccess::Read : FileAccess::ReadWrite, true);
        } catch (const RuntimeError& e) {
            // The table itself was found, so a missing memo is reported as a memo error and not as
            // "file does not exist".
            if (e.number() == err::FileNotFound || e.number() == err::NotATable)
                throw RuntimeError(err::MemoFileInvalid, "Memo file '" + t->memoPath_ + "' is missing or is invalid");
            throw;
        }
        // A row and its memos change together, so a memo file that can only be read makes the
        // whole table read-only.
        if (!ms->writable())
            t->readOnly_ = true;
        t->openMemo(std::move(ms));
    }
    t->setUpRecords();
    t->identity_ = fileIdentity(t->dbf_->fd());
    if (t->shared())
        t->ownStamp_ = t->diskStamp();
    return t;
}

// The table counts as exclusive though no lock is taken, as no one else can reach the buffers. A
// memo passed along for a header that announces none is ignored.
std::unique_ptr<TableFile> TableFile::openBytes(std::string dbf, std::optional<std::string> memo)
{
    auto t = fromStorage(std::make_unique<MemoryStorage>(std::move(dbf)), "(memory)", true);
    t->inMemory_ = true;
    t->readHeader();
    if (t->h_.hasMemo) {
        if (!memo)
            throw RuntimeError(err::MemoFileInvalid, "Memo file is missing or is invalid");
        t->openMemo(std::make_unique<MemoryStorage>(std::move(*memo)));
    }
    t->setUpRecords();
    return t;
}

// Fills in just the storage, path and mode. The caller still has to provide h_, attach the memo if
// there is one, and then call setUpRecords.
std::unique_ptr<TableFile> TableFile::fromStorage(std::unique_ptr<Storage> dbf, std::string path, bool exclusive)
{
    std::unique_ptr<TableFile> t(new TableFile);
    t->dbf_ = std::move(dbf);
    t->path_ = std::move(path);
    t->exclusive_ = exclusive;
    return t;
}

void TableFile::readHeader()
{
    // Two reads, because the header's length stands in its first bytes. Both strings are cut to
    // what was really read, so a short file reaches the parser as short and not padded with zeros.
    std::string first(kHeaderPrefixSize, '\0');
    first.resize(dbf_->readAt(0, first.data(), first.size()));
    const uint16_t len = announcedHeaderLength(first, path_);
    std::string bytes(len, '\0');
    bytes.resize(dbf_->readAt(0, bytes.data(), len));
    h_ = parseDbfHeader(std::move(bytes), path_);
}

void TableFile::openMemo(std::unique_ptr<Storage> memoStorage)
{
    const MemoFormat format = h_.layout == TableLayout::DBase3 ? MemoFormat::Dbt : MemoFormat::Fpt;
    memo_ = std::make_unique<MemoFile>(std::move(memoStorage), format, memoPath_.empty() ? path_ : memoPath_);
}

// Starts over from h_ and the file's size: no current record, nothing pending, empty buffers. It
// must run after each change of h_ or dbf_ as a whole, as open, create and pack do, and needs a
// record length above 0, by which it divides.
void TableFile::setUpRecords()
{
    fields_.clear();
    for (const auto& f : h_.fields)
        if (!f.system)
            fields_.push_back(f);
    plan_ = DecodePlan(h_);
    rec_.assign(h_.recordLength, ' ');
    cur_ = rec_.data();
    recno_ = 0;
    dirty_ = appending_ = false;
    cacheFirst_ = cacheCount_ = 0;
    ++fills_;
    dropWindows();

    const uint64_t size = dbf_->size();
    const uint64_t data = size > h_.headerLength ? size - h_.headerLength : 0;
    // Only whole records count. With a header of 296 bytes, records of 50 and a file of 716, data
    // is 420 and 8 records fit; if the header says 10, count_ becomes 8 and a warning is kept.
    const uint64_t whole = data / h_.recordLength;
    const uint64_t expected = uint64_t{h_.recordCount} * h_.recordLength;
    count_ = h_.recordCount;
    if (whole < h_.recordCount) {
        count_ = static_cast<uint32_t>(whole);
        warnings_.push_back("The header of '" + path_ + "' counts " + std::to_string(h_.recordCount) +
                            " records but the file holds " + std::to_string(whole) + "; reading " +
                            std::to_string(whole));
    } else if (data > expected) {
        const uint64_t extra = data - expected;
        char last = 0;
        // A single extra byte that is the end mark is the normal ending and gives no warning.
        if (extra == 1)
            dbf_->readAt(size - 1, &last, 1);
        if (extra > 1 || last != kEndOfFile)
            warnings_.push_back("'" + path_ + "' has " + std::to_string(extra) +
                                " bytes after its last record; they are ignored");
    }
}

void TableFile::checkWritable() const
{
    if (!dbf_)
        throw RuntimeError(err::NoTableOpen, "The table is closed");
    if (readOnly_)
        throw RuntimeError(err::ReadOnly, "Cannot write to a read-only table '" + path_ + "'");
}

void TableFile::checkExclusive(const char* what) const
{
    checkWritable();
    if (!exclusive_)
        throw RuntimeError(err::ExclusiveRequired, std::string(what) + " needs the table opened exclusively");
}

void TableFile::checkCurrent() const
{
    if (recno_ == 0)
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
}

void TableFile::goFar(uint32_t n)
{
    if (!dbf_)
        throw RuntimeError(err::NoTableOpen, "The table is closed");
    // Going to the current record does nothing, so its edits stay pending. 0 is let through to the
    // range check, which refuses it.
    if (n == recno_ && n != 0)
        return;
    // An edited record lives in rec_ alone, and the next edit elsewhere would overwrite it there.
    commit();
    if (n < 1 || n > count_)
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    const size_t len = h_.recordLength;
    if (!(n >= cacheFirst_ && n < cacheFirst_ + cacheCount_)) {
        ++fills_;
        // A scan reads far ahead; a jump (a seek, a relation) reads only a
        // small window, so random access does not pay for a scan's read.
        const bool forward = cacheCount_ != 0 && n == cacheFirst_ + cacheCount_;
        const bool backward = cacheCount_ != 0 && n + 1 == cacheFirst_;
        const bool jump = !forward && !backward;
        if (jump && keptWindow(n)) {
            cur_ = cache_.data() + size_t{n - cacheFirst_} * len;
            recno_ = n;
            return;
        }
        keepWindow();
        const size_t span = jump ? kJumpRead : kReadAhead;
        // At least one record, even when a record is longer than the span.
        const uint32_t chunk = static_cast<uint32_t>(std::max<size_t>(1, span / len));
        // Reading backwards keeps the record at the end of the chunk read;
        // a jump reads the aligned window around it, which a later jump
        // nearby finds again.
        uint32_t first = n;
        // With chunk 40, a jump to record 95 gives first = 94 / 40 * 40 + 1 = 81, so the window is
        // 81 to 120. Backwards to 95 gives 56 to 95.
        if (backward)
            first = n > chunk ? n - chunk + 1 : 1;
        else if (jump)
            first = (n - 1) / chunk * chunk + 1;
        const uint32_t want = std::min(chunk, count_ - first + 1);
        cache_.resize(size_t{want} * len);
        // The buffer is about to be overwritten; should the read throw, the cache must not claim
        // to hold records.
        cacheCount_ = 0;
        const size_t got = dbf_->readAt(recordOffset(first), cache_.data(), cache_.size());
        cacheFirst_ = first;
        // A short read leaves only the whole records in the count. If the wanted one is not among
        // them, the file is shorter than count_ says and the error below follows.
        cacheCount_ = static_cast<uint32_t>(got / len);
        cacheJump_ = jump;
        if (!(n >= cacheFirst_ && n < cacheFirst_ + cacheCount_)) {
            cacheCount_ = 0;
            throw RuntimeError(err::ReadError,
                               "Error reading file '" + path_ + "': record " + std::to_string(n) + " is missing");
        }
    }
    // Reads decode straight from the read-ahead; the first change copies the record out.
    cur_ = cache_.data() + size_t{n - cacheFirst_} * len;
    recno_ = n;
}

bool TableFile::keptWindow(uint32_t n)
{
    // Rows an index finds again come in the order they came before: the
    // window wanted next is most often the one after the last found.
    const size_t size = kept_.size();
    // The search starts after the slot found last and wraps around: with 4 slots and lastKept_ 2
    // it tries 3, 0, 1, 2. With no windows the body is not entered, so there is no division by 0.
    for (size_t j = 0; j < size; ++j) {
        const size_t slot = (lastKept_ + 1 + j) % size;
        Window& w = kept_[slot];
        if (n >= w.first && n < w.first + w.count) {
            lastKept_ = slot;
            // The current window takes its place.
            cache_.swap(w.bytes);
            std::swap(cacheFirst_, w.first);
            std::swap(cacheCount_, w.count);
            if (!cacheJump_)
                w.count = 0; // a scan's read-ahead is not kept
            cacheJump_ = true;
            return true;
        }
    }
    return false;
}

void TableFile::keepWindow()
{
    // Windows of a shared table are not kept, because another program may change those records. A
    // scan's large block is not kept either.
    if (!cacheJump_ || cacheCount_ == 0 || shared())
        return;
    // The oldest window gives its place and its buffer.
    if (kept_.size() < kKeptWindows)
        kept_.emplace_back();
    // While kept_ is still growing, nextKept_ is the slot just added, as both start from 0 in
    // dropWindows. After 64 windows it wraps to slot 0.
    Window& w = kept_[nextKept_];
    nextKept_ = (nextKept_ + 1) % kKeptWindows;
    w.bytes.swap(cache_);
    w.first = cacheFirst_;
    w.count = cacheCount_;
    cacheCount_ = 0;
    cacheJump_ = false;
}

void TableFile::dropWindows() noexcept
{
    // The list and both slot numbers are reset together, since keepWindow relies on nextKept_
    // matching the size of the list.
    kept_.clear();
    nextKept_ = 0;
    lastKept_ = 0;
    cacheJump_ = false;
}

// A record just written, into every window that holds it.
void TableFile::writeThrough() noexcept
{
    ++fills_;
    const size_t len = rec_.size();
    // Without this a later return to the record would show the bytes from before the edit, as
    // goFar does not read again what the cache holds.
    if (recno_ >= cacheFirst_ && recno_ < cacheFirst_ + cacheCount_)
        std::memcpy(cache_.data() + size_t{recno_ - cacheFirst_} * len, rec_.data(), len);
    for (Window& w : kept_)
        if (recno_ >= w.first && recno_ < w.first + w.count)
            std::memcpy(w.bytes.data() + size_t{recno_ - w.first} * len, rec_.data(), len);
}

Value TableFile::memoOrNoValue(const FieldDef& f) const
{
    checkCurrent();
    // A field of any other type is decoded from the record itself; the rest deals with values that
    // live in the memo file.
    if (!isMemoType(f.type))
        return decodeField(h_, f, cur_);
    // Null is tested before the pointer, so a null field gives null whatever its pointer holds.
    // Block 0 means no memo was written and reads as an empty string, without needing a memo file.
    if (fieldIsNull(h_, f, cur_))
        return Value::null();
    uint32_t block = 0;
    if (!memoBlock(f, cur_, block))
        throw RuntimeError(err::MemoFileInvalid,
                           "Memo pointer of " + f.name + " in record " + std::to_string(recno_) + " is invalid");
    if (block == 0)
        return Value::character(std::string());
    if (!memo_)
        throw RuntimeError(err::MemoFileInvalid, "Memo file is missing or is invalid");
    return Value::character(memo_->read(block));
}

Value TableFile::value(std::string_view name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw RuntimeError(err::VariableNotFound, "Field '" + std::string(name) + "' is not found");
    return value(i);
}

bool TableFile::isNull(int index) const
{
    const FieldDef& f = fieldDef(index);
    checkCurrent();
    return fieldIsNull(h_, f, cur_);
}

std::string_view TableFile::rawField(int index) const
{
    const FieldDef& f = fieldDef(index);
    checkCurrent();
    // The view points into the record buffer or the read-ahead, so take a copy before moving to
    // another record or changing this one.
    return {reinterpret_cast<const char*>(cur_) + f.offset, static_cast<size_t>(f.width)};
}

// Changes the record in rec_ and leaves writing it to commit(). Memo text is the exception: its
// block goes to the memo file at once, and the row on disk points to it only after the commit.
// Returns false when the value could not be stored exactly.
bool TableFile::setValue(int index, const Value& v)
{
    const FieldDef& f = fieldDef(index);
    checkWritable();
    checkCurrent();
    editRecord();
    bool exact = true;
    if (isMemoType(f.type)) {
        if (v.isNull()) {
            exact = encodeField(h_, f, rec_.data(), v); // sets the bit, or refuses
        } else {
            if (!v.isCharacter())
                throw RuntimeError(err::DataTypeMismatch, "Data type mismatch for field " + f.name);
            if (!memo_)
                throw RuntimeError(err::MemoFileInvalid, "Memo file is missing or is invalid");
            const uint32_t type = f.type == 'P' ? kMemoPicture : kMemoText;
            // New blocks go at the end, one program at a time; the row's old
            // memo stays as it is until the row points elsewhere.
            WriteTurn turn(*this, WriteTurn::Memo);
            const uint32_t block = memo_->write(v.text(), type);
            setMemoBlock(f, rec_.data(), block);
            // Cleared after the new block is set, otherwise a field that was null before would
            // still read as null.
            setFieldNull(h_, f, rec_.data(), false);
        }
    } else {
        exact = encodeField(h_, f, rec_.data(), v);
    }
    dirty_ = true;
    return exact;
}

void TableFile::editRecord()
{
    // The first edit copies the record out of the read-ahead; later edits find cur_ already at
    // rec_ and add to it. The cached bytes stay as they are until writeThrough.
    if (cur_ != rec_.data()) {
        std::memcpy(rec_.data(), cur_, rec_.size());
        cur_ = rec_.data();
    }
}

bool TableFile::setValue(std::string_view name, const Value& v)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw RuntimeError(err::VariableNotFound, "Field '" + std::string(name) + "' is not found");
    return setValue(i, v);
}

bool TableFile::deleted() const
{
    checkCurrent();
    // The first byte of a record is its deletion mark: '*' when deleted, a blank when not.
    return cur_[0] == '*';
}

void TableFile::setDeleted(bool on)
{
    checkWritable();
    checkCurrent();
    editRecord();
    rec_[0] = on ? '*' : ' ';
    dirty_ = true;
}

uint32_t TableFile::appendBlank()
{
    checkWritable();
    commit();
    if (shared())
        return appendShared();
    // Tests the end of the new record plus one byte for the end mark, before the count is raised,
    // so a full table is not left with a row it cannot write.
    if (count_ == UINT32_MAX || recordOffset(count_ + 1) + h_.recordLength + 1 > 0x7FFFFFFFull)
        throw RuntimeError(err::IoFailure, "Table '" + path_ + "' would grow beyond 2 GB");
    blankRecord(h_, rec_.data());
    cur_ = rec_.data();
    // From here the count includes a row that exists in rec_ alone; beginWrite subtracts it again
    // while appending_ is set.
    ++count_;
    recno_ = count_;
    appending_ = dirty_ = true;
    return recno_;
}

uint32_t TableFile::appendRaw(const uint8_t* rec)
{
    appendBlank();
    // `rec` must hold a whole record in this table's own layout, deletion mark included; no field
    // is converted or checked.
    std::memcpy(rec_.data(), rec, rec_.size());
    dirty_ = true;
    return recno_;
}

// The first write of a session stamps the date and, when the table is held
// exclusively, makes the file length agree with the header whatever the file
// looked like when it was opened. A shared table may be growing under another
// program, so only the date is written there.
void TableFile::beginWrite()
{
    if (written_)
        return;
    const uint32_t onDisk = appending_ ? count_ - 1 : count_;
    const uint32_t keep = h_.recordCount;
    stampDbfHeader(h_, onDisk);
    if (!exclusive_ && !inMemory_) {
        // Stamping was given a count as well, but the count in a shared file belongs to whoever
        // appends, so the old number is put back and just the three date bytes at offset 1 are
        // written.
        h_.recordCount = keep;
        dbf_->writeAt(1, h_.bytes.data() + 1, 3);
        written_ = true;
        return;
    }
    dbf_->writeAt(0, h_.bytes.data(), kHeaderPrefixSize);
    const uint64_t end = recordOffset(onDisk + 1);
    // The proper size is header, records and one end mark. With a header of 296 and 10 records of
    // 50 bytes, end is 796 and the size 797; a file of another size is cut or extended to 796 and
    // gets its end mark.
    if (dbf_->size() != end + 1) {
        dbf_->truncate(end);
        dbf_->writeAt(end, &kEndOfFile, 1);
    }
    written_ = true;
}

void TableFile::writeCount()
{
    h_.recordCount = count_;
    uint8_t* p = reinterpret_cast<uint8_t*>(h_.bytes.data());
    // The count stands in bytes 4 to 7, lowest byte first: 300 is 0x12C and becomes 2C 01 00 00.
    // The rest of the header is not touched.
    for (int i = 0; i < 4; ++i)
        p[4 + i] = static_cast<uint8_t>(count_ >> (8 * i));
    dbf_->writeAt(4, p + 4, 4);
}

uint32_t TableFile::countOnDisk() const
{
    uint8_t b[4] = {};
    if (dbf_->readAt(4, b, 4) != 4)
        return count_;
    const uint32_t header = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    const uint64_t size = dbf_->size();
    const uint64_t whole = size > h_.headerLength ? (size - h_.headerLength) / h_.recordLength : 0;
    // The smaller of the header's count and the rows that fit in the file, so a row that is
    // counted but not yet fully written is left out: a count of 12 with room for 10 gives 10.
    return static_cast<uint32_t>(std::min<uint64_t>(header, whole));
}

void TableFile::refresh()
{
    if (!dbf_ || !shared())
        return;
    const uint32_t n = recno_;
    commit();
    count_ = countOnDisk();
    cacheFirst_ = cacheCount_ = 0;
    ++fills_;
    dropWindows();
    // Without a reset, going to n would be taken for a move to the current record and read
    // nothing. If the record no longer exists, the table is left with no current record.
    recno_ = 0;
    cur_ = rec_.data();
    if (n >= 1 && n <= count_)
        go(n);
}

// Like refresh(), but goes to a given record, and throws if that number is out of range after the
// new count is read.
void TableFile::reread(uint32_t n)
{
    if (!dbf_ || !shared())
        return;
    commit();
    count_ = countOnDisk();
    cacheFirst_ = cacheCount_ = 0;
    ++fills_;
    dropWindows();
    recno_ = 0;
    cur_ = rec_.data();
    go(n);
}

void TableFile::commit()
{
    if (!dirty_ || !dbf_)
        return;
    checkWritable();
    if (shared()) {
        commitShared();
        return;
    }
    beginWrite();
    if (appending_) {
        // Record and end mark first, then the count: a crash in between leaves
        // a file that is one record longer than its header, which reads sound.
        std::vector<uint8_t> buf(rec_.size() + 1);
        // Record and end mark go out in one write; the mark lands right after the new record and
        // replaces the old mark.
        std::memcpy(buf.data(), rec_.data(), rec_.size());
        buf.back() = static_cast<uint8_t>(kEndOfFile);
        dbf_->writeAt(recordOffset(recno_), buf.data(), buf.size());
        writeCount();
        appending_ = false;
    } else {
        dbf_->writeAt(recordOffset(recno_), rec_.data(), rec_.size());
    }
    writeThrough();
    // Cleared after the writes have succeeded, so an edit whose write failed is still pending and
    // is tried again by the next commit.
    dirty_ = false;
    // Serves as the time of change in signature() for a table without a file.
    ++changes_;
}

void TableFile::flush()
{
    if (!dbf_)
        throw RuntimeError(err::NoTableOpen, "The table is closed");
    commit();
    if (readOnly_)
        return;
    // commit() only hands the bytes to the system; this asks for them to be put on the disk, table
    // first and then memo.
    dbf_->sync();
    if (memo_)
        memo_->sync();
}

void TableFile::zap()
{
    checkExclusive("ZAP");
    // A pending edit is dropped and not committed, as its row is about to go.
    dirty_ = appending_ = false;
    // Makes beginWrite run again even if this session has already written. With count_ at 0 it
    // cuts the file to the header and an end mark.
    written_ = false;
    count_ = 0;
    recno_ = 0;
    cacheFirst_ = cacheCount_ = 0;
    ++fills_;
    dropWindows();
    beginWrite();
    if (memo_)
        memo_->reset();
    ++changes_;
}

// Copies the rows that are not deleted, with their memos, into new files, then puts these in place
// of the old ones. Until the renames the table's own files are only read, so a failure up to there
// leaves them as they were after the commit.
void TableFile::pack()
{
    checkExclusive("PACK");
    commit();
    const bool memo = memo_ != nullptr;
    const MemoFormat format = memo ? memo_->format() : MemoFormat::Fpt;
    const uint32_t blockSize = memo ? memo_->blockSize() : kDefaultMemoBlockSize;
    std::unique_ptr<Storage> newDbf;
    std::unique_ptr<MemoFile> newMemo;
    const std::string tmpDbf = path_ + kPackNew;
    const std::string tmpMemo = memoPath_ + kPackNew;
    bool lockedNew = false;
    try {
        if (inMemory_) {
            newDbf = std::make_unique<MemoryStorage>();
            if (memo)
                newMemo = MemoFile::create(std::make_unique<MemoryStorage>(), format, path_, blockSize);
        } else {
            newDbf = openFileStorage(tmpDbf, FileAccess::Create);
            // Held before it gets the table's name, so no one slips in between.
            lockedNew = tryLockFile(newDbf->fd(), LockKind::Exclusive);
            if (!lockedNew)
                throw RuntimeError(err::FileInUse, "File '" + tmpDbf + "' is in use by another program");
            // Emptied only after the lock is held, as the file may have been there already.
            newDbf->truncate(0);
            if (memo)
                newMemo = MemoFile::create(openFileStorage(tmpMemo, FileAccess::Create), format, memoPath_, blockSize);
        }
        // Changed as a copy, so h_ still fits the old file if something below throws.
        DbfHeader nh = h_;
        const size_t len = h_.recordLength;
        std::vector<uint8_t> out;
        out.reserve(kReadAhead + len);
        uint32_t kept = 0;
        uint64_t pos = h_.headerLength;
        std::vector<uint8_t> rec(len);
        for (uint32_t n = 1; n <= count_; ++n) {
            go(n);
            if (cur_[0] == '*')
                continue;
            // A copy, because new memo pointers are put into it and the cached record must keep
            // the old ones.
            std::memcpy(rec.data(), cur_, len);
            if (memo) {
                for (const auto& f : fields_) {
                    if (!isMemoType(f.type))
                        continue;
                    uint32_t block = 0;
                    if (!memoBlock(f, rec.data(), block))
                        throw RuntimeError(err::MemoFileInvalid, "Memo pointer of " + f.name + " in record " +
                                                                     std::to_string(n) + " is invalid");
                    if (block == 0)
                        continue;
                    uint32_t type = kMemoText;
                    // Only memos that a kept row points to are carried over, so blocks left behind
                    // by earlier edits and deleted rows disappear.
                    const std::string bytes = memo_->read(block, &type);
                    setMemoBlock(f, rec.data(), newMemo->write(bytes, type));
                }
            }
            out.insert(out.end(), rec.begin(), rec.end());
            ++kept;
            if (out.size() >= kReadAhead) {
                newDbf->writeAt(pos, out.data(), out.size());
                pos += out.size();
                out.clear();
            }
        }
        // Added even when no row was kept, so the new file has its end mark in any case. The
        // header follows last, when the number of kept rows is known.
        out.push_back(static_cast<uint8_t>(kEndOfFile));
        newDbf->writeAt(pos, out.data(), out.size());
        stampDbfHeader(nh, kept);
        newDbf->writeAt(0, nh.bytes.data(), nh.bytes.size());
        if (!inMemory_) {
            // The new files are synced before they get the real names, so the names do not come to
            // stand for data that is not yet on the disk.
            newDbf->sync();
            if (newMemo)
                newMemo->sync();
            // The old table steps aside first, then the memo and last the table take their names.
            // In between the table's name does not exist, which is how open() can tell an
            // unfinished pack.
            renameOrThrow(path_, path_ + kPackOld);
            if (newMemo)
                renameOrThrow(tmpMemo, memoPath_);
            renameOrThrow(tmpDbf, path_);
            ::unlink((path_ + kPackOld).c_str());
            syncDirectoryOf(path_);
        }
        h_ = std::move(nh);
    } catch (...) {
        // The new files are removed only while a table stands under its own name. If the failure
        // came between the renames they stay, as finishing the pack needs them.
        if (!inMemory_ && exists(path_)) {
            newDbf.reset();
            newMemo.reset();
            ::unlink(tmpDbf.c_str());
            ::unlink(tmpMemo.c_str());
        }
        throw;
    }
    // The old file's lock is given back while dbf_ still holds its descriptor; the new file has
    // been locked since it was created.
    if (locked_ && dbf_)
        unlockFile(dbf_->fd());
    dbf_ = std::move(newDbf);
    locked_ = lockedNew;
    memo_ = std::move(newMemo);
    // The new file has a fresh stamp and the right length, so beginWrite has nothing left to do.
    // setUpRecords then leaves no record current.
    written_ = true;
    setUpRecords();
    ++changes_;
}

std::unique_ptr<TableFile> TableFile::create(const std::string& path, const std::vector<FieldDef>& fields,
                                             TableLayout layout, uint32_t memoBlockSize)
{
    // Built before the file is opened, so a field list that is refused does not create or empty a
    // file.
    DbfHeader h = buildDbfHeader(fields, layout);
    auto storage = openFileStorage(path, FileAccess::Create);
    if (!tryLockFile(storage->fd(), LockKind::Exclusive))
        throw RuntimeError(err::FileInUse, "File '" + path + "' is in use by another program");
    // An existing file is emptied only under the exclusive lock, so a table in use by another
    // program is not wiped.
    storage->truncate(0);
    storage->writeAt(0, h.bytes.data(), h.bytes.size());
    storage->writeAt(h.bytes.size(), &kEndOfFile, 1);
    auto t = fromStorage(std::move(storage), path, true);
    t->locked_ = true;
    t->h_ = std::move(h);
    if (t->h_.hasMemo) {
        const MemoFormat format = layout == TableLayout::DBase3 ? MemoFormat::Dbt : MemoFormat::Fpt;
        // A memo file already beside the table keeps the spelling of its name and is used for the
        // new memo.
        t->memoPath_ = memoPathFor(path, format);
        t->memo_ =
            MemoFile::create(openFileStorage(t->memoPath_, FileAccess::Create), format, t->memoPath_, memoBlockSize);
    }
    t->written_ = true;
    t->setUpRecords();
    return t;
}

std::unique_ptr<TableFile> TableFile::createInMemory(const std::vector<FieldDef>& fields, TableLayout layout,
                                                     uint32_t memoBlockSize)
{
    DbfHeader h = buildDbfHeader(fields, layout);
    // The same bytes create() writes, header and end mark, joined before h is moved into the
    // table.
    auto storage = std::make_unique<MemoryStorage>(h.bytes + kEndOfFile);
    auto t = fromStorage(std::move(storage), "(memory)", true);
    t->inMemory_ = true;
    t->h_ = std::move(h);
    if (t->h_.hasMemo) {
        const MemoFormat format = layout == TableLayout::DBase3 ? MemoFormat::Dbt : MemoFormat::Fpt;
        t->memo_ = MemoFile::create(std::make_unique<MemoryStorage>(), format, "(memory)", memoBlockSize);
    }
    t->written_ = true;
    t->setUpRecords();
    return t;
}

TableSignature TableFile::signature() const
{
    TableSignature s;
    s.recordCount = count_;
    s.headerLength = h_.headerLength;
    s.recordLength = h_.recordLength;
    // A closed table still reports its counts and lengths; size and time keep their defaults.
    if (!dbf_)
        return s;
    s.fileSize = dbf_->size();
    struct stat st {};
    // A file gives its modification time in nanoseconds; in memory, where fd() is -1, the count of
    // changes stands in. An appended row not yet committed shows in recordCount but not in
    // fileSize.
    if (dbf_->fd() >= 0 && ::fstat(dbf_->fd(), &st) == 0)
        s.modifiedNs = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    else
        s.modifiedNs = static_cast<int64_t>(changes_);
    return s;
}

} // namespace kw::rt
