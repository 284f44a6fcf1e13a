// F2 and F3 tag and untag ranges of a list between two presses.
#include "core/messages/menu_names.h"
#include "lists/tagging/range_tagging.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/menu_model.h"
#include "tagging_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// Works the F2 and F3 keys through the key bindings and checks which rows end up tagged.
// tag_rangei binds the keys; a first press remembers the highlighted row in xxcp_row and the
// direction in xxcp_tag, and a second press of the same key carries out the range between the two
// rows. xxcp_row is 0 while no range is pending. Tests switch the keys on before pressing them,
// and most of what they check lives in globals or on the status bar.
class RangeTagging : public TaggingTest {
protected:
    void SetUp() override
    {
        TaggingTest::SetUp();
        messages({{"_01U0MFH9O", "Tag a Range", "Tag from here"},
                  {"_01U0MLWJG", "Untag a Range", "Untag from here"},
                  {"_SAR0V6T7V", "Range Tagging", "Range tagging is off."},
                  {"_SAR0V96VW", "Range Tagging", "Highlight a row first."}});
        // A menu program with a single pad stands in for the tag menu, so one pad in the system
        // menu proves that switching on ran it.
        kw::core::addMenuProgram(program().interpreter, "XEtagXXX",
                                 "DEFINE PAD _Tagging OF _MSYSMENU PROMPT 'Tagging'\r\n");
        std::vector<std::string> rows;
        // The numbers have two digits, so row 2 reads "Row 02", the form the status bar test
        // expects.
        for (int i = 1; i <= 12; ++i)
            rows.push_back((i < 10 ? "Row 0" : "Row ") + std::to_string(i));
        array("xxrows", texts(rows));
        current({"xxrows", "m.xxr", "m.norows", 2});
        set("xxr", Value::numeric(1, 0));
        set("norows", Value::numeric(12, 0));
    }

    void switchOn(bool cursor = false, const std::string& list = "xxrows")
    {
        kw::lists::tag_rangei({list, "m.xxr", "Rows: F2 tags, F3 untags", cursor, 0});
    }
    // Puts the highlight on the row and presses the key.
    static void press(const char* key, int row)
    {
        // The highlight has to be set before the key is dispatched, because the key's routine
        // takes its row from xxr.
        globalsOf().assign("xxr", Value::numeric(row, 0));
        // A failed ASSERT leaves only this helper, not the test that called it, so later steps
        // still run.
        ASSERT_TRUE(kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel(key))) << key << " is not bound";
    }
    static kw::rt::Globals& globalsOf() { return kw::core::programRuntime().globals; }
    static std::vector<int> range(int from, int to)
    {
        std::vector<int> r;
        for (int i = from; i <= to; ++i)
            r.push_back(i);
        return r;
    }
};

TEST_F(RangeTagging, SwitchingOnBindsTheKeysRunsTheTagMenuAndShowsTheStatus)
{
    switchOn();
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F2"));
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F3"));
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size(), 1u); // the generic menu "tag" ran
    EXPECT_EQ(ui_->status(), "Rows: F2 tags, F3 untags");
    // The list and its variables are kept in globals for the later key presses. tag_no holds the
    // name of the count variable without the "m." that the definition carries, while tag_xx keeps
    // its prefix.
    EXPECT_EQ(text("tag_arr"), "xxrows");
    EXPECT_EQ(text("tag_xx"), "m.xxr");
    EXPECT_EQ(text("tag_no"), "norows");
    EXPECT_EQ(number("xxcp_row"), 0);

    kw::core::callProcedure("tag_rangei"); // no arguments: off
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F2"));
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F3"));
    // Switching off has to release every one of these variables, not just reset them.
    for (const char* name : {"xxcp_tag", "xxcp_row", "tag_mess", "tag_arr", "tag_xx", "tag_no"})
        EXPECT_FALSE(globals().exists(name)) << name;
}

TEST_F(RangeTagging, SequencesOfF2AndF3)
{
    struct Step {
        const char* key;
        int row;
    };
    struct Case {
        const char* what;
        bool allTaggedFirst;
        std::vector<Step> steps;
        std::vector<int> tagged;
    };
    const std::vector<Case> cases{
        {"F2 7, F2 3 tags 3 to 7", false, {{"F2", 7}, {"F2", 3}}, range(3, 7)},
        {"F2 3, F2 7 the other way", false, {{"F2", 3}, {"F2", 7}}, range(3, 7)},
        {"F3 in between only moves the anchor", true, {{"F2", 7}, {"F3", 3}, {"F3", 9}}, {1, 2, 10, 11, 12}},
        {"F2 twice on one row", false, {{"F2", 5}, {"F2", 5}}, {5}},
        {"two ranges", false, {{"F2", 1}, {"F2", 2}, {"F2", 11}, {"F2", 12}}, {1, 2, 11, 12}},
        {"a pending range tags nothing", false, {{"F2", 4}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows;
        for (int i = 1; i <= 12; ++i)
            rows.push_back((c.allTaggedFirst ? "->Row " : "Row ") + std::to_string(i));
        array("xxrows", texts(rows));
        switchOn();
        for (const Step& s : c.steps)
            press(s.key, s.row);
        EXPECT_EQ(taggedRows(column1("xxrows")), c.tagged);
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F2")); // back after each press
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F3"));
    }
}

TEST_F(RangeTagging, APendingRangeShowsItsAnchorOnTheStatusBar)
{
    globals().setElement("xxrows", 7, 1,
                         Value::character("  Customer with a rather long name, 12 Long Street, Springfield"));
    switchOn();
    press("F2", 7);
    // The text shown has 38 characters, which with the two leading blanks makes 40: the cell is
    // cut first and trimmed afterwards.
    EXPECT_EQ(ui_->status(), "Tag from here: Customer with a rather long name, 12 L...");
    ASSERT_FALSE(ui_->waitWindows().empty());
    EXPECT_EQ(ui_->waitWindows().back().text, "Tag from here");
    EXPECT_EQ(number("xxcp_row"), 7);
    EXPECT_TRUE(get("xxcp_tag").logical());

    // The other key replaces the pending range: the direction turns and row 2 becomes the anchor.
    // The dots follow even a text short enough to need no cut.
    press("F3", 2);
    EXPECT_EQ(ui_->status(), "Untag from here: Row 02...");
    EXPECT_FALSE(get("xxcp_tag").logical());

    // The second F3 closes the range, so the status text given when switching on comes back.
    press("F3", 4);
    EXPECT_EQ(ui_->status(), "Rows: F2 tags, F3 untags");
    EXPECT_EQ(number("xxcp_row"), 0);
}

TEST_F(RangeTagging, NoRangeNoHighlightAndAnEmptyList)
{
    // The expected box is announced before the call that shows it. No range was switched on here,
    // so tag_range can only report that.
    ui_->expectBox(1, "Range tagging is off.");
    kw::lists::tag_range(true, false, 0);

    switchOn();
    ui_->expectBox(1, "Highlight a row first.");
    press("F2", 0);
    EXPECT_EQ(number("xxcp_row"), 0);

    set("norows", Value::numeric(0, 0));
    // The array still has its twelve rows, but the count variable says 0. That alone must keep
    // both presses from setting an anchor or tagging.
    press("F2", 3);
    press("F2", 5);
    EXPECT_TRUE(taggedRows(column1("xxrows")).empty());
    EXPECT_EQ(number("xxcp_row"), 0);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(RangeTagging, RangesOnACursorList)
{
    current({"xxcurs", "m.xxr", "m.norows", 3});
    kw::rt::WorkArea& c = cursor("xxcurs", 8, {"c1", "c2", "c3", "c4", "c5", "c6"});
    // The record stands on 6, outside the range. The range must follow xxr, and the walk over
    // records 2 to 4 must end back on 6.
    c.go(6);
    set("norows", Value::numeric(6, 0));
    switchOn(true, "xxcurs");
    press("F2", 4);
    press("F2", 2);
    EXPECT_EQ(taggedRows(cursorTexts(c)), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(c.recno(), 6u);
}

} // namespace
} // namespace kw::test
