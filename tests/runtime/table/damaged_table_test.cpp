// Damaged table and memo files, each with the error it must give: never a
// crash, a hang or a read outside the file.
#include "runtime/table/table_file.h"

#include "table_support.h"

#include <QDir>

using namespace kw::rt;
using namespace kw::rt::test;

namespace {

// A, C(10) at 1; M, memo at 11; N, N(5,1) at 15. Records of 20 bytes after a
// 392-byte header; two rows, each with a memo.
constexpr size_t kHeader = 392;
// The deletion mark takes byte 0, so 1 + 10 + 4 + 5 = 20. The header is 32 bytes, three
// descriptors of 32, one terminator and a 263-byte backlink: 32 + 96 + 1 + 263 = 392.
constexpr size_t kRecord = 20;

// Both files as bytes in memory. The flags decide whether each is written to disk at all, which
// keeps a missing file apart from an empty one.
struct Files {
    std::string dbf, fpt;
    bool dbfPresent = true, fptPresent = true;
};

// One damage and what must come of it. The last three members are checked only when opening
// succeeds, so a case that fails to open leaves them at their defaults.
struct Case {
    const char* name;
    std::function<void(Files&)> damage;
    int openError;      // from opening
    int readError = 0;  // from reading every value of every row
    bool warns = false; // opened with a report of what did not add up
    uint32_t records = 2;
};

// Overwrites four bytes in place, lowest byte first, as the table file stores its record count and
// memo pointers: 1000 becomes E8 03 00 00. The string must already reach at + 4. The memo file's
// numbers run the other way, so its cases set their bytes by hand.
void put32(std::string& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Builds the table through the real writer and returns the bytes it left on disk. The size check,
// 392 + 2 * 20 + 1 = 433 with the end mark, guards the fixed offsets that the damages rely on.
Files soundFiles(const QTemporaryDir& dir)
{
    const std::string path = dir.filePath("sound.dbf").toStdString();
    {
        // The inner scope destroys the table before its files are read back below.
        auto t = TableFile::create(path, {fd("A", 'C', 10), fd("M", 'M'), fd("N", 'N', 5, 1)});
        for (const char* text : {"first", "second"}) {
            t->appendBlank();
            t->setValue(0, Value::character(text));
            t->setValue(1, Value::character(std::string(text) + " memo"));
            t->setValue(2, Value::numeric(1.5));
        }
    }
    Files f{readBytes(path), readBytes(dir.filePath("sound.fpt").toStdString())};
    EXPECT_EQ(f.dbf.size(), kHeader + 2 * kRecord + 1);
    return f;
}

TEST(DamagedTable, EachDamageGivesItsError)
{
    QTemporaryDir dir;
    const Files sound = soundFiles(dir);
    // Descriptors start at 32, 64 and 96 for A, M and N. Within each, the name is at +0, the type
    // at +11, the width at +16, the decimals at +17 and the flags at +18, so 96 + 17 is the
    // decimals of N. In the table header, bytes 4 to 7 count the records, 8 and 9 give the header
    // length and 10 starts the record length.
    const Case cases[] = {
        {"sound table", [](Files&) {}, 0},
        {"missing file", [](Files& f) { f.dbfPresent = false; }, err::FileNotFound},
        {"empty file", [](Files& f) { f.dbf.clear(); }, err::NotATable},
        {"shorter than a header", [](Files& f) { f.dbf.resize(20); }, err::NotATable},
        {"truncated header", [](Files& f) { f.dbf.resize(200); }, err::NotATable},
        {"unknown version byte", [](Files& f) { f.dbf[0] = char(0x99); }, err::NotATable},
        {"header length too small", [](Files& f) { f.dbf[8] = 10, f.dbf[9] = 0; }, err::NotATable},
        {"descriptors overrun the header", [](Files& f) { f.dbf[8] = 48, f.dbf[9] = 0; }, err::NotATable},
        {"descriptor terminator missing", [](Files& f) { f.dbf[8] = char(128), f.dbf[9] = 0; }, err::NotATable},
        {"record length disagrees", [](Files& f) { f.dbf[10] = 21; }, err::NotATable},
        {"field without width", [](Files& f) { f.dbf[32 + 16] = 0; }, err::NotATable},
        {"integer field five wide", [](Files& f) { f.dbf[96 + 11] = 'I'; }, err::NotATable},
        {"memo field of odd width", [](Files& f) { f.dbf[64 + 16] = 5, f.dbf[32 + 16] = 9; }, err::NotATable},
        {"duplicate field names", [](Files& f) { f.dbf[96] = 'A'; }, err::NotATable},
        {"null flag without _NullFlags", [](Files& f) { f.dbf[32 + 18] = 0x02; }, err::NotATable},
        {"unknown field type", [](Files& f) { f.dbf[32 + 11] = 'X'; }, err::NotATable},
        {"field type zero", [](Files& f) { f.dbf[32 + 11] = 0; }, err::NotATable},
        {"decimals as many as the width", [](Files& f) { f.dbf[96 + 17] = 5; }, err::NotATable},
        {"decimals beyond the width", [](Files& f) { f.dbf[96 + 17] = char(200); }, err::NotATable},
        {"empty field name", [](Files& f) { f.dbf[32] = 0; }, err::NotATable},
        {"field name without its end", [](Files& f) { f.dbf.replace(32, 11, "ABCDEFGHIJK"); }, err::NotATable},
        {"header longer than its descriptors",
         [](Files& f) {
             // The header length is raised to match the inserted bytes, 392 + 32 = 424, stored as
             // A8 01. The records are therefore still where the header says, and only the space
             // after the descriptors is wrong.
             f.dbf.insert(kHeader, std::string(32, '\0'));
             f.dbf[8] = char((kHeader + 32) & 0xFF), f.dbf[9] = char((kHeader + 32) >> 8);
         },
         err::NotATable},
        {"visual header without its backlink",
         [](Files& f) {
             // What remains is 392 - 263 = 129 bytes, ending right at the descriptor terminator,
             // and the length field agrees with it.
             f.dbf.erase(kHeader - 263, 263);
             f.dbf[8] = char((kHeader - 263) & 0xFF), f.dbf[9] = char((kHeader - 263) >> 8);
         },
         err::NotATable},
        {"memo file missing", [](Files& f) { f.fptPresent = false; }, err::MemoFileInvalid},
        {"memo header truncated", [](Files& f) { f.fpt.resize(100); }, err::MemoFileInvalid},
        {"impossible next free block", [](Files& f) { f.fpt[0] = f.fpt[1] = f.fpt[2] = f.fpt[3] = char(0xFF); },
         err::MemoFileInvalid},
        {"impossible block size",
         [](Files& f) {
             f.fpt[6] = f.fpt[7] = char(0xFF); // 65,535-byte blocks with the next free one at 65,536
             f.fpt[0] = 0, f.fpt[1] = 1, f.fpt[2] = 0, f.fpt[3] = 0;
         },
         err::MemoFileInvalid},
        {"memo pointer beyond the memo file", [](Files& f) { put32(f.dbf, kHeader + 11, 0x00FFFFFF); }, 0,
         err::MemoFileInvalid},
        {"memo pointer into the memo header", [](Files& f) { put32(f.dbf, kHeader + 11, 1); }, 0, err::MemoFileInvalid},
        {"memo length past the end",
         [](Files& f) {
             // The length follows a four-byte type at the start of the block. Setting its top byte
             // turns 10, the length of "first memo", into 0x7F00000A, over two billion.
             f.fpt[512 + 4] = 0x7F; // first memo's length, big-endian
         },
         0, err::MemoFileInvalid},
        {"memo file cut inside a memo", [](Files& f) { f.fpt.resize(512 + 64 + 10); }, 0, err::MemoFileInvalid},
        {"records cut short", [](Files& f) { f.dbf.resize(kHeader + kRecord + 7); }, 0, 0, true, 1},
        {"header counts more records", [](Files& f) { put32(f.dbf, 4, 1000); }, 0, 0, true, 2},
        {"bytes after the last record", [](Files& f) { f.dbf += "garbage"; }, 0, 0, true, 2},
        {"end mark missing", [](Files& f) { f.dbf.pop_back(); }, 0, 0, false, 2},
        {"header counts fewer records", [](Files& f) { put32(f.dbf, 4, 1); }, 0, 0, true, 1},
    };
    const std::string dbfPath = dir.filePath("t.dbf").toStdString();
    const std::string fptPath = dir.filePath("t.fpt").toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so nothing carries over to the next one.
        Files f = sound;
        c.damage(f);
        // The writes below are conditional, so files left by the previous case would hide a
        // missing one.
        QFile::remove(QString::fromStdString(dbfPath));
        QFile::remove(QString::fromStdString(fptPath));
        if (f.dbfPresent)
            writeBytes(dbfPath, f.dbf);
        if (f.fptPresent)
            writeBytes(fptPath, f.fpt);

        // Stays null when opening throws, which is how the checks further down know to skip the
        // case.
        std::unique_ptr<TableFile> t;
        try {
            t = TableFile::open(dbfPath);
            // Reached only when opening succeeded, so a case that expected an error fails here.
            EXPECT_EQ(c.openError, 0);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.openError);
            // The message names the file, so the user knows which one is broken.
            if (c.openError == err::NotATable) {
                EXPECT_NE(std::string(e.what()).find(dbfPath), std::string::npos) << e.what();
            }
        }
        // The same bytes opened in memory give the same answer.
        if (f.dbfPresent && f.fptPresent) {
            // Opening from memory takes both byte strings and has no way to say that a file is
            // absent, so those cases are left out.
            EXPECT_EQ(errorOf([&] { TableFile::openBytes(f.dbf, f.fpt); }), c.openError);
        }
        if (!t)
            continue;
        // The count is the smaller of what the header claims and the whole records present: a
        // claim of 1000 over two rows gives 2, and a claim of 1 over two rows gives 1.
        EXPECT_EQ(t->recordCount(), c.records);
        EXPECT_EQ(!t->warnings().empty(), c.warns);
        // Bad memo pointers and lengths do not stop the table from opening. They show only when
        // the memo value is read, hence the pass over every field of every row.
        const int readError = errorOf([&] {
            for (uint32_t n = 1; n <= t->recordCount(); ++n) {
                t->go(n);
                for (int i = 0; i < t->fieldCount(); ++i)
                    (void)t->value(i);
            }
        });
        EXPECT_EQ(readError, c.readError);
    }
}

// Each case leaves one whole record, either followed by part of another or by foreign bytes.
// Appending a row must put it right after the whole one, bring the count to 2 and leave nothing
// behind the end mark.
TEST(DamagedTable, WritingMakesTheFileAgreeWithItsHeaderAgain)
{
    QTemporaryDir dir;
    const Files sound = soundFiles(dir);
    const std::string path = dir.filePath("t.dbf").toStdString();
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        OpenMode mode;
    };
    const Case cases[] = {
        {"cut short, exclusive", [](std::string& b) { b.resize(kHeader + kRecord + 7); }, OpenMode::Exclusive},
        {"cut short, shared", [](std::string& b) { b.resize(kHeader + kRecord + 7); }, OpenMode::Shared},
        {"trailing bytes, exclusive",
         [](std::string& b) {
             b.resize(kHeader + kRecord);
             // These 23 bytes are longer than a new record and its end mark, 21 together. Writing
             // over them without cutting the file would leave 435 bytes instead of 433.
             b += "garbage garbage garbage";
         },
         OpenMode::Exclusive},
        {"trailing bytes, shared",
         [](std::string& b) {
             b.resize(kHeader + kRecord);
             b += "garbage garbage garbage";
         },
         OpenMode::Shared},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dbf = sound.dbf;
        c.damage(dbf);
        put32(dbf, 4, 1);
        // The case's name selects the header count, so a renamed or added case must keep the "cut"
        // prefix exactly when its header should claim two records.
        if (std::string(c.name).rfind("cut", 0) == 0)
            put32(dbf, 4, 2); // the header still counts the cut record
        writeBytes(path, dbf);
        writeBytes(dir.filePath("t.fpt").toStdString(), sound.fpt);
        {
            // The table must be closed before the bytes are read back, hence the scope.
            auto t = TableFile::open(path, c.mode);
            ASSERT_EQ(t->recordCount(), 1u);
            EXPECT_FALSE(t->warnings().empty());
            t->appendBlank();
            t->setValue(0, Value::character("third"));
        }
        const std::string b = readBytes(path);
        EXPECT_EQ(le32At(b, 4), 2u);
        EXPECT_EQ(b.size(), kHeader + 2 * kRecord + 1);
        EXPECT_EQ(b.back(), 0x1A);
        auto t = TableFile::open(path);
        EXPECT_TRUE(t->warnings().empty());
        t->go(2);
        // The text comes back padded with blanks to the full ten bytes of the field.
        EXPECT_EQ(t->value(0).text(), "third     ");
    }
}

TEST(DamagedTable, OddFilesAreNotTables)
{
    QTemporaryDir dir;
    // A directory exists but holds no table, so the answer is NotATable and not FileNotFound.
    EXPECT_EQ(errorOf([&] { TableFile::open(dir.path().toStdString()); }), err::NotATable);
    // Reads that come up short inside a file are read errors.
    MemoryStorage s("abc");
    char buf[8];
    // Eight bytes are asked of a storage that holds three.
    EXPECT_EQ(errorOf([&] { s.readExact(0, buf, 8); }), err::ReadError);
    EXPECT_EQ(errorOf([&] { s.writeAt(0x7FFFFFFF, buf, 8); }), err::IoFailure);
}

} // namespace
