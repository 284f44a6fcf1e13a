// The size-run toolbars: the Ratio button's enable rule (open order,
// subtotal row, no filter) followed on every refresh, and every button
// sending its key to the grid.
#include "orders/size_run/size_run_toolbars.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/table/filter_expr.h"
#include "runtime/ui/keyboard.h"

#include <QPushButton>

namespace kw::test {
namespace {

using kw::rt::Value;

// The buttons are tested through the keyboard buffer: a click puts a key label there and typed()
// takes it out again.
class SizeRunToolbars : public WorkingLinesTest {
protected:
    // Reading empties the buffer, so typed() serves both to collect the keys a click sent and,
    // with its result ignored, to drop keys left from before.
    std::string typed()
    {
        std::string keys;
        while (auto k = kw::rt::keyboard().takeNext())
            keys += k->label + " ";
        return keys;
    }
};

TEST_F(SizeRunToolbars, TheRatioButtonFollowsTheRow)
{
    const uint32_t line = item(kWorking, "S5", 1, "TA1", {" 1"});
    const uint32_t subtotal = appendRow(kWorking, {{"zord", text("3")}});
    const uint32_t label = appendRow(kWorking, {{"zord", text("1")}});
    kw::orders::tbr_itt_size_run bar;
    auto* ratio = bar.findChild<QPushButton*>("Cmd_itt_ratio1");
    ASSERT_NE(ratio, nullptr);
    EXPECT_FALSE(bar.isMovable());
    const struct {
        uint32_t row;
        bool open, filtered, enabled;
    } cases[] = {{line, true, false, false},
                 {label, true, false, false},
                 {subtotal, true, false, true},
                 {subtotal, false, false, false},
                 {subtotal, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.open ? " open" : " sent") + (c.filtered ? " filtered" : ""));
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(c.row);
        kw::core::setPublic("o_notsent", Value::logical(c.open));
        // The filter .T. lets each row through, so the subtotal row stays visible. The button must
        // go off because a filter is set, not because the row is hidden.
        if (c.filtered)
            itt.pushFilter(kw::rt::BoundExpr(".T."));
        // The row is selected again once the filter is in place, so Refresh judges this row
        // wherever the filter left the cursor.
        itt.go(c.row);
        bar.Refresh();
        EXPECT_EQ(ratio->isEnabled(), c.enabled);
        // The filter is taken off again, or the click below would meet a disabled button.
        if (c.filtered)
            itt.popFilter();
    }
    kw::core::setPublic("o_notsent", Value::logical(true));
    area(kWorking).go(subtotal);
    // A click on a disabled QPushButton does nothing, so the button has to be refreshed on an open
    // order's subtotal row first.
    bar.Refresh();
    typed();
    ratio->click();
    EXPECT_EQ(typed(), "F2 ");
}

TEST_F(SizeRunToolbars, TheWorksheetButtonsSendTheirKeys)
{
    kw::orders::tbrwks bar;
    typed();
    // The order of the names matters: the labels are compared below as one string, F2 for the
    // first button through ESC for the last.
    for (const char* name : {"CmdCallOff", "CmdHeader", "CmdMultFill", "CmdMultRatioFill", "CmdExit"}) {
        auto* b = bar.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    EXPECT_EQ(typed(), "F2 F3 F4 F5 ESC ");
}

} // namespace
} // namespace kw::test
