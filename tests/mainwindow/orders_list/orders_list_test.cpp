// The orders list of the main window: its rows and columns from the list
// definition, sorting by header clicks, the saved layout, the right-click
// hook texts and menu, and making a row's order current.
#include "mainwindow/orders_list/lst_orders.h"
#include "mainwindow/orders_list/orders_area.h"
#include "mainwindow/orders_list/set_header_vars.h"
#include "support/mainwindow_fixture.h"
#include "runtime/ui/object_bridge.h"

#include <QLabel>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::ListViewEvent;
using kw::rt::ListViewEventKind;
using kw::rt::answer::Ok;
using namespace kw::mainwindow;

// Sets up four orders of which the main list shows two: _O1 and _O2. _O3 is already sent, and _O4
// belongs to a customer that does not exist. The numbers in the tests below follow from these
// rows.
class OrdersListTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        addCustomer("_C1", "Zebra Sports");
        addCustomer("_C2", "Alpine Outfitters");
        addOrder("_O1", "_C1", "DM1-10001", 10);
        addOrder("_O2", "_C2", "DM1-10002", 2);
        addOrder("_O3", "_C2", "DM1-10003", 99, false); // sent
        // addOrder returns the record number, which is needed to go back to the row and mark its
        // customer as missing.
        const uint32_t orphan = addOrder("_O4", "_C9", "DM1-10004", 5);
        kw::rt::WorkArea& hdr = kw::rt::workAreas().at(kw::core::kHeaderArea);
        hdr.go(orphan);
        hdr.replace("eof_cst", flag(true));
        hdr.flush();
    }
    // Makes the orders area without a main window, so the list's onInit has to be called by hand.
    // The size is set first, and the geometry expected in the first test follows from it.
    std::unique_ptr<cnt_exist_orders> makeArea()
    {
        auto area = std::make_unique<cnt_exist_orders>();
        area->resize(600, 300);
        area->list()->onInit();
        return area;
    }
    static std::vector<std::string> column(lst_orders& l, int c)
    {
        std::vector<std::string> out;
        // Rows count from 1, and the cell texts are trimmed so that padding does not matter in the
        // comparisons.
        for (int r = 1; r <= l.rowCount(); ++r)
            out.push_back(kw::core::trimmed(l.cellText(r, c)));
        return out;
    }
    // Row and column default to 0, which stands for no row and no column because both count from
    // 1.
    static ListViewEvent event(ListViewEventKind kind, int row = 0, int column = 0)
    {
        ListViewEvent e;
        e.kind = kind;
        e.row = row;
        e.column = column;
        return e;
    }
    // A list definition of the test's own over the order headers.
    static void defineList(const std::string& id, const std::string& select, int columns, const std::string& prompt,
                           const std::string& widths)
    {
        appendRow(kw::core::kArrayArea, {{"a_id", text(id)},
                                         {"arr", text("xxtestlist")},
                                         {"xx", text("m.xxtl")},
                                         {"nv", text("m.notl")},
                                         {"nc", number(columns)},
                                         {"wa", number(9)},
                                         {"select", text(select)},
                                         {"nomess", text("No rows")},
                                         {"arr_prompt", text(prompt)},
                                         {"col_width", text(widths)}});
    }
};

TEST_F(OrdersListTest, ShowsTheOpenOrdersOfExistingCustomers)
{
    auto area = makeArea();
    lst_orders& l = *area->list();
    EXPECT_EQ(l.objectName(), "LstOrders");
    EXPECT_EQ(l.carrayid(), "_20V0N789K");
    EXPECT_FALSE(l.arrayIsEmpty());
    ASSERT_EQ(l.columnCount(), 5);
    // A column's name is its number in the definition followed by its heading. The number stays
    // with the column when it is moved, which makes the name fit for finding it again.
    EXPECT_EQ(l.column(1)->name(), "1Customer");
    EXPECT_EQ(l.column(3)->name(), "3Order Date");
    EXPECT_EQ(l.column(1)->width(), 155);
    EXPECT_EQ(l.column(5)->dataType(), kw::rt::ColumnDataType::Number);
    // Sorted by customer: Alpine comes first although its order was added second.
    EXPECT_EQ(column(l, 1), (std::vector<std::string>{"Alpine Outfitters", "Zebra Sports"}));
    EXPECT_EQ(column(l, 2), (std::vector<std::string>{"DM1-10002", "DM1-10001"}));
    // The last column of the array holds the order's id behind the columns on view. Row 2 is Zebra
    // Sports, so it gives _O1.
    EXPECT_EQ(l.arrayText(2, l.arrayColumns()), "_O1");
    // The filter value lives only while the list is built.
    EXPECT_FALSE(program().globals.exists("gcOrderWhere"));
    // The caption strip shows its caption; the count stays hidden.
    area->Refresh();
    // isVisible() is true only in a widget that is shown, so without this line the caption check
    // would fail.
    area->show();
    EXPECT_TRUE(area->captionStrip()->caption()->isVisible());
    EXPECT_FALSE(area->captionStrip()->count()->isVisible());
    // From the area of 600 by 300: one pixel is kept at either side, which leaves 598, and 34 for
    // the caption with one below, which leaves 265.
    EXPECT_EQ(l.geometry(), QRect(1, 34, 598, 265));
}

TEST_F(OrdersListTest, HeaderClicksSortUpDownUpAndAResizeSpendsOneClick)
{
    auto area = makeArea();
    lst_orders& l = *area->list();
    // Click positions count from the left edge of the header, so half of column 2 is added to the
    // whole width of column 1. This keeps the click well away from both dividers.
    const int middle = l.column(1)->width() + l.column(2)->width() / 2; // inside column 2
    EXPECT_EQ(l.headerClick(2, middle), HeaderSort::Ascending);
    EXPECT_EQ(column(l, 2), (std::vector<std::string>{"DM1-10001", "DM1-10002"}));
    // Picture 1 marks an ascending column and picture 2 a descending one.
    EXPECT_EQ(l.column(2)->header()->pictureIndex(), 1);
    EXPECT_EQ(l.headerClick(2, middle), HeaderSort::Descending);
    EXPECT_EQ(column(l, 2), (std::vector<std::string>{"DM1-10002", "DM1-10001"}));
    EXPECT_EQ(l.column(2)->header()->pictureIndex(), 2);
    // Only the sorted column carries a picture; the header of column 1 stays plain text.
    EXPECT_EQ(l.column(1)->header()->contentType(), kw::rt::kContentText);
    EXPECT_EQ(l.headerClick(2, middle), HeaderSort::Ascending);

    for (ListViewEventKind k :
         {ListViewEventKind::ColumnResize, ListViewEventKind::ColumnMoveBegin, ListViewEventKind::HeaderLDoubleClick}) {
        emit l.eventRaised(event(k, 0, 2));
        // The event uses up this click without touching the sort state, so the next click goes on
        // from ascending to descending.
        EXPECT_EQ(l.headerClick(2, middle), HeaderSort::None);
        EXPECT_EQ(l.headerClick(2, middle), HeaderSort::Descending);
        // Turns the column back to ascending, so that each event kind starts from the same state.
        l.headerClick(2, middle);
    }
    // Within 4 of a divider, or on no column, nothing sorts.
    EXPECT_EQ(l.headerClick(2, l.column(1)->width() + 3), HeaderSort::None);
    EXPECT_EQ(l.headerClick(2, l.column(1)->width() + l.column(2)->width() - 2), HeaderSort::None);
    EXPECT_EQ(l.headerClick(0, 5), HeaderSort::None);
    // Widths 100 and 50 put the dividers at 100 and 150. 104 and 146 are 4 away and count as near;
    // 105 is 5 away from the first and does not.
    EXPECT_TRUE(nearDivider({100, 50}, 104));
    EXPECT_FALSE(nearDivider({100, 50}, 105));
    EXPECT_TRUE(nearDivider({100, 50}, 146));
}

TEST_F(OrdersListTest, LayoutComesBackAndASavedColumnThatIsGoneIsPassedOver)
{
    {
        auto area = makeArea();
        lst_orders& l = *area->list();
        // Moving the date to the first place pushes the customer to the second, which the next
        // block checks after the layout is read back.
        l.columnNamed("3Order Date")->setIndex(1);
        l.columnNamed("2Order")->setWidth(123);
        l.saveLayout();
    }
    {
        auto area = makeArea();
        lst_orders& l = *area->list();
        EXPECT_EQ(l.column(1)->name(), "3Order Date");
        EXPECT_EQ(l.columnNamed("2Order")->width(), 123);
        EXPECT_EQ(l.column(2)->name(), "1Customer");
    }
    // A layout of another version of the list.
    kw::core::xxopen(kw::core::kOrdersListLayoutArea);
    kw::rt::WorkArea& slv = kw::rt::workAreas().at(kw::core::kOrdersListLayoutArea);
    slv.goTop();
    // The first saved name matches no column, and the width saved for the second is not a number.
    slv.replace("col_order", text("9Gone,1Customer"));
    slv.replace("col_width", text("40,x"));
    slv.flush();
    // The changed row is flushed and its table closed before a new list reads the layout.
    kw::rt::workAreas().close(kw::core::kOrdersListLayoutArea);
    auto area = makeArea();
    lst_orders& l = *area->list();
    ASSERT_EQ(l.columnCount(), 5);
    // The customer takes the second place it has in the saved order although the name before it is
    // gone. Its width falls back to 155 from the definition, and no column is lost.
    EXPECT_EQ(l.column(2)->name(), "1Customer");
    EXPECT_EQ(l.column(2)->width(), 155);
    EXPECT_EQ(l.rowCount(), 2);
}

TEST_F(OrdersListTest, AnEmptyWidthListGivesOneColumnAndNumbersSortAsNumbers)
{
    // Asks for two columns but gives one heading and no widths. One column of width 55 is the
    // result.
    defineList("_TESTLST01", "oxnumber, o_price", 2, "Amount", "");
    ole_outlookbblistview l;
    // The id selects the list definition, so it has to be set before build.
    l.setCarrayid("_TESTLST01");
    l.build();
    ASSERT_EQ(l.columnCount(), 1);
    EXPECT_EQ(l.column(1)->width(), 55);
    EXPECT_EQ(l.column(1)->name(), "1Amount");
    EXPECT_EQ(l.column(1)->dataType(), kw::rt::ColumnDataType::Number);
    EXPECT_EQ(l.headerClick(1, 20), HeaderSort::Ascending);
    std::vector<std::string> amounts;
    for (int r = 1; r <= l.rowCount(); ++r)
        amounts.push_back(kw::core::trimmed(l.cellText(r, 1)));
    // Compared as text, 10.00 would come before 2.00. All four orders appear because this
    // definition has no filter for sent orders or missing customers.
    EXPECT_EQ(amounts, (std::vector<std::string>{"2.00", "5.00", "10.00", "99.00"}));
}

TEST_F(OrdersListTest, RightClickRunsTheHookTextsOrTheMenu)
{
    auto area = makeArea();
    lst_orders& l = *area->list();
    std::vector<std::string> calls;
    kw::core::addProcedure("setheadervars", [&](kw::rt::ProcedureCall& c) {
        calls.push_back("setheadervars " + shown(c.arg(0)));
        return Value::logical(true);
    });
    kw::core::addProcedure("lin_edit", [&](kw::rt::ProcedureCall&) {
        calls.push_back("lin_edit");
        return Value::logical(true);
    });
    // The menu: "Go To Line Items" is the second entry, each followed by a line.
    ui_->expectMenu(3, "Line Items");
    emit l.eventRaised(event(ListViewEventKind::ItemRClick, 2, 1));
    // The order of the clicked row is made current first, since the line-entry command works on
    // the current order.
    EXPECT_EQ(calls, (std::vector<std::string>{"setheadervars 2", "lin_edit"}));
    EXPECT_EQ(lst_orders::menuPrompts().size(), 7u);

    // A right click on no row does nothing.
    emit l.eventRaised(event(ListViewEventKind::ItemRClick, 0, 1));

    // Hook texts: before, in place of the menu, after.
    set("seen", text(""));
    // The hook text receives the clicked row as its first parameter and adds it after the B, so
    // the result also proves which row was passed.
    kw::rt::addObjectProperty(&l, "_OnItemRClick_Before",
                              text("LPARAMETERS r, c, t, p\r\nm.seen = m.seen + 'B' + TRANSFORM(r)"));
    kw::rt::addObjectProperty(&l, "_OnItemRClick", text("m.seen = m.seen + 'R'"));
    kw::rt::addObjectProperty(&l, "_OnItemRClick_After", text("LPARAMETERS r, c, t, p\r\nm.seen = m.seen + 'A'"));
    emit l.eventRaised(event(ListViewEventKind::ItemRClick, 1, 1));
    // B1 comes from the first hook, R from the one that replaces the menu and A from the last. No
    // menu is expected for this click.
    EXPECT_EQ(kw::core::globalText("seen"), "B1RA");

    // A hook text that fails is told once and the others still run.
    kw::rt::setObjectProperty(&l, "_OnItemRClick", text("m.seen = m.nosuch"));
    ui_->expectBox(Ok, "NOSUCH");
    emit l.eventRaised(event(ListViewEventKind::ItemRClick, 1, 1));
    // The second click adds B1 and A to the earlier B1RA; the R is missing because that text
    // failed before it could assign.
    EXPECT_EQ(kw::core::globalText("seen"), "B1RAB1A");

    // A double click only makes the order current.
    calls.clear();
    emit l.eventRaised(event(ListViewEventKind::ItemLDoubleClick, 1, 2));
    EXPECT_EQ(calls, (std::vector<std::string>{"setheadervars 1"}));
}

TEST_F(OrdersListTest, CommandsDoNothingOnAnEmptyListOrWhenTheOrderIsNotMadeCurrent)
{
    int made = 0;
    // The procedure below holds this by reference, so the test can change its answer between the
    // calls.
    bool answer = false;
    kw::core::addProcedure("setheadervars", [&](kw::rt::ProcedureCall&) {
        ++made;
        return Value::logical(answer);
    });
    std::vector<std::string> cloned;
    kw::core::addProcedure("orderget", [&](kw::rt::ProcedureCall& c) {
        cloned.push_back(shown(c.arg(0)));
        return Value::logical(true);
    });
    auto area = makeArea();
    lst_orders& l = *area->list();
    l._cloneorder(1, 1, true, false);
    // The clone is not made when setheadervars answers false, as it would otherwise copy whichever
    // order was current before.
    EXPECT_TRUE(cloned.empty());
    answer = true;
    l._cloneorder(1, 1, true, false);
    EXPECT_EQ(cloned, (std::vector<std::string>{"3"}));
    // Only the flag is changed and the rows are still there, so the command must go by the flag.
    l.setArrayIsEmpty(true);
    l._cloneorder(1, 1, true, false);
    // The first two calls reached setheadervars; the third stopped before it.
    EXPECT_EQ(made, 2);
}

TEST_F(OrdersListTest, SetHeaderVarsMakesTheOrderAndItsCustomerCurrent)
{
    kw::core::public123(kw::core::kCustomerArea, 1, false);
    kw::core::public123(kw::core::kHeaderArea, 1, false);
    // The order is found by its id here, whereas SetHeaderVars at the end takes a row of the list.
    EXPECT_TRUE(makeOrderCurrent("_O2"));
    // _O2 and its customer _C2 are each the second row of their table, so both record numbers are
    // 2.
    EXPECT_EQ(shown(kw::core::globalValue("orecno")), "2");
    EXPECT_EQ(shown(kw::core::globalValue("nrecno")), "2");
    // The order's customer is the active one now.
    EXPECT_EQ(kw::core::globalText("an_id"), kw::core::globalText("n_id"));
    EXPECT_EQ(kw::core::trimmed(kw::core::globalText("oxnumber")), "DM1-10002");
    EXPECT_FALSE(makeOrderCurrent("_NOSUCH"));
    // An unknown id is refused without disturbing the order that was current.
    EXPECT_EQ(shown(kw::core::globalValue("orecno")), "2");
    EXPECT_FALSE(SetHeaderVars(number(1))); // no main window holds a list
}

} // namespace
} // namespace kw::test
