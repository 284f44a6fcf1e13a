// Six-character dates, leading zeros and the cursor over several tables'
// fields.
#include "comm/date_keys/small_conversions.h"
#include "comm/date_keys/union_cursor.h"
#include "runtime/value/date.h"
#include "support/comm_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Pins down two conversions, six-character dates to day numbers and leading zeros to trailing
// blanks, and the cursor built from the fields of several work areas. The conversion tests run
// tables of input and expected output in which 0 stands for a refused date. The cursor tests look
// at the work areas afterwards, because the returned area number alone does not show which fields
// were taken or whether the sources stayed open.
TEST_F(CommProgramTest, Date628ReadsYearFirstOrMonthFirst)
{
    struct Case {
        const char* text;
        bool monthFirst;
        int32_t expected;
    };
    // Two-digit years as start-up reads them in 2026: 06-99 are 2006-2099, 00-05 2100-2105.
    kw::rt::settings().centuryBase = 20;
    kw::rt::settings().rollover = 6;
    // The same text gives a date or 0 depending on the order: "122126" is 21 December 2026 month
    // first, but month 21 year first.
    const Case cases[] = {
        {"261221", false, kw::rt::julianFromYmd(2026, 12, 21)},
        {"122126", true, kw::rt::julianFromYmd(2026, 12, 21)},
        {"990101", false, kw::rt::julianFromYmd(2099, 1, 1)},
        {"050101", false, kw::rt::julianFromYmd(2105, 1, 1)},
        {"060229", false, 0}, // 2006 had no 29 February
        {"080229", false, kw::rt::julianFromYmd(2008, 2, 29)},
        {"261321", false, 0},
        {"122126", false, 0}, // month 21
        {"", false, 0},
        {"      ", true, 0},
        {"26-12-", false, 0},
        {"2612211", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kw::comm::date628(c.text, c.monthFirst), c.expected) << c.text << " " << c.monthFirst;
}

TEST_F(CommProgramTest, TolZeroKeepsTheLength)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // The text stops being trimmed at its first character other than zero: "0A0" becomes "A0 "
    // with the later zero kept, and " 012" is unchanged because it begins with a blank.
    const Case cases[] = {
        {"000120", "120   "}, {"0000", "    "}, {"ABC", "ABC"}, {"", ""}, {" 012", " 012"}, {"0A0", "A0 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kw::comm::tol_zero(c.text), c.expected) << c.text;
}

TEST_F(CommProgramTest, MakxcursorTakesEachFieldOnceAsItsFirstTableHasIt)
{
    makeTable(native("data/QEL/xxseason.dbf"),
              {field("SEA_ID", 'C', 4), field("N_ID", 'N', 6), field("SEANAME", 'C', 20)}, {});
    // Customers (8) first: their N_ID is the one kept.
    const int area = kw::comm::makxcursor("curboth", {8, 72});
    EXPECT_EQ(areas().selected(), area);
    EXPECT_TRUE(areas().used(8));
    EXPECT_TRUE(areas().used(72)) << "no source table was closed for the cursor";
    const kw::rt::TableFile& t = areas().at(area).table();
    const kw::rt::TableFile& customers = areas().at(8).table();
    // N_ID is in both tables, so the second one adds two of its three fields.
    ASSERT_EQ(t.fieldCount(), customers.fieldCount() + 2);
    for (int i = 0; i < customers.fieldCount(); ++i)
        EXPECT_EQ(t.fieldDef(i).name, customers.fieldDef(i).name);
    const kw::rt::FieldDef& key = t.fieldDef(t.fieldIndex("N_ID"));
    EXPECT_EQ(key.type, customers.fieldDef(customers.fieldIndex("N_ID")).type);
    EXPECT_EQ(key.width, customers.fieldDef(customers.fieldIndex("N_ID")).width);
    EXPECT_EQ(t.fieldDef(customers.fieldCount()).name, "SEA_ID");
    EXPECT_EQ(t.fieldDef(customers.fieldCount() + 1).name, "SEANAME");

    // Made again, it takes the same area.
    areas().select(8);
    EXPECT_EQ(kw::comm::makxcursor("curboth", {72}), area);
    // Three fields, not the earlier set, show that the old structure was replaced.
    EXPECT_EQ(areas().at(area).table().fieldCount(), 3);
    EXPECT_TRUE(areas().used(8));
}

TEST_F(CommProgramTest, MakxcursorErrors)
{
    EXPECT_EQ(errorOf([] { kw::comm::makxcursor("curx", {}); }), kw::rt::err::InvalidArgument);
    EXPECT_EQ(errorOf([] {
                  kw::comm::makxcursor("curx", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
              }),
              kw::rt::err::InvalidArgument);
    EXPECT_EQ(errorOf([] { kw::comm::makxcursor("", {8}); }), kw::rt::err::InvalidArgument);
    // A work area the dictionary has no table for.
    EXPECT_EQ(errorOf([] { kw::comm::makxcursor("curx", {8, 599}); }), kw::rt::err::FileNotFound);
    // Area 8 is valid, so this checks that failing on the second area leaves no half-made cursor
    // behind.
    EXPECT_EQ(areas().areaOf("curx"), 0);
}

} // namespace
} // namespace kw::test
