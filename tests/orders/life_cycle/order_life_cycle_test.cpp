// New orders saved and cancelled, their numbers (never one already used,
// whatever the counter holds), the header written, and deleting an order
// with the rows of every table that belongs to it.
#include "orders/life_cycle/order_get.h"
#include "orders/life_cycle/order_numbers.h"
#include "orders/life_cycle/order_records.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/os/files.h"
#include "runtime/store/memory_file.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Follows an order from its number through saving, cancelling and cloning to deletion. The set-up
// makes a customer current, supplies a hook that turns the counter into an order number and names
// the header screen to run. The tests replace the screens with small programs that answer through
// public variables and record what ran. The results are read from the header table, the counter
// file and the public variables, which have to agree with each other. The order provided by the
// base fixture stays in the tables as the one already in use.
class OrderLifeCycle : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        customer = appendRow(8, {{"n_id", text("_DM100002")}, {"nxname", text("Beta Sports")}});
        kw::core::setPublic("nrecno", num(customer));
        kw::core::callProcedure("publicvals", {num(0)});
        kw::rt::WorkArea& ven = area(1);
        ven.goTop();
        // The code TST is the ending of the program names added below, so the header screen
        // started is xxhdrTST.
        ven.replace("vspr_l_hdr", text("TST"));
        provideHooks({"ord_num"});
        // The hook builds the number from the public counter, for example 10011 becomes DM1-10011.
        // It relies on vonlast holding a number when it is called.
        kw::core::programRuntime().registry.addToLibrary("xx_QEL", "ord_num", [](kw::rt::ProcedureCall& c) {
            c.arg(0) =
                Value::character("DM1-" + std::to_string(static_cast<int>(kw::core::globalValue("vonlast").number())));
            return Value::logical(true);
        });
        kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
        // Calls made during the set-up are dropped so that a test sees only its own.
        calls.clear();
    }
    std::vector<std::string> doubled() const override
    {
        // The names of the base fixture are kept and two are added. Leaving the base list out
        // would let the real procedures run.
        auto names = WorkingLinesTest::doubled();
        names.insert(names.end(), {"activecust", "show_gets"});
        return names;
    }
    void counter(const Value& v) { kw::rt::saveMemoryFile("data\\QEL\\yyonlast", {{"vonlast", v}}); }
    int stored() { return static_cast<int>(kw::rt::loadMemoryFile("data\\QEL\\yyonlast").front().second.number()); }
    // The header screen answers Save (1) or Cancel (3).
    void headerScreen(int src)
    {
        kw::core::addProgram("xxhdrTST", [this, src](kw::rt::ProcedureCall&) {
            // The flag is recorded at the moment the screen runs, because its value after orderget
            // returns can differ.
            calls.push_back(std::string("header new=") + (kw::core::globalFlag("new") ? "T" : "F"));
            kw::core::setPublic("src", num(src));
            return Value::logical(true);
        });
    }
    uint32_t customer = 0;
};

TEST_F(OrderLifeCycle, NumbersAreNeverGivenOutTwice)
{
    // The fixture's order is DM1-10001.
    const struct {
        const char* name;
        Value stored;
        std::vector<const char*> used;
        int next;
    } cases[] = {
        {"99998", num(99998), {}, 99999},
        {"99999 counts as none", num(99999), {}, 10002},
        {"5000", num(5000), {}, 10002},
        {"a text", text("12000"), {}, 10002},
        {"missing", Value(), {}, 10002},
        {"after the highest in use", Value(), {"DM1-10040", "DM1-10007"}, 10041},
        {"numbers already used", num(10004), {"DM1-10005", "XX 10006"}, 10007},
        {"a wrapped counter", num(99998), {"DM1-99999", "DM1-10002"}, 10003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> added;
        for (const char* n : c.used)
            added.push_back(appendRow(kHeaders, {{"oxnumber", text(n)}}));
        // The file written by the previous case has to go, or the cases without a counter would
        // find one.
        kw::rt::eraseFile("data\\QEL\\yyonlast.mem");
        // A default Value is logical, which marks the cases that write no counter file.
        if (!c.stored.isLogical())
            counter(c.stored);
        // ordnumget only proposes a number in the public variables. The counter file changes when
        // ordnuminc runs, which also turns vonlast back into a logical.
        ASSERT_TRUE(kw::orders::ordnumget());
        EXPECT_EQ(kw::core::globalValue("vonlast").number(), c.next);
        EXPECT_EQ(kw::core::globalText("oxnumber"), "DM1-" + std::to_string(c.next));
        kw::orders::ordnuminc();
        EXPECT_EQ(stored(), c.next);
        EXPECT_TRUE(kw::core::globalValue("vonlast").isLogical()) << "released";
        // The added orders are deleted again so that the next case finds only the fixture's number
        // in use.
        for (const uint32_t r : added) {
            area(kHeaders).go(r);
            area(kHeaders).setDeleted(true);
        }
    }
    // The first pair of calls stores 99999. The next request treats that as no counter and takes
    // the number after 10001, the highest in use.
    counter(num(99998));
    ASSERT_TRUE(kw::orders::ordnumget());
    kw::orders::ordnuminc();
    ASSERT_TRUE(kw::orders::ordnumget());
    EXPECT_EQ(kw::core::globalValue("vonlast").number(), 10002) << "after 99999 the range starts again";
}

TEST_F(OrderLifeCycle, ANewOrderSaved)
{
    counter(num(10010));
    headerScreen(1);
    kw::core::setPublic("prfavlimit", num(2));
    // A line left over from earlier work shows that making a new order empties the working table.
    item(kWorking, "S5", 1, "OLD", {" 1"});
    kw::orders::orderget(1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "header new=T"), calls.end()) << "new while the screen is open";
    kw::rt::WorkArea& hdr = area(kHeaders);
    const uint32_t row = static_cast<uint32_t>(kw::core::globalValue("orecno").number());
    // The check stops the test here if no row was added, since the lines below read the fields of
    // that row.
    ASSERT_GT(row, order);
    hdr.go(row);
    EXPECT_TRUE(hdr.value("o_notsent").logical());
    EXPECT_TRUE(hdr.value("o_bykwl").logical());
    EXPECT_FALSE(hdr.value("o_clone").logical());
    EXPECT_TRUE(hdr.value("o_avupdate").logical());
    // The limit is copied from the preference set above into the new header.
    EXPECT_EQ(hdr.value("oxavlimit").number(), 2);
    EXPECT_EQ(trim(hdr.value("n_id").text()), "_DM100002");
    EXPECT_EQ(trim(hdr.value("oxnumber").text()), "DM1-10011");
    EXPECT_EQ(trim(hdr.value("o_id").text()).substr(0, 4), "_DM1");
    EXPECT_EQ(stored(), 10011);
    EXPECT_TRUE(kinds(kWorking).empty()) << "the working lines are emptied";
    // The flag stays on after the header is saved, so code that runs later still treats the order
    // as new.
    EXPECT_TRUE(kw::core::globalFlag("new")) << "until the order is saved again";
}

TEST_F(OrderLifeCycle, ANewOrderCancelledLeavesEverythingAsItWas)
{
    counter(num(10010));
    headerScreen(3);
    // The fixture's order is made current and its values are loaded into public variables, so
    // there is something for the cancel to restore.
    kw::core::setPublic("orecno", num(order));
    kw::core::callProcedure("publicvals", {num(0)});
    const uint32_t before = area(kHeaders).reccount();
    kw::orders::orderget(1);
    EXPECT_EQ(kw::core::globalValue("orecno").number(), order);
    EXPECT_EQ(trim(kw::core::globalText("oxnumber")), "DM1-10001");
    // An equal record count shows that no header row was added, not even one marked as deleted.
    EXPECT_EQ(area(kHeaders).reccount(), before);
    EXPECT_EQ(stored(), 10010) << "the number is offered again";
    EXPECT_FALSE(kw::core::globalFlag("new")) << "no new order is being made";
    EXPECT_TRUE(kw::core::globalValue("vonlast").isLogical());

    // The customer check refusing the order changes nothing either.
    provideHooks({"cst_check"});
    // The refusal travels in the first argument, while the return value is true just as for a
    // customer that passes.
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "cst_check", [](kw::rt::ProcedureCall& c) {
        c.arg(0) = Value::logical(false);
        return Value::logical(true);
    });
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    // The first half recorded a header screen, which must be cleared for the empty check below to
    // mean anything.
    calls.clear();
    kw::orders::orderget(1);
    EXPECT_TRUE(calls.empty()) << "no header screen";
    EXPECT_EQ(kw::core::globalValue("orecno").number(), order);
}

TEST_F(OrderLifeCycle, DeletingAnOrderDeletesItsRowsEverywhere)
{
    // Each child table gets one row of the order and one of another order, so that deleting too
    // much shows up as well as deleting too little.
    for (const int wa : kw::orders::kOrderChildAreas) {
        appendRow(wa, {{"o_id", text(kOrder)}});
        appendRow(wa, {{"o_id", text("_DM100099")}});
    }
    item(kWorking, "S5", 1, "TA1", {" 1"});
    kw::core::setPublic("orecno", num(order));
    kw::core::callProcedure("publicvals", {num(0)});
    // The ids are trimmed because the field is padded with blanks. The walk moves the record
    // pointer of the counted area.
    const auto count = [&](int wa, const char* key) {
        int n = 0;
        kw::rt::WorkArea& w = area(wa);
        for (w.goTop(); !w.eof(); w.skip(1))
            n += trim(w.value("o_id").text()) == key;
        return n;
    };

    // Answer 7 is No and must leave the rows in place, so the same data serves for the Yes that
    // follows.
    ui_->expectBox(7, "Delete");
    kw::orders::orderdelet();
    for (const int wa : kw::orders::kOrderChildAreas)
        EXPECT_EQ(count(wa, kOrder), 1) << wa << " answered No";

    ui_->expectBox(6, "Delete");
    kw::orders::orderdelet();
    for (const int wa : kw::orders::kOrderChildAreas) {
        EXPECT_EQ(count(wa, kOrder), 0) << wa;
        EXPECT_EQ(count(wa, "_DM100099"), 1) << wa << " another order";
    }
    EXPECT_EQ(count(kHeaders, kOrder), 0);
    EXPECT_TRUE(kinds(kWorking).empty());
    // Record number 0 means that no order is current after the deletion.
    EXPECT_EQ(kw::core::globalValue("orecno").number(), 0);
}

TEST_F(OrderLifeCycle, CloningAskedRefusedOrCancelled)
{
    kw::rt::WorkArea& ven = area(1);
    ven.goTop();
    ven.replace("vspr_l_cln", text("TST"));
    provideHooks({"ord_get3", "cst_check"});
    // The hook and the clone screen capture these variables by reference, so changing them in the
    // loop changes the answers without registering anything again.
    bool refuse = false;
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "cst_check", [&](kw::rt::ProcedureCall& c) {
        calls.push_back("cst_check");
        c.arg(0) = Value::logical(!refuse);
        return Value::logical(true);
    });
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    int answer = 1;
    kw::core::addProgram("xxclnTST", [&](kw::rt::ProcedureCall&) {
        kw::core::setPublic("cosn", Value::logical(true));
        kw::core::setPublic("oc", num(answer));
        return Value::logical(true);
    });
    kw::core::setPublic("orecno", num(order));
    kw::core::callProcedure("publicvals", {num(0)});
    area(kHeaders).go(order);
    area(kHeaders).replace("o_notsent", Value::logical(false)); // a sent order
    // The public values are read again after the change, so o_notsent is false before cloning
    // starts. The checks on the refused and cancelled cases compare against that state.
    kw::core::callProcedure("publicvals", {num(0)});

    // Cancelling the options screen ends the cloning before the customer is checked, and a refusal
    // ends it before ord_get3. Only the made case reaches both hooks and keeps its options.
    const struct {
        const char* name;
        int answer;
        bool refuse;
        std::vector<std::string> ran;
        bool optionsLeft;
    } cases[] = {{"made", 1, false, {"cst_check", "ord_get3"}, true},
                 {"refused", 1, true, {"cst_check"}, false},
                 {"cancelled", 2, false, {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        refuse = c.refuse;
        calls.clear();
        ran.clear();
        kw::orders::orderget(3);
        // The two records are joined one after the other, so the comparison shows which hooks ran
        // but not their order across the two lists.
        std::vector<std::string> all = calls;
        all.insert(all.end(), ran.begin(), ran.end());
        // These entries come from refreshing the screen and have no bearing on the clone, so they
        // are taken out before comparing.
        std::erase(all, "ivdiscount 0");
        std::erase(all, "show_gets");
        EXPECT_EQ(all, c.ran);
        // The options count as left when cosn is true or holds something other than a logical.
        // Only a plain false means they were released.
        EXPECT_EQ(!kw::core::globalValue("cosn").isLogical() || kw::core::globalFlag("cosn"), c.optionsLeft);
        if (!c.optionsLeft) {
            EXPECT_FALSE(kw::core::globalFlag("o_notsent")) << "the sent order reads as sent again";
            EXPECT_FALSE(kw::core::globalFlag("new"));
        }
        kw::orders::orderge3();
    }
}

TEST_F(OrderLifeCycle, TheDelimiter)
{
    // Choice 0 has no delimiter of its own and gives the underscore, the same as choice 3.
    const std::pair<int, const char*> cases[] = {{1, "-"}, {2, " "}, {3, "_"}, {0, "_"}};
    for (const auto& [choice, delimiter] : cases) {
        kw::core::setPublic("ord_delim", num(choice));
        EXPECT_EQ(kw::orders::orddelimit(), delimiter) << choice;
    }
}

} // namespace
} // namespace kw::test
