// Opening an existing order through the tagger (views, pick, cancel) and
// reassigning tagged orders with ord_resign, located by key while other
// commands change the headers.
#include "core/tables/work_area_numbers.h"
#include "management/existing_orders/existing_orders.h"
#include "management/order_lists/order_list_fixture.h"
#include "management/reassign/ord_resign.h"

#include <algorithm>
#include <functional>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs existing_orders and ord_resign from start to finish with the list screen replaced by a
// scripted tagger_xxx. When a command shows a list, the script notes its caption and buttons, runs
// the next queued answer and returns that answer's text as the user's choice. An answer is a
// function, so it can also tag rows or change tables while the command is waiting. A case queues
// its answers and expected message boxes first, calls the command, then compares the headers, the
// global record numbers and the list of procedures that ran.
class ExistingOrders : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        vendor("varr_p08", text(kCustomerList));
        vendor("varr_c09", text(kPairByOrder));
        vendor("varr_r09", text(kPairByOrder));
        for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea})
            kw::core::public123(wa, 1, false);
        globals().setPublic("vrepcpu", text("DM1"));
        // Builds the customer field list before current loads a customer at the end of this
        // set-up.
        kw::core::callProcedure("cst_fields");
        for (const char* name : {"itemtmake", "logoclean", "selectcust"})
            kw::core::programRuntime().registry.add(name, [this, name](kw::rt::ProcedureCall&) {
                // The procedures do no work here beyond logging their names in call order, so a
                // case can check whether the command went on to build lines.
                ran.push_back(name);
                return Value::logical(true);
            });
        kw::core::programRuntime().registry.add("tagger_xxx", [this](kw::rt::ProcedureCall& c) {
            // Only the order lists count; the customer pick goes through here too.
            if (c.passed() > 22 && c.arg(7).text() != "Pick a Customer") {
                captions.push_back(c.arg(7).text());
                // The two button texts are joined with a bar, so a list that offers neither shows
                // up as a lone bar.
                buttons.push_back(c.arg(20).text() + "|" + c.arg(22).text());
            }
            // The function runs now, not when it was queued, so it sees the tables and list
            // cursors as they are while the list is up. With nothing left in the queue the answer
            // is the empty text, which the commands take as a cancel.
            const std::string answer = answers.empty() ? std::string() : answers.front()();
            if (!answers.empty())
                answers.erase(answers.begin());
            return text(answer);
        });
        // Current: Coral Inn (customer 3) and its order 10002 (header 4).
        current(3, 4);
    }
    void current(int customer, int order)
    {
        // Takes record numbers, not keys, and sets both before publicvals loads the fields
        // belonging to them.
        globals().assign("nrecno", Value::numeric(customer, 0));
        globals().assign("orecno", Value::numeric(order, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
    }
    std::string headerField(uint32_t record, const char* field)
    {
        // Moves the header area to the record and leaves it there, so code that needs another
        // header must call go again.
        kw::rt::WorkArea& hdr = area(9);
        hdr.go(record);
        std::string t = hdr.value(field).text();
        return t.erase(t.find_last_not_of(' ') + 1);
    }
    // Tags the rows of the order list whose f3 is one of the keys.
    static void tag(const std::vector<std::string>& keys)
    {
        // Works on the list cursor the command has built, so call it from inside an answer, while
        // the order list is up.
        kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
        for (uint32_t r = 1; r <= c.reccount(); ++r) {
            c.go(r);
            std::string k = c.value("f3").text();
            // The cursor text is padded; untrimmed, a key such as _DM1000A1 might not equal the
            // plain text in keys.
            k.erase(k.find_last_not_of(' ') + 1);
            if (std::find(keys.begin(), keys.end(), k) != keys.end())
                c.replace("f1", text("->" + c.value("f1").text()));
        }
    }

    // Customer picks use up an answer too, although captions and buttons leave them out. A
    // reassignment therefore needs three: the order list, the customer pick, and the order list
    // again.
    std::vector<std::function<std::string()>> answers;
    std::vector<std::string> captions;
    std::vector<std::string> buttons;
    std::vector<std::string> ran;
};

TEST_F(ExistingOrders, CancelWritesNothingAndKeepsTheCurrentOrder)
{
    area(9).go(4);
    // Kept as a day number before the command runs, to prove afterwards that the stored date was
    // not touched.
    const int32_t date = area(9).value("oxodate").julianDay();
    answers = {[] { return std::string(); }};
    kw::management::existing_orders();
    EXPECT_EQ(whole("nrecno"), 3);
    EXPECT_EQ(whole("orecno"), 4);
    EXPECT_EQ(headerField(4, "n_id"), "_DM100003");
    area(9).go(4);
    EXPECT_EQ(area(9).value("oxodate").julianDay(), date);
    EXPECT_TRUE(ran.empty()) << "no lines built";
}

TEST_F(ExistingOrders, PickingOpensTheOrderWithItsCustomerAndKeepsItsDate)
{
    area(9).go(2);
    const int32_t date = area(9).value("oxodate").julianDay();
    // A numbered customer: its view first; "Show All Orders" (button 3),
    // then 10001.
    globals().assign("nxnumber", text("3001"));
    // An answer is OK with the number of the button, followed by the key picked. Button 3 brings
    // up the second list, and button 1 with _DM1000A2 opens header 2.
    answers = {[] { return std::string("OK3"); }, [] { return std::string("OK1<pick>_DM1000A2</pick>"); }};
    kw::management::existing_orders();
    ASSERT_EQ(captions.size(), 2u);
    // Tests just the start of the caption, since more text may follow the customer's name.
    EXPECT_EQ(captions[0].rfind("Existing Orders  - Coral Inn", 0), 0u);
    EXPECT_EQ(captions[1], "Existing Orders ");
    EXPECT_EQ(whole("orecno"), 2);
    EXPECT_EQ(whole("nrecno"), 1) << "Bayside Linens";
    EXPECT_EQ(kw::core::globalText("nxname").substr(0, 14), "Bayside Linens");
    EXPECT_EQ(globals().get("oxodate").julianDay(), date) << "opening alone does not re-date an unsent order";
    // The lines are built once, then selectcust runs; logoclean is not called on this path.
    EXPECT_EQ(ran, (std::vector<std::string>{"itemtmake", "selectcust"}));
}

TEST_F(ExistingOrders, AnEmptyCustomerNumberStartsOnAllOrdersWithoutTheCustomerButton)
{
    globals().assign("nxnumber", text(""));
    answers = {[] { return std::string(); }};
    kw::management::existing_orders();
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Existing Orders ");
    // With no customer number there is no customer view to switch to, so the first list already
    // shows the orders of all customers.
    EXPECT_EQ(buttons[0], "|") << "neither switch button";
}

TEST_F(ExistingOrders, ReassignsTaggedOrdersFoundByKeyWhileAnotherListPurgesOne)
{
    answers = {
        [this] {
            // 10003 (header 1) and 10002 (header 4, the current order) tagged;
            // then another list purges 10003 before the customer is picked.
            tag({"_DM1000A1", "_DM1000A4"});
            kw::rt::WorkArea& hdr = area(9);
            hdr.go(1);
            // pack drops rows marked as deleted and closes the gap. With header 1 gone, 10001
            // moves from record 2 to 1 and 10002 from 4 to 3, so record numbers noted when the
            // orders were tagged are out of date.
            hdr.setDeleted(true);
            hdr.flush();
            hdr.pack();
            return std::string("OK1<tag>_DM1000A1</tag><tag>_DM1000A4</tag>");
        },
        [] {
            kw::lists::listCursor("xxclients").go(4); // Harbour Bay Hotel
            return std::string("OK1<pick>_DM100004</pick>");
        },
        [] { return std::string(); },
    };
    // Boxes are queued in the order they should appear: 6 answers Yes to the question, 1
    // acknowledges the notice about the purged 10003.
    ui_->expectBox(6, "Reassign all tagged orders to Harbour Bay Hotel");
    ui_->expectBox(1, "could not be found");
    kw::management::ord_resign();
    kw::rt::WorkArea& hdr = area(9);
    ASSERT_EQ(hdr.reccount(), 3u);
    EXPECT_EQ(headerField(3, "o_id"), "_DM1000A4") << "renumbered by the purge";
    EXPECT_EQ(headerField(3, "n_id"), "_DM100004");
    EXPECT_EQ(headerField(1, "n_id"), "_DM100001") << "not tagged";
    // The number was 4 before the purge, which is now past the last of three headers.
    EXPECT_EQ(whole("orecno"), 3) << "the current order, found by its key";
    EXPECT_EQ(kw::core::globalText("nxname").substr(0, 17), "Harbour Bay Hotel") << "its new customer";
}

TEST_F(ExistingOrders, ReassignAnsweredNoChangesNothing)
{
    answers = {
        [] {
            tag({"_DM1000A2"});
            return std::string("OK1<tag>_DM1000A2</tag>");
        },
        [] {
            kw::lists::listCursor("xxclients").go(4);
            return std::string("OK1<pick>_DM100004</pick>");
        },
        [] { return std::string(); },
    };
    // 7 answers No. Order 10001 then stays with customer 1, and the current customer and order
    // stay at 3 and 4.
    ui_->expectBox(7, "Reassign");
    kw::management::ord_resign();
    EXPECT_EQ(headerField(2, "n_id"), "_DM100001");
    EXPECT_EQ(whole("nrecno"), 3);
    EXPECT_EQ(whole("orecno"), 4);
    // The list before the pick and the list after No make two; the customer pick between them is
    // not counted, and the third answer closes the second list.
    EXPECT_EQ(captions.size(), 2u) << "the list is shown again after No";
}

} // namespace
} // namespace kw::test
