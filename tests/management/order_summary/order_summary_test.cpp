// The summary of orders: each order counted once into the first of the nine
// categories it meets, the count boxes, the messages and the start-up
// preference.
#include "management/order_summary/order_counts.h"
#include "management/order_lists/order_list_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kw::test {
namespace {

using kw::rt::Value;

// Builds an order file whose rows each meet a known category, then checks the tally and the
// summary screen shown from it. SetUp writes the orders through the fixture's order() and sets
// their flags; countOrders() is then called directly, while the screen tests run xxosrxxx with a
// hook registered beforehand, which works the form while it is open. The preference prfosr_das is
// shared state: SetUp turns it on, the screen turns it off, and a reload from storage shows
// whether the change was kept.
class OrderSummary : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        // Removes the orders the base fixture brought in, so the expected counts come from the
        // table below alone.
        area(9).zap();
        // Customers _DM100001-_DM100004 exist; _DM1GONE00 does not.
        const struct {
            const char* customer;
            bool open, model, conflict, outbox, archive;
            int units;
        } orders[] = {
            {"_DM1GONE00", true, false, true, false, false, 0},  // orphaned open, not a conflict
            {"_DM1GONE00", false, false, false, true, false, 5}, // orphaned closed
            {"_DM100001", true, true, false, false, false, 0},   // model, not zero units
            {"_DM100001", true, false, true, false, false, 4},   // conflict
            {"_DM100002", true, false, false, false, false, 0},  // zero units
            {"_DM100002", true, false, false, false, false, 8},  // open customer order
            {"_DM100003", true, false, false, false, false, 2},  // open customer order
            {"_DM100003", false, false, false, true, true, 6},   // in the outbox, also archived
            {"_DM100004", false, false, false, false, true, 6},  // sent
            {"_DM100004", false, false, false, false, false, 6}, // missing
        };
        int n = 0;
        for (const auto& o : orders) {
            // The suffix n keeps the rows distinct: ids run from _DM1000B0 to _DM1000B9 and
            // numbers from 20001 to 20010. The returned record number is where the flags are then
            // written.
            const uint32_t r = order("_DM1000B" + std::to_string(n), o.customer, std::to_string(20001 + n), 0);
            ++n;
            kw::rt::WorkArea& hdr = area(9);
            hdr.go(r);
            hdr.replace("o_notsent", Value::logical(o.open));
            hdr.replace("o_model", Value::logical(o.model));
            hdr.replace("o_qtyxavl", Value::logical(o.conflict));
            hdr.replace("o_outbox", Value::logical(o.outbox));
            hdr.replace("o_archive", Value::logical(o.archive));
            hdr.replace("o_nounits", Value::numeric(o.units, 0));
            hdr.flush();
        }
        // A deleted order counts nowhere.
        order("_DM1000BX", "_DM100001", "29999", 0);
        // Acts on the current record, so it relies on order() leaving the row it just added
        // current.
        area(9).setDeleted(true);
        area(9).flush();
        globals().setPublic("prfosr_das", Value::logical(true));
    }
};

TEST_F(OrderSummary, EachOrderCountsInTheFirstCategoryItMeets)
{
    // The nine expected counts add up to 10, the number of rows in the table. An order counted
    // twice, or the deleted eleventh one counted at all, would break a figure here.
    const std::array<int, 9> counts = kw::management::countOrders();
    // orph_open, orph_clos, open_modl, open_conf, open_zero, open_cust,
    // clos_obox, clos_sent, clos_miss
    EXPECT_EQ(counts, (std::array<int, 9>{1, 1, 1, 1, 1, 2, 1, 1, 1}));
}

TEST_F(OrderSummary, TheScreenShowsTheCountsAndExplainsEachCategory)
{
    // The hook has to be registered before callProcedure, because the form is worked from inside
    // that call.
    hook.expect("xxosrxxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(f.findChild<QLineEdit*>("txtOpenCust")->text(), "2");
        EXPECT_EQ(f.findChild<QLineEdit*>("txtClosMiss")->text(), "1");
        EXPECT_EQ(whole("open_cust"), 2);
        EXPECT_EQ(whole("orph_open"), 1);
        EXPECT_NE(f.findChild<QPlainTextEdit*>("edtMsgText")->toPlainText().indexOf("counted once"), -1)
            << "the general explanation on activation";
        kw::rt::clickButton(&f, "cmdClosMiss");
        EXPECT_EQ(f.findChild<QLineEdit*>("txtMsgTitle")->text(), "Missing");
        EXPECT_EQ(kw::core::globalText("msg_title"), "Missing");

        // Unticking the box is kept at once.
        auto* box = f.findChild<QCheckBox*>("chkDisplaySummary");
        EXPECT_TRUE(box->isChecked());
        // The click lands 6 pixels from the left edge at half height, on the tick mark's side and
        // not in the middle of a possibly wide control.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_FALSE(globals().get("prfosr_das").logical());
        kw::rt::clickButton(&f, "cmdContinue");
    });
    kw::core::callProcedure("xxosrxxx");
    // Memory is set back to true on purpose. Reloading the prf* group then has to bring false
    // back, which can only come from the stored copy the tick box wrote.
    globals().assign("prfosr_das", Value::logical(true));
    kw::core::callProcedure("makememvar", {Value::logical(true), text("prf*"), Value::logical(true)});
    EXPECT_FALSE(globals().get("prfosr_das").logical());
}

TEST_F(OrderSummary, NoOrdersLeaveEveryCountBlank)
{
    // SetUp has already filled the file, so it is emptied again. A count of zero shows as an empty
    // box, not as "0", and the category buttons still explain themselves.
    area(9).zap();
    hook.expect("xxosrxxx", [&](kw::rt::Form& f) {
        activate(f);
        for (const char* box : {"txtOrphOpen", "txtOpenCust", "txtClosSent"})
            EXPECT_EQ(f.findChild<QLineEdit*>(box)->text(), "") << box;
        kw::rt::clickButton(&f, "cmdOpenConf");
        EXPECT_EQ(kw::core::globalText("msg_title"), "Conflicts");
        kw::rt::clickButton(&f, "cmdContinue");
    });
    kw::core::callProcedure("xxosrxxx");
}

} // namespace
} // namespace kw::test
