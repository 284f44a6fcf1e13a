// rowblank and array2cursor.
#include "lists/built/list_build.h"
#include "lists/built/list_cursor.h"
#include "lists/built/list_rows.h"
#include "support/lists_fixture.h"
#include "runtime/table/cursor.h"
#include "runtime/value/date.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// The SELECT text supplies the types: its five expressions, matched by NC 5, give row 1 a
// character, number, character, date and logical value, and rowblank must give the other row
// blanks of those same types.
TEST_F(ListsTest, RowBlankTakesTheTypesOfTheFirstRow)
{
    define({{"A_ID", text("_TROWS0001")},
            {"ARR", text("xxrows")},
            {"XX", text("m.xxro")},
            {"NV", text("m.noro")},
            {"NC", Value::numeric(5, 0)},
            {"WA", Value::numeric(kw::core::kCustomerArea, 0)},
            {"SELECT", text("nxname, RECNO(), n_id, DATE(2025, 12, 27), .T.")}});
    kw::lists::makearray("_TROWS0001");
    kw::rt::ArrayValue& a = globals().array("xxrows");
    a.at(1, 1) = text("Row one");
    // Row 2 is blanked before row 1 so the types are still read from the row the SELECT filled.
    // The given text lands in column 1.
    kw::lists::rowblank("second", 2);
    EXPECT_EQ(a.at(2, 1).text(), "second");
    EXPECT_EQ(a.at(2, 2).number(), 0);
    // A blank character column is one space here, not an empty text.
    EXPECT_EQ(a.at(2, 3).text(), " ");
    EXPECT_TRUE(a.at(2, 4).isDate());
    EXPECT_EQ(a.at(2, 4).julianDay(), kw::rt::blankValue('D').julianDay());
    EXPECT_FALSE(a.at(2, 5).logical());
    kw::lists::rowblank("first", 1);
    EXPECT_EQ(a.at(1, 1).text(), "first");
    EXPECT_EQ(a.at(1, 3).text().substr(0, 9), "_AB100002") << "row 1 keeps its other columns";
}

TEST_F(ListsTest, ArrayToCursor)
{
    // Zero columns makes a one-dimensional array, so its elements are set with column 0 and the
    // cursor gets the single field F1.
    globals().dimension("xxnames", 3, 0, kw::rt::VarScope::Public);
    globals().setElement("xxnames", 1, 0, text("a"));
    globals().setElement("xxnames", 2, 0, text("three"));
    globals().setElement("xxnames", 3, 0, Value::numeric(12.5, 1));
    // Selected beforehand so the check below can tell that array2cursor puts the selected area
    // back.
    areas().select(kw::core::kVendorArea);
    kw::lists::array2cursor("xxnames");
    const int wa = areas().areaOf("xxnames");
    EXPECT_EQ(wa, 1099);
    EXPECT_EQ(areas().selected(), kw::core::kVendorArea);
    const kw::rt::TableFile& t = areas().at(wa).table();
    ASSERT_EQ(t.fieldCount(), 1);
    EXPECT_EQ(t.fieldDef(0).name, "F1");
    // The width is that of the longest element as text: "a" is 1, "12.5" is 4 and "three" is 5.
    EXPECT_EQ(t.fieldDef(0).width, 5);
    EXPECT_EQ(cursorColumn(wa), (std::vector<std::string>{"a", "three", "12.5"}));

    // Again, with another table in 1099: the old cursor goes, the next place is taken.
    areas().close(wa);
    kw::rt::createCursor(areas(), 1099, "other", {field("X", 'C', 1)});
    globals().dimension("xxnames", 1, 2, kw::rt::VarScope::Public);
    // An empty text would need no width at all, yet the field must still be 1 wide.
    globals().setElement("xxnames", 1, 1, text(""));
    globals().setElement("xxnames", 1, 2, Value::logical(true));
    kw::lists::array2cursor("xxnames");
    EXPECT_EQ(areas().areaOf("xxnames"), 2099);
    EXPECT_EQ(areas().at(2099).table().fieldDef(0).width, 1);
    EXPECT_EQ(cursorColumn(2099, 2), (std::vector<std::string>{".T."}));
}

} // namespace
} // namespace kw::test
