// Deleting the current customer: always asked, a warning first while
// orders of the customer remain, the customer list losing the current row
// and keeping one blank row when the last customer goes.
#include "orders/customers/cst_delete.h"
#include "orders/working_lines/working_lines_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// The customer list is a public array described by a row in the array table. The tests fill the
// array and the customer table side by side, delete the current customer and check both.
class CustomerDelete : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // Describes the list: the array's name, the variables for its current row and its number
        // of rows, and its three columns.
        appendRow(kw::core::kArrayArea, {{"A_ID", text("_TSTCST001")},
                                         {"ARR", text("xxcusts")},
                                         {"XX", text("m.xxcu")},
                                         {"NV", text("m.nocu")},
                                         {"NC", num(3)},
                                         {"WHERE", text(".F.")}});
        kw::rt::WorkArea& ven = area(kw::core::kVendorArea);
        // The vendor row points to that description by its A_ID, so the two texts have to agree.
        ven.replace("VARR_P08", text("_TSTCST001"));
        ven.flush();
    }
    // The customers, in the list in this order; the row of `current` is
    // the list's current row and the current customer.
    void customers(const std::vector<std::string>& ids, size_t current)
    {
        globals().dimension("xxcusts", static_cast<int>(ids.size()), 3, kw::rt::VarScope::Public);
        for (size_t i = 0; i < ids.size(); ++i) {
            const uint32_t n = appendRow(kw::core::kCustomerArea, {{"n_id", text(ids[i])}, {"nxname", text(ids[i])}});
            const int r = static_cast<int>(i + 1);
            globals().setElement("xxcusts", r, 1, text("Customer " + ids[i]));
            // Column 2 holds the record number in the customer table and column 3 the customer's
            // key; column 1 is the text shown.
            globals().setElement("xxcusts", r, 2, num(n));
            globals().setElement("xxcusts", r, 3, text(ids[i]));
            if (i == current)
                kw::core::setPublic("nrecno", num(n));
        }
        kw::core::setPublic("nocu", num(static_cast<double>(ids.size())));
        // The list counts its rows from 1, while `current` counts from 0.
        kw::core::setPublic("xxcu", num(static_cast<double>(current + 1)));
    }
    bool deleted(const std::string& id)
    {
        kw::rt::WorkArea& cst = area(kw::core::kCustomerArea);
        // Goes by record number, so that a row marked as deleted is looked at too.
        for (uint32_t n = 1; n <= cst.reccount(); ++n) {
            cst.go(n);
            // Compares just the beginning, because the field may be padded with blanks after the
            // key.
            if (cst.value("n_id").text().rfind(id, 0) == 0)
                return cst.deleted();
        }
        return false;
    }
    int whole(const char* name) { return static_cast<int>(kw::core::globalValue(name).number()); }
};

TEST_F(CustomerDelete, TheLastCustomerGoesAndTheListKeepsOneBlankRow)
{
    customers({"_DM100001"}, 0);
    ui_->expectBox(Ok);
    ui_->expectBox(Yes, "Delete this customer?");
    kw::orders::cst_delete();
    EXPECT_TRUE(deleted("_DM100001"));
    // The answer Yes is left in oc as 1; No leaves 2, as the last test checks.
    EXPECT_EQ(whole("oc"), 1);
    EXPECT_EQ(whole("nocu"), 0);
    const kw::rt::ArrayValue& a = globals().array("xxcusts");
    // The array keeps a row although nocu says 0, so the number of customers has to be taken from
    // nocu and not from the array.
    ASSERT_EQ(a.rows(), 1) << "one blank row, never an array without rows";
    EXPECT_EQ(a.at(1, 1).text(), " ");
    // Neither a customer nor an order is current any more; the old numbers would point at the
    // deleted customer and its order.
    EXPECT_EQ(whole("nrecno"), 0);
    EXPECT_EQ(whole("orecno"), 0);
}

TEST_F(CustomerDelete, TheCurrentRowLeavesTheListAndTheOthersStay)
{
    // The middle row is the current one, so the test shows that the rows behind it move up: the
    // third customer ends in row 2.
    customers({"_DM100001", "_DM100002", "_DM100003"}, 1);
    ui_->expectBox(Ok);
    ui_->expectBox(Yes, "Delete this customer?");
    kw::orders::cst_delete();
    EXPECT_TRUE(deleted("_DM100002"));
    EXPECT_FALSE(deleted("_DM100001"));
    const kw::rt::ArrayValue& a = globals().array("xxcusts");
    ASSERT_EQ(a.rows(), 2);
    EXPECT_EQ(a.at(1, 3).text(), "_DM100001");
    EXPECT_EQ(a.at(2, 3).text(), "_DM100003");
    EXPECT_EQ(whole("nocu"), 2);
}

TEST_F(CustomerDelete, ACustomerWithOrdersIsWarnedAboutAndNoKeepsIt)
{
    customers({"_DM100001", "_DM100002"}, 0);
    area(kHeaders).go(order);
    // Gives the demo order to the first customer, so the second one stays without orders for the
    // count at the end.
    area(kHeaders).replace("n_id", text("_DM100001"));
    area(kHeaders).flush();
    kw::core::setPublic("oc", num(2)); // whatever the caller left, the question is asked
    ui_->expectBox(Ok);
    // The warning comes before the question and does not replace it; the deletion is decided by
    // the answer that follows.
    ui_->expectBox(Ok, "still has orders");
    ui_->expectBox(No, "Delete this customer?");
    kw::orders::cst_delete();
    EXPECT_FALSE(deleted("_DM100001"));
    EXPECT_EQ(whole("oc"), 2);
    // After No the list still has both rows, just as the customer row is still unmarked.
    EXPECT_EQ(globals().array("xxcusts").rows(), 2);
    EXPECT_EQ(kw::orders::ordersOfCustomer("_DM100001"), 1);
    EXPECT_EQ(kw::orders::ordersOfCustomer("_DM100002"), 0);
}

} // namespace
} // namespace kw::test
