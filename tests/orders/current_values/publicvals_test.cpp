// The current customer and order values: loaded from their rows or blank,
// the customer's key kept for a blank order, the order's key kept from the
// drop-ship row, the drop-ship table past its end for an order without one,
// and the edition's programs and hooks around them.
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "core/vendor_setup/vendor_setup_fixture.h"
#include "orders/current_values/publicvals.h"

namespace kw::test {
namespace {

using kw::rt::Value;

std::string trimmed(std::string s)
{
    // For a text of blanks find_last_not_of gives npos, and npos + 1 is 0, so everything is erased
    // and the result is empty.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The hooks and programs are replaced by doubles that note their calls in one shared list, so a
// test can check which of them ran, in what order and with which argument.
class Publicvals : public VendorSetupTest {
protected:
    void SetUp() override
    {
        VendorSetupTest::SetUp();
        // The vendor is set up before rows are added or doubles registered, since both belong to
        // its tables and programs.
        kw::core::ven_setup();
        // A row in front of the one used by the tests: a load that took the first row instead of
        // the one in nrecno would show the name First.
        appendRow(kw::core::kCustomerArea, {{"n_id", text("_DM100001")}, {"nxname", text("First")}});
        customer = appendRow(kw::core::kCustomerArea,
                             {{"n_id", text("_DM100002")}, {"nxname", text("Second")}, {"nxcurcode", text("CAD")}});
        // The price of 120 comes back in the test as the argument of ivdiscount; the other order
        // has no price and gives 0.
        withDropShip = appendRow(kw::core::kHeaderArea, {{"o_id", text("_DM100011")},
                                                         {"n_id", text("_DM100002")},
                                                         {"oxnumber", text("DM1-10001")},
                                                         {"o_price", Value::numeric(120, 2)},
                                                         {"oxprepnts", text("fold in tissue")}});
        withoutDropShip =
            appendRow(kw::core::kHeaderArea,
                      {{"o_id", text("_DM100012")}, {"n_id", text("_DM100002")}, {"oxnumber", text("DM1-10002")}});
        // Joined to the order by o_id. The second order gets no such row on purpose.
        appendRow(kw::core::kDropShipArea, {{"o_id", text("_DM100011")}, {"odname", text("Warehouse")}});
        // Notes whether the hook was passed an argument, which happens when no customer is current
        // and the values are blank.
        kw::core::programRuntime().registry.addToLibrary("xx_QEL", "public_cst", [this](kw::rt::ProcedureCall& c) {
            ran.push_back(c.passed() ? "public_cst blank" : "public_cst");
            return Value::logical(true);
        });
        // The hook is also listed in the vendor library table; the row has to be there before
        // makearray is called for the hook list.
        appendRow(kw::core::kVendorLibraryArea, {{"vl_name", text("PUBLIC_CST")}});
        kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
        // Sets a value as well as noting the call, so the test can see that the edition's default
        // for a new order outlasts the blanking.
        kw::core::addProgram("xxciaQEL", [this](kw::rt::ProcedureCall&) {
            ran.push_back("xxciaQEL");
            kw::core::setPublic("oxpcode", text("B"));
            return Value::logical(true);
        });
        kw::core::addProgram("xxcurQEL", [this](kw::rt::ProcedureCall& c) {
            // Trimmed because without a customer the currency is blank, and the note would end in
            // a space.
            ran.push_back(trimmed("xxcurQEL " + c.arg(0).text()));
            return Value::logical(true);
        });
        kw::core::addProcedure("ivdiscount", [this](kw::rt::ProcedureCall& c) {
            ran.push_back("ivdiscount " + std::to_string(static_cast<int>(c.arg(0).number())));
            return Value::logical(true);
        });
    }
    // Stands in for the program's choice of customer and order; a record number of 0 means none is
    // current.
    void current(uint32_t customerRow, uint32_t orderRow)
    {
        kw::core::setPublic("nrecno", Value::numeric(customerRow, 0));
        kw::core::setPublic("orecno", Value::numeric(orderRow, 0));
    }
    std::string value(const char* name) { return trimmed(kw::core::globalText(name)); }

    uint32_t customer = 0, withDropShip = 0, withoutDropShip = 0;
};

TEST_F(Publicvals, TheValuesFollowTheRecordNumbers)
{
    // Opens the drop-ship table for this test; with the area closed its values would be left
    // alone, as a later test shows.
    area(kw::core::kDropShipArea);
    const struct {
        const char* name;
        bool customer;
        int order;          // 0 none, 1 with its drop-ship row, 2 without
        const char* values; // nxname|n_id|o_id|oxnumber|odname
        bool dropShipAtEnd;
        std::vector<std::string> ran;
    } cases[] = {
        {"no customer, no order", false, 0, "||||", true, {"public_cst blank", "xxciaQEL", "xxcurQEL"}},
        {"a customer, no order", true, 0, "Second|_DM100002|||", true, {"public_cst", "xxciaQEL", "xxcurQEL CAD"}},
        {"an order with its drop-ship row",
         true,
         1,
         "Second|_DM100002|_DM100011|DM1-10001|Warehouse",
         false,
         {"public_cst", "ivdiscount 120", "xxcurQEL CAD"}},
        {"an order without a drop-ship row",
         true,
         2,
         "Second|_DM100002|_DM100012|DM1-10002|",
         true,
         {"public_cst", "ivdiscount 0", "xxcurQEL CAD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        // A value from an earlier order, which has to disappear when the current one has no
        // drop-ship row.
        kw::core::setPublic("odname", text("from before"));
        current(c.customer ? customer : 0, c.order == 0 ? 0 : c.order == 1 ? withDropShip : withoutDropShip);
        // The argument 0 loads all the tables; 8 takes just the customer and 9 the order with its
        // drop-ship row.
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
        // With a customer but no order, n_id still reads _DM100002, because the key of the current
        // customer survives the blanking of the order's values.
        EXPECT_EQ(value("nxname") + "|" + value("n_id") + "|" + value("o_id") + "|" + value("oxnumber") + "|" +
                      value("odname"),
                  c.values);
        // The order of the calls counts: the customer hook first, then the edition's defaults for
        // a blank order or the discount for a loaded one, and the currency program last.
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kDropShipArea) << "the last table read";
        // Past the end means that no drop-ship row belongs to the order, so code reading the table
        // directly does not meet another order's row.
        EXPECT_EQ(areas().at(kw::core::kDropShipArea).eof(), c.dropShipAtEnd);
        if (!c.order) {
            EXPECT_EQ(value("oxpcode"), "B") << "the edition's defaults of a new order";
        }
    }
    // Memo fields are among the values.
    current(customer, withDropShip);
    kw::orders::publicvals(9);
    EXPECT_EQ(value("oxprepnts"), "fold in tissue");
}

// One value of each table is edited by hand. Loading one table has to restore its own value and
// leave the edit in the other.
TEST_F(Publicvals, EachTableChangesOnlyItsOwnValues)
{
    current(customer, withDropShip);
    kw::orders::publicvals(0);
    // Forgets the calls of the full load, so that the list holds just those of the customer load.
    ran.clear();
    kw::core::setPublic("nxname", text("edited"));
    kw::core::setPublic("oxnumber", text("edited"));
    kw::orders::publicvals(8);
    EXPECT_EQ(value("nxname"), "Second");
    EXPECT_EQ(value("oxnumber"), "edited") << "an order value stays";
    EXPECT_EQ(ran, (std::vector<std::string>{"public_cst", "xxcurQEL CAD"})) << "xxcur also for the customer";
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kCustomerArea);

    kw::core::setPublic("nxname", text("edited"));
    kw::orders::publicvals(9);
    EXPECT_EQ(value("oxnumber"), "DM1-10001");
    EXPECT_EQ(value("nxname"), "edited") << "a customer value stays";
}

TEST_F(Publicvals, AnEditionWithoutDropShipTableLeavesItsValues)
{
    // An area that is closed and an area that holds the table under a different alias are treated
    // alike: the drop-ship values are not touched, not even blanked, and the header table stays
    // selected.
    for (bool otherAlias : {false, true}) {
        SCOPED_TRACE(otherAlias ? "13 under another alias" : "13 closed");
        // Closed on each pass, so that the second can open the area under its other alias.
        kw::rt::workAreas().close(kw::core::kDropShipArea);
        if (otherAlias)
            areas().open(kw::core::kDropShipArea, native("data/QEL/xxdropsh.dbf"), "shipto");
        kw::core::setPublic("odname", text("kept"));
        current(customer, withoutDropShip);
        kw::orders::publicvals(9);
        EXPECT_EQ(value("odname"), "kept");
        EXPECT_EQ(value("o_id"), "_DM100012");
        EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kHeaderArea);
    }
}

// The counterpart of the blank order with a customer: here nrecno is 0 too, so there is no key to
// keep and n_id is blanked with the order.
TEST_F(Publicvals, ABlankOrderKeepsNoKeyWithoutACustomer)
{
    current(customer, withDropShip);
    kw::orders::publicvals(0);
    current(0, 0);
    // Asks for the order alone, so the customer's name from the first load remains although no
    // customer is current any more.
    kw::orders::publicvals(9);
    EXPECT_EQ(value("n_id"), "") << "no customer is current";
    EXPECT_EQ(value("nxname"), "Second") << "only the order was asked for";
}

TEST_F(Publicvals, ARecordNumberThatNoLongerPointsAtARowIsDropped)
{
    // A received update packed the tables under the current customer and order.
    const struct {
        const char* name;
        // A 0 means that the valid row is used. 99 lies past the end of both tables, which hold
        // two rows each.
        uint32_t customerRow, orderRow;
        bool deleteOrder;
        // One message for each record number that is dropped: two when both are past the end, one
        // when just the order is deleted.
        int boxes;
    } cases[] = {{"both past the end", 99, 99, false, 2}, {"a deleted order", 0, 0, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.deleteOrder) {
            kw::rt::WorkArea& hdr = area(kw::core::kHeaderArea);
            hdr.go(withoutDropShip);
            // Marks the row as deleted without removing it, so its number is still within the
            // table and the mark alone has to give it away.
            hdr.setDeleted(true);
            hdr.flush();
        }
        current(c.customerRow ? c.customerRow : customer, c.orderRow ? c.orderRow : withoutDropShip);
        // The messages must be announced before the call that shows them.
        for (int i = 0; i < c.boxes; ++i)
            ui_->expectBox(1, "no longer in its table");
        kw::orders::publicvals(0);
        EXPECT_EQ(kw::core::globalValue("orecno").number(), 0);
        EXPECT_EQ(value("o_id"), "") << "the order's values are blank";
        EXPECT_EQ(value("oxnumber"), "");
        // A dropped number is set to 0, so later code does not meet it again; the customer that
        // still has its row keeps its number.
        EXPECT_EQ(kw::core::globalValue("nrecno").number(), c.customerRow ? 0 : customer);
    }
}

} // namespace
} // namespace kw::test
