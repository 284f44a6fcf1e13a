// The keys and cell entry rules of the size run: the function-key subsets
// (open orders only for the copy families, the nothing-mapped subsets, "off"
// leaving Alt+F4/F5 alone), the date steps over month and year ends, and the
// entry rules per column, row kind and mode, with the ratio markers cleared
// whatever their spelling.
#include "orders/size_run/date_keys.h"
#include "orders/size_run/entry_rules.h"
#include "orders/size_run/function_key_map.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/value/date.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Each test starts with no keys bound and with the three copy handlers replaced by doubles. What a
// key does can then be read back as text: the double's entry in calls, such as "fkeysz 4", or the
// box the test window showed.
class SizeRunKeys : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // The bindings are reached through a global accessor, so they are emptied here. A key left
        // over from elsewhere would make an isBound check say something about another test.
        kw::rt::keyBindings().clear();
        for (const char* handler : {"fkeysz", "fkeycc", "fkeyemb"})
            double_(handler);
    }
    // What pressing the key does: the handler noted, a box shown, or nothing.
    std::string press(const char* label)
    {
        // An unbound key gives "-", which keeps it apart from "?", the answer for a key that is
        // bound but whose action neither calls a double nor shows a box.
        if (!kw::rt::keyBindings().isBound(label))
            return "-";
        // The sizes are taken before the action runs because calls and the shown boxes pile up
        // over the cases of one test. Without them the last entry of an earlier press would be
        // reported again.
        const size_t calls0 = calls.size(), boxes0 = ui_->shown().size();
        kw::rt::UiAction action = kw::rt::keyBindings().action(label);
        action.run();
        // The call is looked at before the box, so an action that did both would be reported by
        // its call.
        if (calls.size() > calls0)
            return calls.back();
        if (ui_->shown().size() > boxes0)
            return "box " + ui_->shown().back().text;
        return "?";
    }
};

TEST_F(SizeRunKeys, TheSubsetsOfTheFunctionKeys)
{
    const struct {
        const char* subset;
        bool open;
        const char* label;
        // The text press() must return. One that starts with "box " also supplies the box text to
        // expect.
        std::string does;
    } cases[] = {
        {"sz", true, "F4", "fkeysz 4"},
        {" SZ ", true, "F5", "fkeysz 5"},
        {"cc", true, "F3", "fkeycc 3"},
        {"emb", true, "F3", "fkeyemb 3"},
        {"sz", false, "F3", "-"}, // a sent order keeps what the keys had
        {"nosuch", true, "F3", "-"},
        {"345off", false, "F6", "box Nothing is mapped to F6 here."},
        {"s45off", false, "SHIFT+F4", "box Nothing is mapped to Shift+F4 here."},
        {"c45off", false, "CTRL+F5", "box Nothing is mapped to Ctrl+F5 here."},
        {"tcd", false, "F3", "box Nothing is mapped to F3 here."},
        {"a45off", false, "ALT+F4", "box Nothing Mapped to Alt+F4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subset) + " " + c.label);
        // Without this the "-" cases would prove nothing: "emb" has just bound F3, so the next
        // case, "sz" on a sent order, would still find "fkeyemb 3" there.
        kw::rt::keyBindings().clear();
        kw::core::setPublic("o_notsent", Value::logical(c.open));
        kw::orders::onkeylab("item", c.subset);
        // rfind with position 0 is a prefix test. The expected box must be announced before the
        // key is pressed, and substr(4) drops the "box " that press() puts in front.
        if (c.does.rfind("box ", 0) == 0)
            ui_->expectBox(1, c.does.substr(4));
        EXPECT_EQ(press(c.label), c.does);
    }
    // "off" clears the copy keys but not Alt+F4 and Alt+F5.
    kw::rt::keyBindings().clear();
    // The subsets are bound on top of each other: "sz" and "c45off" supply the keys that "off"
    // must remove, and "a45off" the two Alt keys it must leave.
    kw::core::setPublic("o_notsent", Value::logical(true));
    kw::orders::onkeylab("item", "sz");
    kw::orders::onkeylab("item", "a45off");
    kw::orders::onkeylab("item", "c45off");
    kw::orders::onkeylab("item", "off");
    for (const char* gone : {"F3", "F4", "F5", "CTRL+F4", "CTRL+F5"})
        EXPECT_FALSE(kw::rt::keyBindings().isBound(gone)) << gone;
    EXPECT_TRUE(kw::rt::keyBindings().isBound("ALT+F4"));
    EXPECT_TRUE(kw::rt::keyBindings().isBound("ALT+F5"));
    // The order is still open and "off" has just freed F3, so the set name is the one reason left
    // for F3 to stay unbound.
    kw::orders::onkeylab("other", "sz");
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F3")) << "another set changes nothing";
}

TEST_F(SizeRunKeys, TheDateSteps)
{
    const auto day = [](int y, int m, int d) { return kw::rt::julianFromYmd(y, m, d); };
    // A fixed day is handed to dateStep as today, so the expected dates don't depend on the day
    // the test runs.
    const int32_t today = day(2026, 6, 10);
    // A step of 15 moves to the next 1st or 15th and not by fifteen days: March 14 goes to March
    // 15, March 15 to April 1, and backwards January 1 goes to December 15. A step of 1 is a plain
    // day. An empty date (0) becomes today whatever the step, so 0 with step 1 is not tomorrow,
    // and step 0 gives today from a filled date too.
    const struct {
        int32_t from;
        int step;
        int32_t to;
    } cases[] = {
        {day(2026, 12, 31), 15, day(2027, 1, 1)},
        {day(2026, 1, 1), -15, day(2025, 12, 15)},
        {day(2026, 3, 15), -15, day(2026, 3, 1)},
        {day(2026, 3, 14), 15, day(2026, 3, 15)},
        {day(2026, 3, 15), 15, day(2026, 4, 1)},
        {day(2026, 3, 16), -15, day(2026, 3, 15)},
        {day(2026, 3, 2), -15, day(2026, 3, 1)},
        {0, 1, today},
        {day(2026, 2, 28), 1, day(2026, 3, 1)},
        {day(2026, 3, 1), -1, day(2026, 2, 28)},
        {day(2026, 3, 1), 0, today},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kw::orders::dateStep(c.from, c.step, today), c.to) << c.from << " " << c.step;

    // On the row's field, the keys bound by name.
    item(kWorking, "S5", 1, "TA1", {" 1"});
    // dateflds keeps the field name in datevar. That is how datefld, which is given just a step,
    // knows which field of the current row to change.
    kw::orders::dateflds("dtl_sdate");
    EXPECT_EQ(kw::core::globalText("datevar"), "dtl_sdate");
    EXPECT_TRUE(kw::rt::keyBindings().isBound("CTRL+UPARROW"));
    kw::rt::WorkArea& itt = area(kWorking);
    // The step on the row itself is checked where the working table has this field. December 20 is
    // past the 15th, so the half-month step lands on January 1 of the next year.
    if (itt.table().fieldIndex("dtl_sdate") >= 0) {
        itt.replace("dtl_sdate", Value::date(day(2026, 12, 20)));
        kw::orders::datefld(15);
        EXPECT_EQ(itt.value("dtl_sdate").julianDay(), day(2027, 1, 1));
    }
    kw::orders::dateflds("");
    EXPECT_FALSE(kw::rt::keyBindings().isBound("T"));
}

TEST_F(SizeRunKeys, TheEntryRulesPerColumnRowAndMode)
{
    kw::rt::WorkArea& ven = area(1);
    ven.goTop();
    // Class 3 and voverride are set for the whole table of cases, yet the price class and unit
    // price cells open just in the two cases that also turn altp on.
    ven.replace("viclass", num(3));
    ven.replace("voverride", Value::logical(true));
    // The three size cells give one case each: " 3" is a quantity that may be edited, "*" a size
    // that is not available, and "-" a size that does not exist.
    const uint32_t itemRow = item(kWorking, "S5", 1, "TA1", {" 3", "*", "-"});
    // Option 1 is filled and option 2 stays blank, which is what separates the two iwcc cases:
    // iwcc(1) allows entry and iwcc(2) refuses it.
    area(kWorking).replace("ccopt1", text("EMB"));
    // The subtotal row carries five sizes in znums, so size 6 is refused here even while ratio
    // entry is open.
    const uint32_t subtotal =
        appendRow(kWorking, {{"zord", text("3")}, {"znums", num(5)}, {"z_id", text("S5")}, {"ccopt1", text("EMB")}});
    // A row of neither kind. The column "other" is false in every case, so no rule tested here may
    // open a cell on it.
    const uint32_t separator = appendRow(kWorking, {{"zord", text("6")}});
    using Rule = std::function<bool()>;
    const struct {
        const char* name;
        Rule rule;
        bool item, subtotal, other; // may be entered on these rows
        // altu 1 stands for open ratio entry and altp for the price override; cases that leave
        // them out run with both off. With altu 1 the subtotal row opens for sizes 1 to 3 and for
        // units, while the "*" and "-" cells of the item row stay closed.
        int altu = 0;
        bool altp = false;
    } cases[] = {
        {"size 1", [] { return kw::orders::iwsz(1); }, true, false, false},
        {"size 1, ratio open", [] { return kw::orders::iwsz(1); }, true, true, false, 1},
        {"size 6 past the scale", [] { return kw::orders::iwsz(6); }, false, false, false, 1},
        {"size 2 not available", [] { return kw::orders::iwsz(2); }, false, true, false, 1},
        {"size 3 no such size", [] { return kw::orders::iwsz(3); }, false, true, false, 1},
        {"option 1", [] { return kw::orders::iwcc(1); }, true, true, false},
        {"option 2 blank", [] { return kw::orders::iwcc(2); }, false, false, false},
        {"units", [] { return kw::orders::iwtu(); }, false, false, false},
        {"units, ratio open", [] { return kw::orders::iwtu(); }, false, true, false, 1},
        {"price class", [] { return kw::orders::iwpt(); }, false, false, false},
        {"price class, override on", [] { return kw::orders::iwpt(); }, true, false, false, 0, true},
        {"unit price, override on", [] { return kw::orders::iwup(); }, true, false, false, 0, true},
        {"unit price", [] { return kw::orders::iwup(); }, false, false, false},
        {"logo", [] { return kw::orders::iwja(1); }, true, false, false},
        {"tape location without tape", [] { return kw::orders::iwloca(1); }, false, false, false},
        {"tc obr without logo", [] { return kw::orders::iwtc_obr(1); }, false, false, false},
        {"note", [] { return kw::orders::iwnt(); }, true, false, false},
        {"first", [] { return kw::orders::iwb1(); }, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both modes are set for each case, so an open ratio or override does not carry over into
        // the next one.
        kw::core::setPublic("altu", num(c.altu));
        kw::core::setPublic("altp", Value::logical(c.altp));
        for (const auto& [row, expected] :
             {std::pair{itemRow, c.item}, std::pair{subtotal, c.subtotal}, std::pair{separator, c.other}}) {
            // The rules get no row as an argument. They judge the row the working area stands on,
            // so the cursor must be placed before each call.
            area(kWorking).go(row);
            EXPECT_EQ(c.rule(), expected) << "row " << row;
        }
    }
    // A refused size cell leaves sku_cell 0; an entered one keeps its value.
    kw::core::setPublic("altu", num(0));
    area(kWorking).go(itemRow);
    // iwsz does more than answer: it also leaves the cell's number and content in public
    // variables. For " 3" in size 1, sku_cell becomes 1 and sizevalue 3.
    EXPECT_TRUE(kw::orders::iwsz(1));
    EXPECT_EQ(kw::core::globalValue("sku_cell").number(), 1);
    EXPECT_EQ(kw::core::globalValue("sizevalue").number(), 3);
    EXPECT_FALSE(kw::orders::iwsz(2));
    EXPECT_EQ(kw::core::globalValue("sku_cell").number(), 0);
    // The prefix is filled even though the cell was refused, so the "*" that caused the refusal
    // can still be read.
    EXPECT_EQ(kw::core::globalText("sizeprefix"), "*");
    // Not an item row: a blank status text unless any row is asked for.
    area(kWorking).go(separator);
    kw::orders::iwstatus("", 0);
    // The blank status is one space, not an empty string.
    EXPECT_EQ(ui_->status(), " ");
}

// One call of iwhen must end ratio entry for the whole table: it replaces the marker on rows other
// than the current one, returns to the row it started from, sets altu back to 0 and lets go of the
// saved text.
TEST_F(SizeRunKeys, RowEntryEndsRatioEntryWhateverTheMarker)
{
    item(kWorking, "S5", 1, "TA1", {" 3"});
    const uint32_t first = appendRow(kWorking, {{"zord", text("3")}, {"itt_ccode", text("RATIO->")}});
    const uint32_t second = appendRow(kWorking, {{"zord", text("3")}, {"itt_ccode", text("ratio ->")}});
    const uint32_t other = appendRow(kWorking, {{"zord", text("3")}, {"itt_ccode", text("KEEP")}});
    // The round without saved text comes first, while the public variable holds no text yet. In
    // the second round the saved "12.50%" must take the marker's place on both rows.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "the text F2 saved" : "no saved text");
        for (const uint32_t r : {first, second}) {
            area(kWorking).go(r);
            // The round before has overwritten the markers, so each row gets its own spelling back
            // before iwhen runs again.
            area(kWorking).replace("itt_ccode", text(r == first ? "RATIO->" : "ratio ->"));
        }
        if (saved)
            kw::core::setPublic("lccurrent_itt_ccode_value", text("12.50%"));
        kw::core::setPublic("altu", num(1));
        area(kWorking).go(first);
        EXPECT_TRUE(kw::orders::iwhen());
        EXPECT_EQ(area(kWorking).recno(), first) << "the cursor stays";
        for (const uint32_t r : {first, second}) {
            area(kWorking).go(r);
            EXPECT_EQ(trim(area(kWorking).value("itt_ccode").text()), saved ? "12.50%" : "") << r;
        }
        area(kWorking).go(other);
        // A code that is not a ratio marker must survive, which shows that iwhen replaces by
        // content and not by row kind: this row is a subtotal like the other two.
        EXPECT_EQ(trim(area(kWorking).value("itt_ccode").text()), "KEEP");
        EXPECT_EQ(kw::core::globalValue("altu").number(), 0);
        // If the saved text stayed, a later ratio entry without one would write the old percentage
        // instead of a blank.
        EXPECT_FALSE(kw::core::globalValue("lccurrent_itt_ccode_value").isCharacter()) << "released";
    }
    // altu is already 0 here, so a further row entry must leave it there and not count down to -1.
    kw::orders::iwhen();
    EXPECT_EQ(kw::core::globalValue("altu").number(), 0) << "never below 0";
}

} // namespace
} // namespace kw::test
