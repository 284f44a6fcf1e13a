// The small steps of the size-run grid: the cursor after a size cell, F2 on
// a subtotal row and twice on an item row, the scale-spread status, the
// size-distribution view toggled twice, and style codes for printing.
#include "orders/size_run/cell_procedures.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives the small grid procedures directly on rows of the working table and looks at what they
// leave behind: keys in the type-ahead queue, changed fields and public values, the visible rows
// and the key bindings. Several of them are toggles or carry a flag between calls, so the order of
// the calls inside a test matters.
class CellProcedures : public WorkingLinesTest {
protected:
    std::string typed()
    {
        std::string keys;
        // Taking the keys also empties the queue, which is why the cursor test calls this once
        // before itemleft and ignores the result.
        while (auto k = kw::rt::keyboard().takeNext())
            keys += k->label + " ";
        return keys;
    }
};

TEST_F(CellProcedures, TheCursorAfterASizeCell)
{
    // A left arrow is expected when no cell after the column, up to last, holds a quantity. In the
    // first case cells 3 to 6 are all "*"; in the second cell 4 holds " 4", so nothing is typed;
    // in the fourth there is no later cell.
    const struct {
        std::vector<std::string> cells;
        int column, last;
        std::string keys;
    } cases[] = {
        {{" 1", " 2", "*", "*", "*", "*"}, 2, 6, "LEFTARROW "},
        {{" 1", " 2", "*", " 4", "*", "*"}, 2, 6, ""},
        {{" 1", " 2", "-", "*", "", ""}, 2, 4, "LEFTARROW "},
        {{" 1", " 2"}, 5, 5, "LEFTARROW "},
    };
    for (const auto& c : cases) {
        kw::orders::itemtzap();
        item(kWorking, "S12", 1, "TA1", c.cells);
        typed();
        kw::orders::itemleft(c.column, c.last);
        EXPECT_EQ(typed(), c.keys) << c.column;
    }
    // The same call, itemleft(5, 5), typed a left arrow in the last case above, so the noted key
    // alone makes the difference.
    kw::rt::keyboard().noteKey({"UPARROW", 0});
    kw::orders::itemleft(5, 5);
    EXPECT_EQ(typed(), "") << "after Up nothing is typed";
}

TEST_F(CellProcedures, TheF2Key)
{
    const uint32_t label = appendRow(kWorking, {{"zord", text("1")}});
    const uint32_t line = item(kWorking, "S5", 1, "TA1", {" 1"});
    const uint32_t subtotal = appendRow(kWorking, {{"zord", text("3")}, {"itt_ccode", text("RED")}});
    area(kWorking).go(subtotal);
    kw::orders::itemtaltp();
    EXPECT_EQ(trim(area(kWorking).value("itt_ccode").text()), "RATIO->");
    EXPECT_EQ(kw::core::globalValue("altu").number(), 3);
    // The colour code that "RATIO->" replaced is kept in this public value.
    EXPECT_EQ(trim(kw::core::globalText("lccurrent_itt_ccode_value")), "RED");

    kw::rt::WorkArea& ven = area(1);
    ven.goTop();
    ven.replace("voverride", Value::logical(false));
    ven.replace("viclassor", Value::logical(false));
    area(kWorking).go(line);
    ui_->expectBox(1, "cannot be changed");
    kw::orders::itemtaltp();
    ven.goTop();
    ven.replace("voverride", Value::logical(true));
    kw::core::setPublic("altp", Value::logical(false));
    // The first F2 on the item row puts "^" on the label row and the second takes it away,
    // starting from altp false.
    for (const char* mark : {"^", ""}) {
        area(kWorking).go(line);
        kw::orders::itemtaltp();
        EXPECT_EQ(area(kWorking).recno(), line) << "back on its row";
        area(kWorking).go(label);
        EXPECT_EQ(trim(area(kWorking).value("pt").text()), mark);
    }
}

TEST_F(CellProcedures, SpreadStatusViewAndStyleCodes)
{
    const uint32_t line = item(kWorking, "S5", 1, "TA1", {" 4", " 6", "x"});
    appendRow(kWorking, {{"zord", text("3")}});
    area(kWorking).go(line);
    // 4 + 6; the "x" cell adds nothing.
    EXPECT_EQ(kw::orders::scl_lintot(), 10);

    // Starts without bindings, so the F2 binding found at the end comes from the second siz_dist.
    kw::rt::keyBindings().clear();
    kw::orders::siz_dist();
    EXPECT_EQ(kinds(kWorking), (std::vector<std::string>{"3"})) << "the frame rows only";
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F2"));
    kw::orders::siz_dist();
    EXPECT_EQ(kinds(kWorking).size(), 2u);
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F2"));

    // The first call sets the flag, and the second sees it and leaves the already stripped codes
    // alone.
    bool stripped = false;
    kw::orders::itemscodes(stripped);
    kw::orders::itemscodes(stripped);
    EXPECT_TRUE(stripped);
    EXPECT_EQ(kinds(kWorking).size(), 1u);
    area(kWorking).goTop();
    EXPECT_EQ(area(kWorking).value("scode").text().substr(0, 8), "     TA1") << "the same after two calls";
}

} // namespace
} // namespace kw::test
