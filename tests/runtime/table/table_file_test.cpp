/*
 * Checks the table file layer against the bytes it leaves on disk: field encodings, header, memo
 * blocks, pack, zap and sharing between opens. Most tests write through one TableFile, close it or
 * let it go out of scope, and then reopen the table or read the raw file. Files live in a
 * temporary directory that each test gets afresh. Tests that need a second program or a failing
 * disk fork a child, which reports through its exit code. Record lengths and block numbers follow
 * from the field lists, so changing a list changes the expected numbers too.
 */
#include "runtime/table/table_file.h"
#include "runtime/value/date.h"

#include "table_support.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kw::rt;
using namespace kw::rt::test;

namespace {

// The order is a contract with oneRowOfEach(), which pairs with this list by index. The null test
// also relies on positions: CODE is at 11 and RAW at 12, so one becomes null while its neighbour
// keeps a value.
std::vector<FieldDef> everyType()
{
    return {fd("NAME", 'C', 10),    fd("QTY", 'N', 8, 2), fd("RATE", 'F', 10, 3), fd("DAY", 'D'),   fd("STAMP", 'T'),
            fd("OK", 'L'),          fd("NOTES", 'M'),     fd("PIC", 'G'),         fd("COUNT", 'I'), fd("PRICE", 'Y'),
            fd("RATIO", 'B', 0, 2), fd("CODE", 'V', 10),  fd("RAW", 'Q', 6),      fd("BLOB", 'W')};
}

std::vector<Value> oneRowOfEach()
{
    // The timestamp below adds 49,510,250 ms to this day, which is 13:45:10.250, so a format that
    // kept only whole seconds would fail.
    const int32_t jd = julianFromYmd(2024, 2, 29);
    // Values sit at awkward spots on purpose: bytes above 0x7F, embedded zero bytes, a currency
    // one step above the lowest 64-bit number, and texts shorter than their field so that the
    // stored length matters.
    return {Value::character("Caf\xE9"),                           // C (Windows-1252 é)
            Value::numeric(-12.5, 2),                              // N
            Value::numeric(3.125, 3),                              // F
            Value::date(jd),                                       // D
            Value::dateTime(int64_t{jd} * kMsPerDay + 49'510'250), // T with milliseconds
            Value::logical(true),                                  // L
            Value::character(std::string(300, 'm') + "end"),       // M: several 64-byte blocks
            Value::character(std::string("\x00\x01\xFF", 3)),      // G
            Value::integer(-2'000'000'000),                        // I
            Value::currency(-9'223'372'036'854'775'807LL),         // Y
            Value::numeric(1e-300, 2),                             // B
            Value::character("ab"),                                // V shorter than its width
            Value::character(std::string("\x00\x02", 2)),          // Q
            Value::character(std::string(70, '\x7F'))};            // W
}

class TableFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

TEST_F(TableFileTest, EveryTypeRoundTripsThroughTheFile)
{
    const auto values = oneRowOfEach();
    {
        auto t = TableFile::create(path("all.dbf"), everyType());
        t->appendBlank();
        for (int i = 0; i < t->fieldCount(); ++i)
            EXPECT_TRUE(t->setValue(i, values[static_cast<size_t>(i)])) << t->fieldDef(i).name;
        // Its fields are never set, so it shows what a non-nullable field of each type reads as
        // after a mere append.
        t->appendBlank(); // second row stays blank
        t->close();
    }
    auto t = TableFile::open(path("all.dbf"));
    EXPECT_TRUE(t->warnings().empty());
    ASSERT_EQ(t->recordCount(), 2u);
    t->go(1);
    for (int i = 0; i < t->fieldCount(); ++i) {
        const Value got = t->value(i);
        const Value& want = values[static_cast<size_t>(i)];
        // Numbers are compared by value, and fixed-width text must come back padded: 4 bytes plus
        // 6 blanks make the width of 10. CODE and RAW fall to the last branch and must return
        // without padding.
        if (want.isNumeric())
            EXPECT_DOUBLE_EQ(got.number(), want.number()) << t->fieldDef(i).name;
        else if (t->fieldDef(i).type == 'C')
            EXPECT_EQ(got.text(), want.text() + std::string(6, ' ')); // padded to its width
        else
            EXPECT_TRUE(got.sameAs(want)) << t->fieldDef(i).name;
    }
    EXPECT_EQ(t->value("name").text(), "Caf\xE9      "); // padded to its width, found by any case

    t->go(2);
    struct Blank {
        const char* field;
        Value value;
    };
    const Blank blanks[] = {{"NAME", Value::character("          ")},
                            {"QTY", Value::numeric(0, 2)},
                            {"DAY", Value::date(0)},
                            {"STAMP", Value::dateTime(0)},
                            {"OK", Value::logical(false)},
                            {"NOTES", Value::character("")},
                            {"COUNT", Value::integer(0)},
                            {"PRICE", Value::currency(0)},
                            {"CODE", Value::character("")},
                            {"BLOB", Value::character("")}};
    // Numeric blanks are checked by value alone; for the other types the kind of value must match
    // too, such as an empty date or an empty text.
    for (const auto& b : blanks) {
        const Value got = t->value(b.field);
        if (b.value.isNumeric())
            EXPECT_EQ(got.number(), 0.0) << b.field;
        else
            EXPECT_TRUE(got.sameAs(b.value)) << b.field;
    }
}

TEST_F(TableFileTest, EveryTypeHoldsNullWhenNullable)
{
    auto fields = everyType();
    for (auto& f : fields)
        f.nullable = true;
    const auto values = oneRowOfEach();
    {
        // Closing the scope is what ends the writing here: there is no commit or close call, yet
        // the open below must find both rows complete.
        auto t = TableFile::create(path("null.dbf"), fields);
        EXPECT_EQ(t->header().fields.back().width, 2); // 14 null bits and 2 varchar length bits
        t->appendBlank();                              // all null
        t->appendBlank();                              // all set, then back to null one by one on odd fields
        for (int i = 0; i < t->fieldCount(); ++i)
            t->setValue(i, values[static_cast<size_t>(i)]);
        // Nulls go over fields that already hold data, so the null bit has to win over the bytes
        // left in the record.
        for (int i = 1; i < t->fieldCount(); i += 2)
            t->setValue(i, Value::null());
    }
    auto t = TableFile::open(path("null.dbf"));
    t->go(1);
    for (int i = 0; i < t->fieldCount(); ++i)
        EXPECT_TRUE(t->value(i).isNull()) << t->fieldDef(i).name;
    t->go(2);
    for (int i = 0; i < t->fieldCount(); ++i) {
        EXPECT_EQ(t->value(i).isNull(), i % 2 == 1) << t->fieldDef(i).name;
        EXPECT_EQ(t->isNull(i), i % 2 == 1) << t->fieldDef(i).name;
    }
    // RAW holds 2 of its 6 bytes, so its length bit is set while its null bit is clear. If the two
    // were mixed up it would read as null or come back at full width.
    EXPECT_EQ(t->value("RAW").text(), std::string("\x00\x02", 2)); // length bit kept apart from null bit
}

TEST_F(TableFileTest, HeaderRecordCountFileLengthAndEndMarkAgreeAfterEveryWrite)
{
    auto t = TableFile::create(path("t.dbf"), {fd("A", 'C', 10), fd("N", 'N', 5, 2)});
    // Expected sizes for the two fields: a record is 1 deletion byte + 10 + 5 = 16 bytes, and the
    // header is 32 + 2 * 32 + 1 + 263 = 360. Three records thus make 360 + 48 + 1 = 409 bytes, the
    // last being the end mark.
    const auto agree = [&](uint32_t records) {
        const std::string b = readBytes(path("t.dbf"));
        // Guards the fixed offsets read below. A failure here leaves only the lambda, and the test
        // goes on.
        ASSERT_GE(b.size(), 32u);
        EXPECT_EQ(uint8_t(b[0]), 0x30);
        EXPECT_EQ(uint8_t(b[29]), 0x03); // Windows-1252
        EXPECT_EQ(le16At(b, 8), 32u + 2 * 32 + 1 + 263);
        EXPECT_EQ(le16At(b, 10), 16u);
        EXPECT_EQ(le32At(b, 4), records);
        EXPECT_EQ(b.size(), 360u + 16 * records + 1);
        EXPECT_EQ(b.back(), 0x1A);
    };
    agree(0);
    for (uint32_t n = 1; n <= 3; ++n) {
        t->appendBlank();
        t->setValue(0, Value::character("row"));
        t->commit();
        agree(n);
    }
    // Deleting only marks the row, so the count stays at 3 until pack removes it. After pack and
    // zap the file must agree without a further flush.
    t->go(2);
    t->setDeleted(true);
    t->flush();
    agree(3);
    t->pack();
    agree(2);
    t->zap();
    agree(0);
}

TEST_F(TableFileTest, NullFlagsCarryVarcharLengthBitsBeforeNullBits)
{
    auto t = TableFile::create(path("n.dbf"), {fd("V", 'V', 5, 0, true), fd("C", 'C', 3, 0, true), fd("D", 'D')});
    const DbfHeader& h = t->header();
    // The offset is used below to index the record buffer, so a negative one must stop the test
    // here.
    ASSERT_GE(h.nullFlagsOffset, 0);
    // Bits are handed out in field order, and a variable-length field takes its length bit before
    // its null bit: bit 0 and 1 for V, bit 2 for C. The D field is not nullable and takes none.
    EXPECT_EQ(t->fieldDef(0).varLengthBit, 0);
    EXPECT_EQ(t->fieldDef(0).nullBit, 1);
    EXPECT_EQ(t->fieldDef(1).nullBit, 2);
    EXPECT_EQ(t->fieldCount(), 3); // _NullFlags is hidden
    EXPECT_EQ(h.version, 0x32);

    t->appendBlank();
    EXPECT_TRUE(t->value(0).isNull()); // nullable fields start null
    EXPECT_TRUE(t->value(1).isNull());
    EXPECT_FALSE(t->value(2).isNull());
    const auto flags = [&] { return t->recordBuffer()[h.nullFlagsOffset]; };

    t->setValue(0, Value::character("ab"));
    t->setValue(1, Value::character("xyz"));
    // Bit 0 alone: the text is shorter than the field, and setting both values has cleared the
    // null bits 1 and 2.
    EXPECT_EQ(flags(), 0x01);                                   // shorter than its width, not null
    EXPECT_EQ(t->recordBuffer()[t->fieldDef(0).offset + 4], 2); // length in the last byte
    EXPECT_EQ(t->value(0).text(), "ab");
    // A text that fills all five bytes leaves no room for a length byte, so the length bit is
    // cleared and the whole field is data.
    t->setValue(0, Value::character("abcde"));
    EXPECT_EQ(flags(), 0x00);
    EXPECT_EQ(t->value(0).text(), "abcde");
    t->setValue(1, Value::null());
    // Bit 2 is the null bit of the second field, 1 << 2 = 4. The first field's bits stay clear.
    EXPECT_EQ(flags(), 0x04);
    EXPECT_EQ(errorOf([&] { t->setValue(2, Value::null()); }), err::NullNotAllowed);
    EXPECT_FALSE(t->setValue(0, Value::character("toolong"))); // cut, and said so
    EXPECT_EQ(t->value(0).text(), "toolo");
}

TEST_F(TableFileTest, WritesReportValuesTheyCannotKeepExactly)
{
    auto t = TableFile::createInMemory({fd("C", 'C', 3), fd("N", 'N', 5, 1), fd("I", 'I'), fd("D", 'D'), fd("L", 'L')});
    t->appendBlank();
    struct Case {
        int field;
        Value v;
        bool exact;
        const char* stored;
    };
    // For a number 5 wide with 1 decimal, 12345.0 would need 7 characters; dropping the decimals
    // makes it fit with its value intact, so it counts as exact. 1234567 has 7 digits even without
    // decimals and is stored as asterisks. A null in the last column means that the stored bytes
    // are not checked.
    const Case cases[] = {
        {0, Value::character("ab   "), true, "ab "}, // trailing blanks are padding
        {0, Value::character("abcd"), false, "abc"},
        {1, Value::numeric(12.25), false, " 12.3"}, // rounded to the decimals
        {1, Value::numeric(-99.5), true, "-99.5"},
        {1, Value::numeric(12345.0), true, "12345"}, // decimals give way to digits
        {1, Value::numeric(1234567.0), false, "*****"},
        {2, Value::numeric(2.5), false, nullptr},
        {3, Value::dateTime(int64_t{2460000} * kMsPerDay + 1000), false, "20230224"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t->setValue(c.field, c.v), c.exact) << c.field;
        if (c.stored) {
            EXPECT_EQ(t->rawField(c.field), c.stored) << c.field;
        }
    }
    // A value of the wrong kind raises an error, whereas one that merely does not fit is stored as
    // well as possible and reported by a false result.
    EXPECT_EQ(errorOf([&] { t->setValue(4, Value::character("T")); }), err::DataTypeMismatch);
    EXPECT_EQ(errorOf([&] { t->setValue(1, Value::logical(true)); }), err::DataTypeMismatch);
    // An unknown name read through value() gives VariableNotFound, not the FieldNotFound that
    // copying reports.
    EXPECT_EQ(errorOf([&] { t->value("NOPE"); }), err::VariableNotFound);
    EXPECT_EQ(errorOf([&] { t->go(9); }), err::RecordOutOfRange);
}

TEST_F(TableFileTest, NumbersReadAsZeroWhenBlankOrGarbage)
{
    struct Case {
        const char* text;
        double value;
    };
    // Each text is exactly 8 characters, the length passed to the parser. Text that is a number
    // only in part, such as "12a", gives 0 and not 12, and so do the asterisks written for a
    // number too wide for its field.
    const Case cases[] = {{"        ", 0},    {"   12.50", 12.5}, {"  -0.125", -0.125}, {"********", 0},
                          {"  1e3   ", 1000}, {"  12a   ", 0},    {"+7      ", 7},      {"00000001", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(parseNumericText(c.text, 8), c.value) << c.text;
}

TEST_F(TableFileTest, EveryMemoWriteGetsNewBlocksAndLeavesTheOldOnesAlone)
{
    // A row not yet written must still find its old memo where it points,
    // whatever the new one's size.
    auto t = TableFile::create(path("m.dbf"), {fd("NOTES", 'M')});
    EXPECT_EQ(t->memoBlockSize(), 64u);
    t->appendBlank();
    // Reads the memo pointer from the current row: a 4-byte little-endian block number, unlike the
    // big-endian numbers in the memo file itself.
    const auto block = [&] { return le32At(std::string(t->rawField(0)), 0); };
    t->setValue(0, Value::character("short"));
    const uint32_t first = block();
    EXPECT_EQ(first, 8u); // right after the 512-byte header
    t->setValue(0, Value::character(std::string(200, 'x')));
    const uint32_t grown = block();
    // "short" with its 8-byte block header takes 13 bytes, hence one block, and the next memo
    // starts at 9. That one takes 208 bytes, hence four blocks, which puts "tiny" at 13.
    EXPECT_EQ(grown, first + 1);
    t->setValue(0, Value::character("tiny"));
    // "tiny" would fit into either earlier memo, but gets a new block all the same.
    EXPECT_EQ(block(), grown + 4);
    EXPECT_EQ(t->value(0).text(), "tiny");
    t->close();

    const std::string fpt = readBytes(path("m.fpt"));
    EXPECT_EQ(fpt.size(), 512u + 64 + 4 * 64 + 64);
    EXPECT_EQ(uint8_t(fpt[3]), 8 + 1 + 4 + 1); // next free block, big-endian
    EXPECT_EQ(uint8_t(fpt[7]), 64);            // block size
    // The text begins 8 bytes into its block, after the block's header. Both replaced memos must
    // still be there unchanged.
    EXPECT_EQ(fpt.substr(8 * 64 + 8, 5), "short");
    EXPECT_EQ(fpt.substr(9 * 64 + 8, 200), std::string(200, 'x'));
}

TEST_F(TableFileTest, MemoBlockSizeComesFromTheHeaderAndZeroMeansOne)
{
    {
        auto t = TableFile::create(path("b.dbf"), {fd("NOTES", 'M')}, TableLayout::Visual, 1);
        t->appendBlank();
        t->setValue(0, Value::character("one byte blocks"));
        t->appendBlank();
        t->setValue(0, Value::character("second"));
    }
    std::string fpt = readBytes(path("b.fpt"));
    // With one-byte blocks nothing is rounded up: each memo takes its 8-byte header plus its text,
    // 23 and 14 bytes after the 512-byte file header.
    EXPECT_EQ(fpt.size(), 512u + 8 + 15 + 8 + 6);
    // Clears the block size in the header. The row pointers were written for a size of 1, so they
    // lead to the right place only if 0 is read as 1; the second memo, at 512 + 23 = 535, proves
    // it.
    fpt[6] = fpt[7] = 0;
    writeBytes(path("b.fpt"), fpt);
    auto t = TableFile::open(path("b.dbf"));
    EXPECT_EQ(t->memoBlockSize(), 1u);
    t->go(2);
    EXPECT_EQ(t->value(0).text(), "second");
}

TEST_F(TableFileTest, OlderHeadersAreReadAndKeptWhenRewritten)
{
    struct Case {
        TableLayout layout;
        uint8_t version;
        const char* memo;
    };
    // Both cases use the same table path, so the second create replaces the table the first one
    // left.
    const Case cases[] = {{TableLayout::FoxPro2, 0xF5, "old.fpt"}, {TableLayout::DBase3, 0x83, "old.dbt"}};
    for (const auto& c : cases) {
        {
            auto t = TableFile::create(path("old.dbf"), {fd("NAME", 'C', 8), fd("QTY", 'N', 6, 1), fd("MEMO", 'M')},
                                       c.layout);
            for (const char* text : {"first memo", "second memo, the longer one", ""}) {
                t->appendBlank();
                t->setValue(0, Value::character(text));
                t->setValue(1, Value::numeric(2.5));
                // The 600 dots make every memo longer than 512 bytes, so each spans more than one
                // block even where blocks are that large.
                t->setValue(2, Value::character(std::string(text) + std::string(600, '.')));
            }
            t->go(1);
            t->setDeleted(true);
        }
        std::string dbf = readBytes(path("old.dbf"));
        EXPECT_EQ(uint8_t(dbf[0]), c.version);
        // 32 + 3 * 32 + 1 = 129 bytes, without the 263 extra bytes that the default layout has.
        EXPECT_EQ(le16At(dbf, 8), 32u + 3 * 32 + 1); // no backlink
        auto t = TableFile::open(path("old.dbf"));
        EXPECT_EQ(t->layout(), c.layout);
        EXPECT_EQ(t->fieldDef(2).width, 10); // memo pointers as digits
        // Pack writes the table anew and moves the memos. It has to do so in the old layout, and
        // since row 1 is deleted, the second memo now belongs to row 1.
        t->pack();
        EXPECT_EQ(t->recordCount(), 2u);
        t->go(1);
        EXPECT_EQ(t->value(2).text(), "second memo, the longer one" + std::string(600, '.'));
        EXPECT_DOUBLE_EQ(t->value(1).number(), 2.5);
        t->close();
        EXPECT_EQ(uint8_t(readBytes(path("old.dbf"))[0]), c.version);
        EXPECT_FALSE(readBytes(path(c.memo)).empty());
    }
    // A plain 0x03 table (no memo) from the dBase header family.
    {
        auto t =
            TableFile::create(path("plain.dbf"), {fd("A", 'C', 2), fd("D", 'D'), fd("L", 'L')}, TableLayout::DBase3);
        t->appendBlank();
        t->setValue(1, Value::date(julianFromYmd(1999, 12, 31)));
    }
    auto t = TableFile::open(path("plain.dbf"));
    EXPECT_EQ(t->version(), 0x03);
    t->go(1);
    EXPECT_EQ(t->value(1).julianDay(), julianFromYmd(1999, 12, 31));
    // The integer type is refused when the table is created, since this older layout has no such
    // field.
    EXPECT_EQ(errorOf([&] { TableFile::create(path("x.dbf"), {fd("I", 'I')}, TableLayout::FoxPro2); }),
              err::InvalidArgument);
}

TEST_F(TableFileTest, CodePageMarkAndHeaderAreKeptWhenRewritten)
{
    {
        auto t = TableFile::create(path("cp.dbf"), {fd("A", 'C', 3)});
        t->appendBlank();
        t->appendBlank();
        t->setDeleted(true);
    }
    std::string b = readBytes(path("cp.dbf"));
    // Patches the closed file directly, giving it header values that creating the table did not
    // put there. No index file exists, and the table has to open regardless.
    b[29] = char(0xC8); // Windows-1250
    b[28] = 0x01;       // has a structural index
    writeBytes(path("cp.dbf"), b);
    auto t = TableFile::open(path("cp.dbf"));
    EXPECT_EQ(t->codePageMark(), 0xC8);
    // Both operations rewrite the table, and neither may reset the two patched bytes to the
    // defaults.
    t->pack();
    t->zap();
    t->close();
    b = readBytes(path("cp.dbf"));
    EXPECT_EQ(uint8_t(b[29]), 0xC8);
    EXPECT_EQ(uint8_t(b[28]), 0x01);
}

TEST_F(TableFileTest, PackKeepsRowsAndMemosAndShrinksBothFiles)
{
    auto t = TableFile::create(path("p.dbf"), {fd("ID", 'I'), fd("NOTES", 'M'), fd("PIC", 'G')});
    for (int i = 1; i <= 40; ++i) {
        t->appendBlank();
        t->setValue(0, Value::integer(i));
        // Text and length both depend on the row number, so a pointer that leads to another row's
        // memo after the pack is noticed.
        t->setValue(1, Value::character("memo of row " + std::to_string(i) + std::string(size_t(i) * 10, '#')));
        if (i % 5 == 0)
            t->setValue(2, Value::character(std::string(100, char(i))));
        t->setDeleted(i % 3 == 0);
    }
    t->flush();
    const auto dbfBefore = readBytes(path("p.dbf")).size();
    const auto fptBefore = readBytes(path("p.fpt")).size();
    t->pack();
    EXPECT_LT(readBytes(path("p.dbf")).size(), dbfBefore);
    EXPECT_LT(readBytes(path("p.fpt")).size(), fptBefore);
    EXPECT_FALSE(QFile::exists(dir.filePath("p.dbf.packing")));
    t->close();

    t = TableFile::open(path("p.dbf"));
    std::vector<int> kept;
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->go(n);
        const int id = t->value(0).integerValue();
        kept.push_back(id);
        EXPECT_FALSE(t->deleted());
        EXPECT_EQ(t->value(1).text(), "memo of row " + std::to_string(id) + std::string(size_t(id) * 10, '#'));
        EXPECT_EQ(t->value(2).text(), id % 5 == 0 ? std::string(100, char(id)) : std::string());
    }
    // Of 40 rows the 13 multiples of 3 are deleted, which leaves 27. Rows 1 and 40 are both among
    // those kept.
    EXPECT_EQ(kept.size(), 27u);
    EXPECT_EQ(kept.front(), 1);
    EXPECT_EQ(kept.back(), 40);
}

TEST_F(TableFileTest, InterruptedPackIsFinishedOnTheNextOpen)
{
    {
        auto t = TableFile::create(path("i.dbf"), {fd("NOTES", 'M')});
        t->appendBlank();
        t->setValue(0, Value::character("keep me"));
    }
    // What a pack leaves when it stops after putting the old table aside:
    // the new pair is complete under its temporary names.
    QFile::copy(dir.filePath("i.dbf"), dir.filePath("i.dbf.packing"));
    QFile::copy(dir.filePath("i.fpt"), dir.filePath("i.fpt.packing"));
    // Now neither the table nor its memo exists under its real name, so the open below can succeed
    // only by moving the new pair into place. It must also clear away the old table.
    QFile::rename(dir.filePath("i.dbf"), dir.filePath("i.dbf.packold"));
    QFile::remove(dir.filePath("i.fpt"));
    auto t = TableFile::open(path("i.dbf"));
    t->go(1);
    EXPECT_EQ(t->value(0).text(), "keep me");
    EXPECT_FALSE(QFile::exists(dir.filePath("i.dbf.packold")));
}

TEST_F(TableFileTest, ZapEmptiesTableAndMemo)
{
    auto t = TableFile::create(path("z.dbf"), {fd("NOTES", 'M')});
    for (int i = 0; i < 5; ++i) {
        t->appendBlank();
        t->setValue(0, Value::character(std::string(100, 'z')));
    }
    t->zap();
    EXPECT_EQ(t->recordCount(), 0u);
    t->close();
    // Only the memo file's header remains; the five memos took two 64-byte blocks each.
    EXPECT_EQ(readBytes(path("z.fpt")).size(), 512u);
    EXPECT_EQ(TableFile::open(path("z.dbf"))->recordCount(), 0u);
}

TEST_F(TableFileTest, ExclusiveOpenKeepsEveryoneElseOut)
{
    // Creating a table holds it exclusively, so it is closed at once to let the opens below be the
    // first.
    TableFile::create(path("x.dbf"), {fd("A", 'C', 1)})->close();
    {
        auto held = TableFile::open(path("x.dbf"), OpenMode::Exclusive);
        EXPECT_EQ(errorOf([&] { TableFile::open(path("x.dbf"), OpenMode::Shared); }), err::FileInUse);
        EXPECT_EQ(errorOf([&] { TableFile::open(path("x.dbf"), OpenMode::Exclusive); }), err::FileInUse);
        // Another program.
        const pid_t pid = fork();
        // The child leaves through _exit so that it runs neither the rest of the tests nor the
        // destructor that would delete the temporary directory under the parent. Even a shared,
        // read-only open must be refused.
        if (pid == 0) {
            const int e = errorOf([&] { TableFile::open(path("x.dbf"), OpenMode::Shared, true); });
            _exit(e == err::FileInUse ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto a = TableFile::open(path("x.dbf"), OpenMode::Shared);
    auto b = TableFile::open(path("x.dbf"), OpenMode::Shared);
    EXPECT_EQ(errorOf([&] { TableFile::open(path("x.dbf"), OpenMode::Exclusive); }), err::FileInUse);
    // Pack and zap replace rows that other opens may be using, so a shared open may not call them.
    EXPECT_EQ(errorOf([&] { a->pack(); }), err::ExclusiveRequired);
    EXPECT_EQ(errorOf([&] { a->zap(); }), err::ExclusiveRequired);
}

TEST_F(TableFileTest, SharedOpensAppendAfterEachOther)
{
    TableFile::create(path("sh.dbf"), {fd("A", 'C', 2), fd("M", 'M')})->close();
    auto a = TableFile::open(path("sh.dbf"), OpenMode::Shared);
    auto b = TableFile::open(path("sh.dbf"), OpenMode::Shared);
    a->appendBlank();
    a->setValue(0, Value::character("a1"));
    a->setValue(1, Value::character("memo of a"));
    a->commit();
    // The new row must go after the one already on disk, and its memo after the other memo.
    // Relying on the stale count of 0 would overwrite both.
    b->appendBlank(); // b has not seen a's row
    b->setValue(0, Value::character("b1"));
    b->setValue(1, Value::character("memo of b"));
    b->commit();
    EXPECT_EQ(b->recno(), 2u);
    // A shared open keeps the count it knows until refresh() reads it again.
    EXPECT_EQ(a->recordCount(), 1u);
    a->refresh();
    ASSERT_EQ(a->recordCount(), 2u);
    const char* want[][2] = {{"a1", "memo of a"}, {"b1", "memo of b"}};
    for (uint32_t n = 1; n <= 2; ++n) {
        a->go(n);
        EXPECT_EQ(a->value(0).text(), want[n - 1][0]);
        EXPECT_EQ(a->value(1).text(), want[n - 1][1]);
    }
    const std::string bytes = readBytes(path("sh.dbf"));
    EXPECT_EQ(le32At(bytes, 4), 2u);
    EXPECT_EQ(bytes.back(), 0x1A);
}

TEST_F(TableFileTest, ReadOnlyTablesRefuseWrites)
{
    TableFile::create(path("r.dbf"), {fd("A", 'C', 1)})->close();
    auto t = TableFile::open(path("r.dbf"), OpenMode::Shared, true);
    EXPECT_TRUE(t->readOnly());
    EXPECT_EQ(errorOf([&] { t->appendBlank(); }), err::ReadOnly);
}

TEST_F(TableFileTest, WriteFailureIsAnInputOutputError)
{
    // A file-size limit makes the disk refuse the writes, as a full disk would.
    const pid_t pid = fork();
    if (pid == 0) {
        // Exceeding the file-size limit normally kills the process with this signal. Ignored, it
        // makes the write fail instead, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        int e = 0;
        try {
            auto t = TableFile::create(path("full.dbf"), {fd("A", 'C', 100)});
            // The header takes 328 bytes and each record 101, so 16 rows fit into 2000 bytes and a
            // later write fails. The limit is set after the table exists and only in the child, so
            // the test process itself stays unrestricted.
            const rlimit lim{2000, 2000};
            setrlimit(RLIMIT_FSIZE, &lim);
            for (int i = 0; i < 100; ++i) {
                t->appendBlank();
                t->commit();
            }
        } catch (const RuntimeError& err) {
            e = err.number();
        }
        // An e still at 0, meaning that no write failed, also counts as a failure.
        _exit(e == err::IoFailure ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The table stays sound up to its last whole write.
    auto t = TableFile::open(path("full.dbf"));
    EXPECT_GT(t->recordCount(), 0u);
    EXPECT_LT(t->recordCount(), 100u);
}

TEST_F(TableFileTest, PackThatFailsHalfWayLeavesTheTableAsItWas)
{
    {
        auto t = TableFile::create(path("pf.dbf"), {fd("ID", 'I'), fd("NOTES", 'M')});
        for (int i = 1; i <= 60; ++i) {
            t->appendBlank();
            t->setValue(0, Value::integer(i));
            t->setValue(1, Value::character(std::string(100, char('A' + i % 26))));
            t->setDeleted(i % 2 == 0);
        }
    }
    // Taken after the scope above has closed the table, so these are the final bytes that the
    // failed pack must leave untouched.
    const std::string dbfBefore = readBytes(path("pf.dbf"));
    const std::string fptBefore = readBytes(path("pf.fpt"));
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        int e = 0;
        try {
            auto t = TableFile::open(path("pf.dbf"));
            // The 30 kept memos need two 64-byte blocks each, 3840 bytes on top of the header, so
            // the new memo file hits the limit. The new table, at 360 + 30 * 9 + 1 = 631 bytes,
            // would fit, so the failure comes from the memos.
            const rlimit lim{1500, 1500}; // the new memo file cannot get far
            setrlimit(RLIMIT_FSIZE, &lim);
            t->pack();
        } catch (const RuntimeError& err) {
            e = err.number();
        }
        _exit(e == err::IoFailure ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readBytes(path("pf.dbf")), dbfBefore);
    EXPECT_EQ(readBytes(path("pf.fpt")), fptBefore);
    EXPECT_FALSE(QFile::exists(dir.filePath("pf.dbf.packing")));
    EXPECT_FALSE(QFile::exists(dir.filePath("pf.fpt.packing")));
    auto t = TableFile::open(path("pf.dbf"));
    // All 60 rows are still there, the 30 deleted ones included.
    EXPECT_EQ(t->recordCount(), 60u);
}

TEST_F(TableFileTest, SignatureChangesWithEveryWrite)
{
    auto t = TableFile::create(path("s.dbf"), {fd("A", 'C', 4)});
    // Both marks are taken before the write: the signature need only differ afterwards, while the
    // change count must grow.
    const auto s0 = t->signature();
    const auto c0 = t->changeCount();
    t->appendBlank();
    t->commit();
    EXPECT_NE(t->signature(), s0);
    EXPECT_GT(t->changeCount(), c0);
    EXPECT_EQ(t->signature().recordCount, 1u);
}

TEST_F(TableFileTest, MemoFileFollowsTheTableName)
{
    struct Case {
        const char* table;
        const char* memo;
    };
    // The memo extension follows the case of the table's name. Where the table's extension is only
    // digits, the letters before it decide: ABCD1234 gives FPT and efgh5678 gives fpt.
    const Case cases[] = {{"lower.dbf", "lower.fpt"},
                          {"UPPER.DBF", "UPPER.FPT"},
                          {"ABCD1234.028", "ABCD1234.FPT"},
                          {"efgh5678.043", "efgh5678.fpt"}};
    for (const auto& c : cases) {
        auto t = TableFile::create(path(c.table), {fd("M", 'M')});
        EXPECT_EQ(t->memoPath(), path(c.memo));
    }
    // An existing memo file is found whatever the case of its extension.
    QFile::rename(dir.filePath("lower.fpt"), dir.filePath("lower.FpT"));
    EXPECT_EQ(TableFile::open(path("lower.dbf"))->memoPath(), path("lower.FpT"));
}

TEST_F(TableFileTest, TableBytesOpenInMemory)
{
    {
        auto t = TableFile::create(path("mem.dbf"), {fd("A", 'C', 3), fd("M", 'M')});
        t->appendBlank();
        t->setValue(1, Value::character("memo text"));
    }
    // Works on copies of the file contents, so the changes below never reach the files on disk.
    auto t = TableFile::openBytes(readBytes(path("mem.dbf")), readBytes(path("mem.fpt")));
    t->go(1);
    EXPECT_EQ(t->value(1).text(), "memo text");
    t->appendBlank();
    t->setValue(1, Value::character("more"));
    t->pack();
    // No row is deleted, so pack keeps both the row that was read and the one appended in memory.
    EXPECT_EQ(t->recordCount(), 2u);
    // A table with a memo field cannot be opened from its own bytes alone.
    EXPECT_EQ(errorOf([&] { TableFile::openBytes(readBytes(path("mem.dbf"))); }), err::MemoFileInvalid);
}

// Jumps keep the windows they read; a row written meanwhile is read back as
// written, and a table others may write is read again at every jump.
TEST_F(TableFileTest, RowsReadAgainAfterJumpsShowTheirLatestBytes)
{
    {
        auto t = TableFile::create(path("j.dbf"), {fd("A", 'C', 30)});
        for (int i = 1; i <= 5000; ++i) {
            t->appendBlank();
            t->setValue(0, Value::character("row " + std::to_string(i)));
        }
        t->close();
    }
    const auto pad = [](std::string s) {
        s.resize(30, ' ');
        return s;
    };
    // Far apart and out of order, so that successive jumps land in different parts of the 5000
    // rows.
    const std::vector<uint32_t> jumps = {1, 4000, 2500, 77, 4999, 1200, 3300};
    {
        auto t = TableFile::open(path("j.dbf"));
        // The later rounds return to rows already visited, where the answer may come from what an
        // earlier jump kept.
        for (int round = 0; round < 3; ++round)
            for (uint32_t n : jumps) {
                t->go(n);
                EXPECT_EQ(t->value(0).text(), pad("row " + std::to_string(n))) << n;
            }
        t->go(2500);
        // The change is not committed: leaving the row must preserve it, and coming back must not
        // show the older bytes. Row 2501 next to it must be unaffected.
        t->setValue(0, Value::character("changed"));
        for (uint32_t n : jumps)
            t->go(n);
        t->go(2500);
        EXPECT_EQ(t->value(0).text(), pad("changed"));
        t->go(2501);
        EXPECT_EQ(t->value(0).text(), pad("row 2501"));
    }

    // Shared: another program's write is seen at the next jump to the row.
    auto mine = TableFile::open(path("j.dbf"), OpenMode::Shared);
    auto other = TableFile::open(path("j.dbf"), OpenMode::Shared);
    mine->go(1);
    // Moves away so that the go(1) below is a real jump. Row 1 has then been read once before the
    // other open changes it, and no refresh() is called.
    mine->go(3000);
    other->go(1);
    other->setValue(0, Value::character("written elsewhere"));
    other->commit();
    mine->go(1);
    EXPECT_EQ(mine->value(0).text(), pad("written elsewhere"));
    // Both shared opens have to go first, because the open below is exclusive, as zap requires.
    mine.reset();
    other.reset();

    auto t = TableFile::open(path("j.dbf"));
    // Reads many rows before the zap, so that anything kept from them would be stale afterwards.
    // The new row 1 must show its own text and not the old "row 1".
    for (uint32_t n : jumps)
        t->go(n);
    t->zap();
    EXPECT_EQ(t->recordCount(), 0u);
    t->appendBlank();
    t->setValue(0, Value::character("after zap"));
    t->commit();
    t->go(1);
    EXPECT_EQ(t->value(0).text(), pad("after zap"));
}

} // namespace
