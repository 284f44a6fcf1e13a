// The list views the demo installation defines set up over its tables with
// no configuration fault: columns, fonts, checks, greyed rows and the sort.
#include "lists/listview_setup/colour_themes.h"
#include "lists/listview_setup/font_codes.h"
#include "lists/listview_setup/listview_ledger.h"
#include "runtime/value/date.h"
#include "tests/lists/listview_setup/listview_fixture.h"

namespace kw::test {
namespace {

using kw::lists::ole_listview;
using kw::rt::CellProperty;
using kw::rt::Value;

class DemoListViewTest : public ListViewTest {};

// No definition rows are written here, so every expected value comes from the CUSTOMERS definition
// in the demo data, applied to the three customers the fixture appends.
TEST_F(DemoListViewTest, CustomersListShowsAsDefined)
{
    ole_listview& lv = setUp("CUSTOMERS");
    EXPECT_EQ(columnNames(lv), (std::vector<std::string>{"CHECKBOX", "NAME", "NUMBER", "CITY", "STATE", "CHECKED",
                                                         "DISABLED", "PRIMARYKEY"}));
    EXPECT_EQ(lv.columnNamed("NAME")->header()->text(), "Customer");
    EXPECT_EQ(lv.columnNamed("NAME")->defaults()->logicalFontIndex(), kw::lists::fivechar_tofontindex("21111"));
    EXPECT_FALSE(lv.columnNamed("PRIMARYKEY")->isVisible());
    // The table holds Gamma, Alpha, Beta in that order, so this order can only come from the sort
    // on NAME.
    EXPECT_EQ(texts(lv, "NAME"), (std::vector<std::string>{"Alpha Ski", "Beta Outdoor", "Gamma Sport"}));
    EXPECT_EQ(lv.initialSortColumn(), "NAME");
    EXPECT_EQ(lv.columnNamed("NAME")->header()->pictureIndex(), ole_listview::kAscendingPicture);
    // Customers not yet sent start checked, by their keys.
    EXPECT_EQ(lv.checkedItems(), ole_listview::checkElement("_AB100002 ") + ole_listview::checkElement("_AB100003 "));
    // Column 1 is CHECKBOX. After the sort Alpha and Beta are rows 1 and 2, the two with n_notsent
    // true, and Gamma is row 3.
    EXPECT_TRUE(lv.isChecked(1, 1));
    EXPECT_TRUE(lv.isChecked(2, 1));
    EXPECT_FALSE(lv.isChecked(3, 1));
    EXPECT_FALSE(lv.picture(kw::rt::ListView::kCheckedPicture).isNull());
    // The inactive customer is greyed.
    EXPECT_EQ(lv.cellProperty(2, 2, CellProperty::ForeColor).number(), kw::lists::kDisabledText);
    // Alpha on row 1 is active and stays black, which shows that the grey follows the row and not
    // the column.
    EXPECT_EQ(lv.cellProperty(1, 2, CellProperty::ForeColor).number(), kw::lists::colourNumber(0, 0, 0));
    EXPECT_GE(lv.columnNamed("CITY")->width(), lv.widestCellWidth(lv.columnPosition("CITY")) + 15);
    EXPECT_TRUE(ui_->shown().empty());
}

// Fills in ListViewSetup itself, because setUp() of the fixture is tied to the customer table.
TEST_F(DemoListViewTest, OrdersToTagShowNewestFirstInTheirOwnTheme)
{
    // The days are chosen so that only newest first gives 10002, 10003, 10001 (days 9, 5, 3).
    // Sorting by number or by price, up or down, gives a different order.
    const struct {
        const char* id;
        const char* number;
        int day;
        double price;
    } orders[] = {{"_OR100001", "10001", 3, 120.5}, {"_OR100002", "10002", 9, 80}, {"_OR100003", "10003", 5, 999}};
    for (const auto& o : orders)
        appendRow(kw::core::kHeaderArea, {{"o_id", text(o.id)},
                                          {"oxnumber", text(o.number)},
                                          {"oxodate", Value::date(kw::rt::julianFromYmd(2025, 3, o.day))},
                                          {"o_price", Value::numeric(o.price, 2)}});
    kw::core::xxopen(kw::core::kHeaderArea);
    kw::lists::ListViewSetup s;
    s.list = "TAGORDERS";
    s.source = "hdr";
    s.vendor = "QEL";
    s.noFocus = true;
    ole_listview& lv = kw::lists::listview_setup(*target, s);
    EXPECT_EQ(columnNames(lv), (std::vector<std::string>{"CHECKBOX", "NUMBER", "DATE", "AMOUNT", "PRIMARYKEY"}));
    EXPECT_EQ(texts(lv, "NUMBER"), (std::vector<std::string>{"10002", "10003", "10001"}));
    EXPECT_EQ(lv.columnNamed("DATE")->header()->pictureIndex(), ole_listview::kDescendingPicture);
    // Column 2 is NUMBER. Rows 1 and 2 are both checked because the theme alternates its back
    // colours from row to row.
    EXPECT_EQ(lv.cellProperty(1, 2, CellProperty::BackColor).number(), kw::lists::colourNumber(246, 238, 218));
    EXPECT_EQ(lv.cellProperty(2, 2, CellProperty::BackColor).number(), kw::lists::colourNumber(255, 252, 240));
    EXPECT_TRUE(lv.checkedItems().empty());
    // A fault in the definition would show a message box, so an empty list of boxes means that
    // none was reported.
    EXPECT_TRUE(ui_->shown().empty());
}

} // namespace
} // namespace kw::test
