// Saving the working lines over the order's saved lines: one copy however
// often it is saved, other orders untouched, the frame rows left out, and
// a save broken off at any stage finished or undone at the next load so
// that no line is lost.
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_save.h"
#include "runtime/os/files.h"
#include "orders/working_lines/working_lines_fixture.h"

#include <stdexcept>

namespace kw::test {
namespace {

using kw::rt::Value;

class LineSave : public WorkingLinesTest {
protected:
    void TearDown() override
    {
        // The probe set by a test captures that test's locals by reference. Clearing it here also
        // covers a test that leaves early, so a later save cannot call into a frame that is gone.
        kw::orders::setLineSaveProbe({});
        WorkingLinesTest::TearDown();
    }
    // Leaves three edited lines with quantities 5, 6 and 7, which differ from the saved 1 and 2,
    // so a result shows whether it holds the old lines or the new ones.
    void editLines()
    {
        kw::orders::itemtzap();
        item(kWorking, "S5", 1, "TA1", {" 5"});
        item(kWorking, "S5", 1, "TB2", {" 6"});
        item(kWorking, "S5", 1, "TC3", {" 7"});
        appendRow(kWorking, {{"zord", text("3")}, {"scode", text("SUB")}}); // a frame row
    }
    bool markerLeft() { return kw::rt::fileExists("data\\QEL\\" + std::string(kw::orders::kLineSaveMarker)); }
};

TEST_F(LineSave, SavingTwiceLeavesOneCopyAndOtherOrdersAlone)
{
    // The saved TA1 has quantity 1 and the working one 5, so a leftover old line would show up as
    // TA1:1 beside TA1:5.
    item(kLines, "S5", 1, "TA1", {" 1"});
    item(kLines, "S5", 1, "OTHER", {" 9"}, "_DM100099");
    editLines();
    kw::orders::itemtsave(false, true, true);
    // The second save uses the default arguments and must find its own earlier output and replace
    // it.
    kw::orders::itemtsave();
    EXPECT_EQ(savedLines(), (std::vector<std::string>{"TA1:5", "TB2:6", "TC3:7"}));
    EXPECT_EQ(savedLines("_DM100099"), (std::vector<std::string>{"OTHER:9"}));
    EXPECT_EQ(kinds(kWorking), (std::vector<std::string>{"2 TA1", "2 TB2", "2 TC3"})) << "frame rows stripped";
    kw::rt::WorkArea& itt = area(kWorking);
    // item() sets newitem on the rows it adds, so a false value here was written by the save.
    for (itt.goTop(); !itt.eof(); itt.skip(1))
        EXPECT_FALSE(itt.value("newitem").logical());
    EXPECT_FALSE(kw::core::globalFlag("saveitemt"));
    EXPECT_EQ(calls, (std::vector<std::string>{"ordertotal", "ordersave"})) << "only the first save totals";
    EXPECT_FALSE(markerLeft());
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\yyitemttemp.dbf"));
}

TEST_F(LineSave, ASaveBrokenOffAtAnyStageLosesNoLine)
{
    // The stage decides which side wins. Broken off while copying, the new copy may be incomplete
    // and the old lines stay. From dropping on, the new copy is complete and the save is carried
    // through.
    const struct {
        const char* stage;
        bool halfCopied; // part of the new copy already written
        std::vector<std::string> after;
    } cases[] = {
        {"copying", false, {"TA1:1", "TB2:2"}},
        {"copying", true, {"TA1:1", "TB2:2"}},
        {"dropping", false, {"TA1:5", "TB2:6", "TC3:7"}},
        {"keying", false, {"TA1:5", "TB2:6", "TC3:7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + (c.halfCopied ? ", half copied" : ""));
        // Zapping the lines gives each case the same two old lines, without what the previous case
        // recovered.
        area(kLines).zap();
        item(kLines, "S5", 1, "TA1", {" 1"});
        item(kLines, "S5", 1, "TB2", {" 2"});
        editLines();
        // The probe is told the stage by name and throws only at the one under test, which leaves
        // the tables as a killed program would.
        kw::orders::setLineSaveProbe([&](const std::string& stage) {
            if (stage != c.stage)
                return;
            // A row of the new copy carries the order key with '~' in place of '_', so a reader of
            // the real key does not see it. Recovery must remove this TA1:5 and keep TA1:1 and
            // TB2:2.
            if (c.halfCopied)
                item(kLines, "S5", 1, "TA1", {" 5"}, "~DM100011");
            throw std::runtime_error("killed");
        });
        EXPECT_THROW(kw::orders::itemtsave(false, false, false), std::runtime_error);
        // Cleared before the reload, so that the recovery itself cannot be broken off.
        kw::orders::setLineSaveProbe({});
        EXPECT_TRUE(markerLeft());
        // The program starts again and the order is opened.
        restartProgram();
        // Setup is repeated in the fixture's order: vendor setup, then the doubles, then the
        // current order.
        kw::core::kwlsetup();
        kw::core::ven_setup();
        for (const std::string& name : doubled())
            double_(name);
        makeCurrent(order);
        // Marked as sent after the order is made current. Loading an open order also saves it,
        // which would hide what the recovery alone had done.
        kw::core::setPublic("o_notsent", Value::logical(false));
        kw::orders::itemtmake();
        EXPECT_EQ(savedLines(), c.after);
        // No row may be left under the temporary key, whichever way the save was settled.
        EXPECT_EQ(savedLines("~DM100011"), std::vector<std::string>{});
        EXPECT_FALSE(markerLeft());
        EXPECT_EQ(kinds(kWorking).size(), c.after.size()) << "the recovered lines load";
    }
}

TEST_F(LineSave, LoadingASentOrderChangesNothing)
{
    item(kLines, "S5", 1, "TA1", {" 1"});
    item(kLines, "S5", 1, "TB2", {" 2"});
    item(kLines, "S5", 1, "GONE", {" 3"});
    // Applies to GONE, the row just appended, which must then be missing from the loaded lines.
    area(kLines).setDeleted(true);
    kw::core::setPublic("o_notsent", Value::logical(false));
    // Raised beforehand, so that finding it down afterwards proves the load lowered it.
    kw::core::setPublic("saveitemt", Value::logical(true));
    kw::orders::itemtmake();
    EXPECT_EQ(kinds(kWorking), (std::vector<std::string>{"2 TA1", "2 TB2"}));
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_FALSE(kw::core::globalFlag("saveitemt"));
}

TEST_F(LineSave, LoadingAnOpenOrderRefreshesAndSavesIt)
{
    item(kLines, "S5", 1, "TA1", {" 1"});
    kw::orders::itemtmake();
    // The refresh steps run first and the save steps last, so the totals are taken from refreshed
    // lines. The 0 after ivscanner is its first argument as noted by the double.
    EXPECT_EQ(calls, (std::vector<std::string>{"avrecords", "avitemt", "ivscanner 0", "ivuprice", "ivrowtp",
                                               "ordertotal", "ordersave"}));
    EXPECT_EQ(savedLines(), (std::vector<std::string>{"TA1:1"}));
}

} // namespace
} // namespace kw::test
