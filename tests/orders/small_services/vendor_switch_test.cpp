// The vendor switch (cancelled: no backup, no change; chosen: backup, the
// one active vendor, tables closed) and printing the tagged orders (none
// tagged prints nothing and clears every print mark).
#include "orders/small_services/order_printing.h"
#include "orders/small_services/vendor_switch.h"
#include "orders/working_lines/working_lines_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// The doubles and the replaced tagger write into the same calls list, so the tests can check both
// which steps ran and in what order.
class VendorSwitch : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // A second vendor that is not active, as the one to switch to. It is added at the end of
        // the table, but its name puts it first in the sorted list.
        appendRow(1, {{"v_id", text("ABC")},
                      {"vp_id", text("ABC")},
                      {"vnamel", text("Another Vendor")},
                      {"vactive", Value::logical(false)}});
        for (const char* name : {"BACKUP_SCN", "venclose", "show_gets", "scr_ready"})
            double_(name);
    }
    // The tagger answers as the representative chose.
    void tagger(const std::string& answer, int oc, int pointer = 0)
    {
        // The answer, oc and pointer are captured by value because the procedure runs later, when
        // the arguments of tagger() are gone.
        kw::core::addProcedure("tagger_xxx", [=, this](kw::rt::ProcedureCall& c) {
            calls.push_back("tagger_xxx");
            arguments.clear();
            for (const Value& v : c.args())
                arguments.push_back(v.isCharacter() ? v.text() : v.isLogical() ? (v.logical() ? ".T." : ".F.") : "?");
            kw::core::setPublic("oc", num(oc));
            // A pointer of 0 means that no list position was chosen, and xxav keeps what it had.
            if (pointer)
                kw::core::setPublic("xxav", num(pointer));
            return text(answer);
        });
    }
    // The whole vendor table is read, so the result shows two active vendors, or none, as clearly
    // as the wrong one. The scan leaves the vendor area at its end.
    std::vector<std::string> active()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& ven = area(1);
        for (ven.goTop(); !ven.eof(); ven.skip(1))
            if (ven.value("vactive").logical())
                out.push_back(trim(ven.value("v_id").text()));
        return out;
    }
    std::vector<std::string> arguments; // by position, as values
};

TEST_F(VendorSwitch, CancelledChangesNothing)
{
    tagger("", 2);
    kw::orders::picker(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"tagger_xxx"})) << "no backup";
    EXPECT_EQ(active(), (std::vector<std::string>{"QEL"}));
    // This stops the test before the indexed reads below could run past the end. The vector counts
    // from 0, so arguments[7] is the tagger's argument 8.
    ASSERT_GE(arguments.size(), 30u);
    EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + 4),
              (std::vector<std::string>{"VENDORS", "xxvendora", "PRIMARYKEY", "QEL"})) << "the active vendor's key";
    EXPECT_EQ(arguments[7], "Pick a Vendor");
    EXPECT_EQ(arguments[11], ".T.") << "one vendor is picked";
    EXPECT_EQ(arguments[28], ".T.");
}

TEST_F(VendorSwitch, TheChosenVendorBecomesTheOneActive)
{
    // The list is sorted by name: Another Vendor first.
    tagger("OK1<pick>ABC</pick>", 1, 1);
    // Starts away from 0 so that the reset after the switch can be seen.
    kw::core::setPublic("nrecno", num(3));
    kw::orders::picker(1);
    // The order is part of the check: the backup comes after the choice and before the tables are
    // closed.
    EXPECT_EQ(calls, (std::vector<std::string>{"tagger_xxx", "BACKUP_SCN", "venclose"}));
    EXPECT_EQ(active(), (std::vector<std::string>{"ABC"}));
    EXPECT_EQ(kw::core::globalValue("nrecno").number(), 0);
    EXPECT_EQ(kw::core::globalValue("orecno").number(), 0);
}

TEST_F(VendorSwitch, PrintingTaggedOrders)
{
    // The hook is provided first and the hook list built after it. Whether ord_print was run is
    // then read from ran.
    provideHooks({"ord_print"});
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    // This order starts out marked for printing, so the first run has a mark to clear even though
    // nothing is tagged.
    const uint32_t second = appendRow(kHeaders, {{"o_id", text("_DM100012")}, {"o_print", Value::logical(true)}});
    tagger("OK1", 1);
    kw::orders::ord_tagprn();
    kw::rt::WorkArea& hdr = area(kHeaders);
    for (hdr.goTop(); !hdr.eof(); hdr.skip(1))
        EXPECT_FALSE(hdr.value("o_print").logical()) << "nothing tagged";
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "ord_print"), 0);

    // Column 1 holds the caption, where a leading "->" marks a tagged row, and column 3 the
    // order's key. Just the second of the two orders is tagged here.
    globals().dimension("xxorders", 2, 3);
    globals().setElement("xxorders", 1, 1, text("  first"));
    globals().setElement("xxorders", 1, 3, text("_DM100011"));
    globals().setElement("xxorders", 2, 1, text("->second"));
    globals().setElement("xxorders", 2, 3, text("_DM100012"));
    kw::orders::ord_tagprn();
    hdr.go(second);
    EXPECT_TRUE(hdr.value("o_print").logical());
    hdr.go(order);
    EXPECT_FALSE(hdr.value("o_print").logical());
    // ran is not emptied between the two calls, so a count of 1 means that the second call printed
    // once and the first not at all.
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "ord_print"), 1);
}

} // namespace
} // namespace kw::test
