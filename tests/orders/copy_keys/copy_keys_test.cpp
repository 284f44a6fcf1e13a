// The copy keys, the ratio spread and the reduction to available over a
// demo order with two blocks: what F3 then F4 or F5 (pressed as the size
// cell's entry rule bound them) leaves in the cells - capped at what is
// available, skipping marked cells and excluded rows, refused on another
// scale or a row that is not an item row -, the ratio shares and their
// spread from a chosen start row, and what the reduction cuts.
#include "orders/copy_keys/copy_families.h"
#include "orders/copy_keys/ratio_spread.h"
#include "orders/copy_keys/reduce_available.h"
#include "orders/size_run/cell_validation.h"
#include "orders/size_run/entry_rules.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "orders/size_run/size_run_browse.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/object_ref.h"

#include <QTableView>
#include <QTest>
#include <QTimer>

namespace kw::test {
namespace {

using kw::rt::Value;

// The tests build item rows and a subtotal row in the working table, run a key or a function on
// one of them and compare the cells as joined text. A cell is a mark, a quantity or both: "!9" is
// a marked 9, "*" a mark without quantity.
class CopyKeys : public WorkingLinesTest {
protected:
    // The recalculation runs for real; only the order totals are doubles.
    std::vector<std::string> doubled() const override
    {
        return {"ivtottu",   "ivtottp", "ordertotal", "ivuprice",  "itemupdown",
                "avrecords", "avitemt", "pushmnuclr", "MODITITLE"};
    }
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // Starts without bindings, so that a key found bound in press was bound by the entry rule
        // and not by an earlier test.
        kw::rt::keyBindings().clear();
        kw::core::setPublic("oxavlimit", num(1));
        kw::core::setPublic("altu", num(0));
    }
    void TearDown() override
    {
        // The source is a function a test has put in place for the whole program; without the
        // reset the next test would still be asked for its start row.
        kw::orders::setStartRowSource({});
        WorkingLinesTest::TearDown();
    }
    // An item row with availability per size (none when `avail` is empty).
    uint32_t line(const std::string& scale, const std::string& style, const std::vector<std::string>& cells,
                  const std::vector<double>& avail = {}, const std::string& exclude = "")
    {
        const uint32_t r = item(kWorking, scale, 1, style, cells);
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(r);
        // Tells a row without availability records from one whose availability is 0: the first is
        // not capped, the second gets the mark.
        itt.replace("noavrecs", num(avail.empty() ? 0 : 1));
        // Sizes count from 1 in the field names, so avail[0] goes to wz1. Sizes beyond the list
        // are not written.
        for (size_t i = 0; i < avail.size(); ++i)
            itt.replace("wz" + std::to_string(i + 1), num(avail[i]));
        itt.replace("nzex", text(exclude));
        return r;
    }
    uint32_t subtotal(const std::string& scale, const std::vector<std::string>& cells = {}, double units = 0)
    {
        // The group and the number of sizes follow from the scale: S5 has 5 sizes, any other scale
        // here is taken as 12.
        std::vector<std::pair<std::string, Value>> v{{"zord", text("3")},
                                                     {"g_id", text(scale == "S5" ? "GTOP" : "GSHO")},
                                                     {"z_id", text(scale)},
                                                     {"znums", num(scale == "S5" ? 5 : 12)},
                                                     {"zsex", Value::numeric(1, 1)},
                                                     {"nztu", num(units)}};
        for (size_t i = 0; i < cells.size(); ++i)
            v.emplace_back("nz" + std::to_string(i + 1), text(cells[i]));
        return appendRow(kWorking, v);
    }
    // The cells of a row joined by "|", trailing blanks gone.
    std::string cellsOf(uint32_t r, int sizes = 5)
    {
        kw::rt::WorkArea& itt = area(kWorking);
        // Moves the working table to this row and leaves it there, so a test must go back to its
        // own row before it reads or replaces a field directly.
        itt.go(r);
        std::string out;
        for (int i = 1; i <= sizes; ++i) {
            std::string c = itt.value("nz" + std::to_string(i)).text();
            // Keeps at least one character: a cell of blanks becomes " " and stays visible between
            // the bars, "*   " becomes "*", and the leading blank of " 12" is kept.
            c.erase(c.find_last_not_of(' ') == std::string::npos ? 1 : c.find_last_not_of(' ') + 1);
            out += (i > 1 ? "|" : "") + c;
        }
        return out;
    }
    // Stands on the row's first size cell (its entry rule binds the copy
    // keys) and presses the key.
    void press(uint32_t r, const char* key)
    {
        area(kWorking).go(r);
        kw::orders::iwsz(1, true);
        // A failed ASSERT leaves just this helper, not the calling test; it keeps the action of an
        // unbound key from being run.
        ASSERT_TRUE(kw::rt::keyBindings().isBound(key)) << key;
        kw::rt::keyBindings().action(key).run();
    }
};

TEST_F(CopyKeys, SizePasteCapsAtAvailabilityAndSkipsMarksAndExcludedRows)
{
    // Demo marks: not available "*", no size "-", more than available "!".
    const uint32_t source = line("S5", "TA1", {" 12", " 4", " 6", " 1", " 2"});
    // Two free cells, two marks without quantity and a cell that already holds 3. The paste is to
    // fill the free ones, replace the 3 and pass over the marks, though 9 are available there.
    const uint32_t capped = line("S5", "TB2", {" ", "*", "-", " ", " 3"}, {5, 9, 9, 9, 9});
    const uint32_t none = line("S5", "TC3", {" ", " ", " ", " ", " "}, {0, 0, 0, 9, 9});
    const uint32_t excluded = line("S5", "TD4", {" 1", " ", " ", " ", " "}, {}, "x");
    const uint32_t shoes = line("S12", "SH1", {" 2"});
    const uint32_t total = subtotal("S5");

    ui_->expectBox(1, "No size quantities in memory");
    // F4 before any F3 ends in the announced message, and the row is compared unchanged.
    press(capped, "F4");
    EXPECT_EQ(cellsOf(capped), " |*|-| | 3") << "nothing copied yet: nothing changes";

    press(source, "F3");
    EXPECT_EQ(ui_->waitWindowText().find("Copied") != std::string::npos, true);
    // F5 is pressed on the source row itself and reaches the other item rows of the block from
    // there.
    press(source, "F5");
    EXPECT_EQ(cellsOf(source), " 12| 4| 6| 1| 2") << "no availability records: pasted as copied";
    EXPECT_EQ(cellsOf(capped), " 5|*|-| 1| 2") << "12 with 5 available is 5; marked cells are skipped";
    EXPECT_EQ(cellsOf(none), "*|*|*| 1| 2") << "nothing available: the mark alone";
    EXPECT_EQ(cellsOf(excluded), " 1| | | | ") << "an excluded row keeps its cells";
    // The first column is 12 + 5 + 1 = 18: the excluded row is skipped by the paste, but its own 1
    // still counts in the total. The fourth is 1 + 1 + 1 = 3.
    EXPECT_EQ(cellsOf(total), "18|4|6|3|6") << "the block's column totals";
    area(kWorking).go(capped);
    // The row's units follow the paste: 5 + 1 + 2 = 8, with the marked cells adding nothing.
    EXPECT_EQ(area(kWorking).value("nztu").number(), 8);

    // F4 pastes onto the current row only.
    area(kWorking).go(none);
    // Emptied so that the paste has something to restore; the 1 coming back proves that F4 wrote
    // to this row.
    area(kWorking).replace("nz4", text(" "));
    press(none, "F4");
    EXPECT_EQ(cellsOf(none), "*|*|*| 1| 2");
    EXPECT_EQ(cellsOf(excluded), " 1| | | | ");

    ui_->expectBox(1, "another number of sizes");
    // The copy holds the five sizes of S5, while this row is on the S12 scale, so the paste is
    // refused and its 2 stays.
    press(shoes, "F4");
    EXPECT_EQ(cellsOf(shoes, 2), " 2| ");
    ui_->expectBox(1, "item rows only");
    area(kWorking).go(total);
    // Runs the binding left by the last press directly, because press would first run the entry
    // rule of a size cell on the subtotal row.
    kw::rt::keyBindings().action("F4").run();
    EXPECT_EQ(cellsOf(total), "18|4|6|3|6");
}

// The same copy and paste, but with mouse and keyboard in the open grid, so that the entry rule is
// run by the grid and not by the test.
TEST_F(CopyKeys, InTheGridF3ThenF5PastesOverTheBlock)
{
    const uint32_t source = line("S5", "TA1", {" 3", " 1"});
    const uint32_t target = line("S5", "TB2", {" ", " "}, {2, 9});
    const uint32_t total = subtotal("S5");
    provideHooks({"itt_fields"});
    // The hook answers by overwriting its first argument with the column list. Column 0 is scode
    // and column 1 is nz1, which calls iwsz(1) and ivsz(1).
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "itt_fields", [](kw::rt::ProcedureCall& c) {
        c.arg(0) = text("scode:R, nz1:4:W=iwsz(1):V=ivsz(1), nz2:4:W=iwsz(2):V=ivsz(2)");
        return Value::logical(true);
    });
    // Called after the hook is registered, with the id of the hook list.
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    // Looks the grid up anew at each call; the global holds no grid until the browse has been
    // made, and the cast then gives null.
    const auto grid = [] {
        return qobject_cast<kw::rt::BrowseGrid*>(kw::rt::toQObject(kw::core::globalValue("osizerun")));
    };
    // The function refers to itself by reference so that it can schedule itself again. It has to
    // live until the browse has ended, which it does because itemtbrow is called from this same
    // scope.
    std::function<void()> drive = [&] {
        kw::rt::BrowseGrid* g = grid();
        if (!g || !g->isOpen()) {
            // The grid is not open yet: try again on the next pass of the event loop instead of
            // waiting here, which would keep it from opening.
            QTimer::singleShot(0, drive);
            return;
        }
        for (const auto& [row, key] : {std::pair{source, "{F3}"}, std::pair{target, "{F5}"}}) {
            const QModelIndex idx = g->model()->index(g->model()->rowOf(row), 1);
            // A real click on the nz1 cell makes it current, so its entry rule binds the keys
            // before one is typed. The row is looked up by its record number.
            QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, g->table()->visualRect(idx).center());
            // Keys typed reach the key bindings first, as pressed ones do in the program.
            kw::rt::keyboard().type(key);
            QTest::keyRelease(g->keyTarget(), Qt::Key_Shift);
        }
        // Closes the grid, which lets itemtbrow return to the test.
        g->Release();
    };
    // Scheduled before the browse starts, because the test gets control back from itemtbrow only
    // when the grid is gone.
    QTimer::singleShot(0, drive);
    kw::orders::itemtbrow();
    EXPECT_EQ(cellsOf(target, 2), " 2| 1") << "3 with 2 available is 2";
    EXPECT_EQ(cellsOf(source, 2), " 3| 1");
    // The subtotal row follows the paste: 3 + 2 = 5 and 1 + 1 = 2.
    EXPECT_EQ(cellsOf(total, 2), "5|2");
}

TEST_F(CopyKeys, ClearQuantitiesKeepsTheNotAvailableMark)
{
    // One cell for each outcome: 4 with 9 available becomes blank, "*3" keeps its mark and loses
    // the 3, "-" stays, "!9" with 2 available becomes blank, and the blank cell with 0 available
    // gets "*".
    const uint32_t r = line("S5", "TA1", {" 4", "*3", "-", "!9", " "}, {9, 0, 0, 2, 0});
    subtotal("S5");
    area(kWorking).go(r);
    kw::orders::fkey00(4);
    EXPECT_EQ(cellsOf(r), " |*|-| |*") << "an empty cell gets the mark for nothing ordered";
}

// The argument is the number of the function key: 3 copies, 4 pastes onto the row, 5 onto the
// block. Note and tc1 are both copied before either is pasted, which shows that the families keep
// separate memories.
TEST_F(CopyKeys, FieldFamiliesCopyAndPasteTheirFields)
{
    const uint32_t a = line("S5", "TA1", {" 1"});
    const uint32_t b = line("S5", "TB2", {" 1"});
    subtotal("S5");
    area(kWorking).go(a);
    area(kWorking).replace("nznote", text("rush"));
    area(kWorking).replace("tc1", text("T1"));
    ui_->expectBox(1, "No note in memory");
    area(kWorking).go(b);
    // Nothing has been copied yet, so the paste ends in the announced message.
    kw::orders::fkeynt(5);
    area(kWorking).go(a);
    kw::orders::fkeynt(3);
    kw::orders::fkeytc(3);
    area(kWorking).go(b);
    kw::orders::fkeynt(4);
    kw::orders::fkeytc(5);
    area(kWorking).go(b);
    EXPECT_EQ(trim(area(kWorking).value("nznote").text()), "rush");
    EXPECT_EQ(trim(area(kWorking).value("tc1").text()), "T1");
    // A manual price is not copied.
    area(kWorking).go(a);
    area(kWorking).replace("pt", text("^"));
    ui_->expectBox(1, "by hand");
    kw::orders::fkeypt(3);
    // The refused copy must not leave the flag set, as if there were a price to paste.
    EXPECT_FALSE(kw::core::globalFlag("keypt"));
}

// A share is units times ratio over the sum, rounded down, and the units left over go to the
// largest remainders. For 1:1:1 over 10 each share is 3.33, so 3, 3, 3 leaves one unit, and among
// equal remainders the last size gets it. With 0 units the ratio itself comes back, -2 counts as
// 2, and a ratio of zeros gives zeros.
TEST_F(CopyKeys, RatioSharesByLargestRemainders)
{
    const struct {
        std::vector<double> ratio;
        double units;
        std::vector<double> shares;
    } cases[] = {
        {{1, 2, 3, 2}, 16, {2, 4, 6, 4}},
        {{1, 1, 1}, 10, {3, 3, 4}},
        {{1, 1}, 3, {1, 2}},
        {{3, 0, 5}, 0, {3, 0, 5}},
        {{-2, 2}, 4, {2, 2}},
        {{0, 0}, 5, {0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<double> got = kw::orders::ratioShares(c.ratio, c.units);
        // Just the whole part of a share is compared.
        for (double& g : got)
            g = std::trunc(g);
        EXPECT_EQ(got, c.shares) << c.units;
    }
}

TEST_F(CopyKeys, TheSpreadDealsRoundRobinFromTheStartRow)
{
    const uint32_t r1 = line("S5", "TA1", {" "});
    const uint32_t r2 = line("S5", "TB2", {" "});
    const uint32_t r3 = line("S5", "TC3", {" "});
    const uint32_t out = line("S5", "TD4", {" 5"}, {}, "x");
    const uint32_t total = subtotal("S5", {"7"});
    // Seven units over three rows give two each and one more. That one lands on the row after the
    // start index, counted from 0 and wrapping round: start 0 gives the second row 3, start 2
    // gives it to the first.
    for (const auto& [start, expected] : {std::pair<size_t, std::string>{0, "2 3 2"}, {1, "2 2 3"}, {2, "3 2 2"}}) {
        SCOPED_TRACE(start);
        kw::orders::setStartRowSource([start = start](size_t count) {
            // Three rows to choose from: the excluded one is not offered.
            EXPECT_EQ(count, 3u);
            return start;
        });
        area(kWorking).go(total);
        // The pass before left the block's total of 12 in this cell, so the quantity to spread is
        // entered again.
        area(kWorking).replace("nz1", text("7"));
        area(kWorking).replace("nztu", num(0));
        kw::core::setPublic("altu", num(1));
        kw::orders::ivalid();
        std::string got;
        for (uint32_t r : {r1, r2, r3})
            got += (got.empty() ? "" : " ") + trim(cellsOf(r, 1));
        EXPECT_EQ(got, expected);
        EXPECT_EQ(cellsOf(out, 1), " 5") << "the excluded row keeps its cell";
        // The total counts the excluded row's cell too: 7 spread + 5 = 12.
        EXPECT_EQ(cellsOf(total, 1), "12");
        EXPECT_EQ(area(kWorking).recno(), total) << "left on the subtotal row";
    }
}

TEST_F(CopyKeys, TheSpreadKeepsToAvailabilityNeverBelowZero)
{
    // Ratio 1:2:3:2 over 16 units, availability limits the second size.
    const uint32_t a = line("S5", "TA1", {" ", " ", " ", " ", " "}, {9, 2, 9, 9, 0});
    // The shares are 2, 4, 6 and 4. For the second size just 2 + 1 = 3 of the 4 can be placed. The
    // fourth has -4 here, so the whole 4 goes to the other row. In total 2 + 3 + 6 + 4 = 15 of the
    // 16 units are placed.
    const uint32_t b = line("S5", "TB2", {" ", " ", " ", " ", " "}, {9, 1, 9, -4, -3});
    const uint32_t total = subtotal("S5", {"1", "2", "3", "2", "0"}, 16);
    kw::orders::setStartRowSource([](size_t) { return size_t{1}; });
    area(kWorking).go(total);
    kw::orders::ratline();
    EXPECT_EQ(cellsOf(a), " 1| 2| 3| 4|*");
    EXPECT_EQ(cellsOf(b), " 1| 1| 3|*|*") << "availability below 0 takes nothing";
    EXPECT_EQ(cellsOf(total), "2|3|6|4|0") << "the placed totals";
}

TEST_F(CopyKeys, ReductionCutsToAvailable)
{
    // Marked cells with a quantity are what the reduction works on: four in this row and "*2" in
    // the next make the 5 counted below. The " 8" carries no mark and is left out although just 1
    // is available.
    const uint32_t r = line("S5", "TA1", {"!9", "*4", "*4", "-5", "*"}, {7, 3, 0, 9, 9});
    const uint32_t s = line("S5", "TB2", {"*2", " 8"}, {3, 1});
    const uint32_t total = subtotal("S5", {"12", "4"});
    EXPECT_EQ(kw::orders::cellsToReduce(), 5) << "a mark without quantity and subtotals are not counted";

    ui_->expectBox(7, "5 sizes hold more");
    area(kWorking).go(s);
    kw::orders::qty_2avl(true);
    EXPECT_EQ(cellsOf(r), "!9|*4|*4|-5|*") << "No leaves the order as it was";
    // The answer No is left in oc as 2.
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);

    kw::core::setPublic("o_qtyxavl", Value::logical(true));
    ui_->expectBox(6, "5 sizes hold more");
    area(kWorking).go(s);
    kw::orders::qty_2avl(true);
    EXPECT_EQ(area(kWorking).recno(), s) << "back on the row it started on";
    // 9 is cut to the 7 available and 4 to 3; with 0 available the mark alone remains. "-5" loses
    // its quantity although 9 are available, because the mark says there is no such size.
    EXPECT_EQ(cellsOf(r), " 7| 3|*|-|*");
    EXPECT_EQ(cellsOf(s, 2), " 2| 8") << "a reduction never raises a quantity; unmarked cells stay";
    // 7 + 2 = 9 and 3 + 8 = 11; the totals are made again after the cut.
    EXPECT_EQ(cellsOf(total, 2), "9|11");
    EXPECT_FALSE(kw::core::globalFlag("o_qtyxavl"));

    // After the first run no marked cell holds a quantity, so a second run has nothing to ask and
    // just says so.
    ui_->expectBox(1, "No size of this order");
    kw::orders::qty_2avl(true);
}

} // namespace
} // namespace kw::test
