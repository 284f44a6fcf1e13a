// The tag marker on one row, on its partner and on runs of rows, in arrays
// and in cursors, sliding or at a fixed position.
#include "lists/tagging/marker_tagging.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "tagging_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives tag1line, tag2line and tagalines against small lists and reads back the row texts, the
// counters and the noted calls. A test builds an array or a cursor, makes it the current
// definition, and then tags. For arrays the row comes from the global xxr, for cursors from the
// record the work area stands on. gnNumTagged and gnordent are further globals the calls work on,
// so tests that check their values set them beforehand. Options go in as brace lists, where
// position alone gives a value its meaning.
class MarkerTagging : public TaggingTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it registers the list routines and sets marker to "->" and
        // marklen to 2, which the tagging needs.
        TaggingTest::SetUp();
        // current() spreads the definition over several globals. From "m.norows" it stores the
        // full name in nv and the part after "no", here "rows", in no.
        current({"xxrows", "m.xxr", "m.norows", 2});
        set("xxr", Value::numeric(1, 0));
    }
};

TEST_F(MarkerTagging, OneRowTogglesAndDisabledRowsStayAsTheyAre)
{
    // counted is the expected change of gnNumTagged: 1 for a row newly tagged, -1 for one
    // untagged, 0 for a disabled row.
    struct Case {
        const char* before;
        bool fixedPosition;
        const char* after;
        int counted;
    };
    // Sliding puts the marker in front, so "Alpha" grows by two characters. At a fixed position
    // the marker takes the place of the two leading blanks, and untagging puts the blanks back.
    const Case cases[] = {
        {"Alpha", false, "->Alpha", 1},  {"->Alpha", false, "Alpha", -1},  {"\\Gamma", false, "\\Gamma", 0},
        {"  Delta", true, "->Delta", 1}, {"->Delta", true, "  Delta", -1}, {"\\ Eps", true, "\\ Eps", 0},
        {"->\\Odd", false, "\\Odd", -1}, // a tagged row is untagged whatever follows the marker
    };
    // The row under test is the second one, so a call that ignored xxr would change "first". The
    // counter starts at 10, so an untagged row shows as 9 rather than as a negative number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        array("xxrows", texts({"first", c.before}));
        set("xxr", Value::numeric(2, 0));
        set("gnNumTagged", Value::numeric(10, 0));
        kw::lists::tag1line({false, c.fixedPosition, false, 0, 0});
        EXPECT_EQ(column1("xxrows"), (std::vector<std::string>{"first", c.after}));
        EXPECT_EQ(number("gnNumTagged"), 10 + c.counted);
    }
    // The calls pile up over the loop. Seven cases give seven show_gets, so the screen is
    // refreshed for a disabled row too.
    EXPECT_EQ(count(calls, "show_gets"), static_cast<int>(std::size(cases)));
}

TEST_F(MarkerTagging, WithoutACounterNoneIsMade)
{
    // gnNumTagged is left undefined on purpose here: tagging has to work without it and must not
    // create it as a side effect.
    array("xxrows", texts({"Alpha"}));
    kw::lists::tag1line({});
    EXPECT_EQ(column1("xxrows"), (std::vector<std::string>{"->Alpha"}));
    EXPECT_FALSE(globals().exists("gnNumTagged"));
}

TEST_F(MarkerTagging, FixedPositionGivesTheTextBackExactly)
{
    // The first text also ends in blanks. A tag and untag that trimmed the cell would lose them,
    // which the comparison of whole strings shows.
    array("xxrows", texts({"  Order 10001   ", "  Order 10002"}));
    for (int row : {1, 2}) {
        set("xxr", Value::numeric(row, 0));
        // The same call toggles: the first tags the row and the second, with xxr unchanged, untags
        // it.
        kw::lists::tag1line({false, true, false, 0, 0});
        kw::lists::tag1line({false, true, false, 0, 0});
    }
    EXPECT_EQ(column1("xxrows"), (std::vector<std::string>{"  Order 10001   ", "  Order 10002"}));
}

TEST_F(MarkerTagging, TheOrderOfTaggingIsWrittenIntoTheOrderColumn)
{
    array("xxrows", {{Value::character("A"), Value::numeric(0, 0), Value::numeric(0, 0)},
                     {Value::character("B"), Value::numeric(0, 0), Value::numeric(0, 0)}});
    set("gnordent", Value::numeric(4, 0));
    // Row 2 is tagged before row 1, so the numbers follow the order of tagging and not the row
    // order. gnordent starts at 4, which makes row 2 number 5 and row 1 number 6.
    for (int row : {2, 1}) {
        set("xxr", Value::numeric(row, 0));
        kw::lists::tag1line({false, false, false, 0, 3});
    }
    EXPECT_EQ(globals().element("xxrows", 2, 3).number(), 5);
    EXPECT_EQ(globals().element("xxrows", 1, 3).number(), 6);
    // xxr still points at row 1, so this untags it. Neither gnordent nor the number already in
    // column 3 is taken back.
    kw::lists::tag1line({false, false, false, 0, 3}); // untagging numbers nothing
    EXPECT_EQ(number("gnordent"), 6);
    EXPECT_EQ(globals().element("xxrows", 1, 3).number(), 6);
}

TEST_F(MarkerTagging, TwoRowListsTagThePartnerRow)
{
    // Rows pair up as 1 with 2 and 3 with 4. An odd row has its partner below, an even row above,
    // so starting from row 3 or from row 4 must reach the same pair.
    array("xxrows", texts({"1a", "1b", "2a", "2b"}));
    set("xxr", Value::numeric(3, 0));
    kw::lists::tag1line({true, false, false, 0, 0});
    EXPECT_EQ(column1("xxrows"), (std::vector<std::string>{"1a", "1b", "->2a", "->2b"}));
    set("xxr", Value::numeric(4, 0));
    kw::lists::tag1line({true, false, false, 0, 0});
    EXPECT_EQ(column1("xxrows"), (std::vector<std::string>{"1a", "1b", "2a", "2b"}));
    // tag2line toggles just the partner of the row it is given: 2 leads to row 1, and row 2 itself
    // stays untagged.
    kw::lists::tag2line(2); // the partner of an even row is the one before
    EXPECT_EQ(column1("xxrows"), (std::vector<std::string>{"->1a", "1b", "2a", "2b"}));
}

TEST_F(MarkerTagging, ACursorRowKeepsItsTextWholeThroughTagAndUntag)
{
    current({"xxcurs", "m.xxc", "m.nocurs", 4});
    // The field is ten characters wide and the first text fills it, so a marker of two characters
    // has no room without pushing out "IJ". The other texts are padded with blanks to the width.
    kw::rt::WorkArea& c = cursor("xxcurs", 10, {"ABCDEFGHIJ", "ABC", "->XYZ", "\\Off"});
    const std::vector<std::string> whole{"ABCDEFGHIJ", "ABC       ", "->XYZ     ", "\\Off      "};
    // The later comparisons rest on this starting state, so the test stops here if the cursor was
    // not built as expected.
    ASSERT_EQ(cursorTexts(c), whole);

    c.go(1);
    kw::lists::tag1line({false, false, true, 0, 0});
    // cursorTexts walks through the records but goes back to the one it started from. The next
    // tag1line therefore still works on record 1.
    EXPECT_EQ(cursorTexts(c)[0], "->ABCDEFGH"); // the field is full: its end is pushed out
    kw::lists::tag1line({false, false, true, 0, 0});
    // "IJ" is no longer in the field at this point, so untagging has to bring it back from outside
    // the field.
    EXPECT_EQ(cursorTexts(c), whole);

    c.go(3); // tagged by its build: only the marker goes
    kw::lists::tag1line({false, false, true, 0, 0});
    EXPECT_EQ(cursorTexts(c)[2], "XYZ       ");

    // The whole list, there and back.
    kw::lists::tagalines({kw::lists::TagMode::Tag, 0, 0, false, true, 0});
    // Record 3 was untagged just above and is tagged again here, while the disabled record 4 is
    // passed over.
    EXPECT_EQ(cursorTexts(c), (std::vector<std::string>{"->ABCDEFGH", "->ABC     ", "->XYZ     ", "\\Off      "}));
    EXPECT_EQ(c.recno(), 3u); // the highlighted row stays
    kw::lists::tagalines({kw::lists::TagMode::Untag, 0, 0, false, true, 0});
    // Tagging the whole list pushes out "IJ" as well, and untagging the whole list has to restore
    // it just as the single-row call does.
    EXPECT_EQ(cursorTexts(c), (std::vector<std::string>{"ABCDEFGHIJ", "ABC       ", "XYZ       ", "\\Off      "}));
}

TEST_F(MarkerTagging, AFullCursorRowChangedAfterTaggingLosesOnlyItsMarker)
{
    current({"xxcurs", "m.xxc", "m.nocurs", 4});
    // Tagging turns "ABCDEF" into "->ABCD" and pushes out "EF". After the replace the field holds
    // "->NEW ", so putting the old end back would give "NEW EF". The pushed-out end may return
    // only if the text is still the one that was tagged.
    kw::rt::WorkArea& c = cursor("xxcurs", 6, {"ABCDEF"});
    c.go(1);
    kw::lists::tag1line({false, false, true, 0, 0});
    c.replace("f1", Value::character("->NEW"));
    kw::lists::tag1line({false, false, true, 0, 0});
    EXPECT_EQ(cursorTexts(c)[0], "NEW   ");
}

TEST_F(MarkerTagging, ATaggedCursorRecordGetsTheRunningNumber)
{
    current({"xxcurs", "m.xxc", "m.nocurs", 4});
    kw::rt::WorkArea& c = cursor("xxcurs", 12, {"Order A", "Order B"});
    set("gnordent", Value::numeric(0, 0));
    set("gnNumTagged", Value::numeric(0, 0));
    // The record position chooses the row, so go() must come before each tag1line. Record 2 is
    // tagged first and gets 1 in f4, record 1 gets 2.
    c.go(2);
    kw::lists::tag1line({false, false, true, 0, 4});
    c.go(1);
    kw::lists::tag1line({false, false, true, 0, 4});
    c.go(2);
    EXPECT_EQ(c.value("f4").number(), 1);
    c.go(1);
    EXPECT_EQ(c.value("f4").number(), 2);
    EXPECT_EQ(number("gnNumTagged"), 2);
}

TEST_F(MarkerTagging, RunsOfRowsEitherWayRoundAndTheWholeList)
{
    // "r6" is tagged from the start and "\\r3" is disabled, so every run also meets rows that must
    // not be counted.
    const std::vector<std::string> start{"r1", "r2", "\\r3", "r4", "r5", "->r6"};
    struct Case {
        const char* what;
        kw::lists::TagMode mode;
        int first, last;
        std::vector<int> tagged;
        int counted;
    };
    // First and last both 0 mean the whole list, and a run may be given from its higher row. For 5
    // to 2, rows 5, 4 and 2 are newly tagged, row 3 is skipped and row 6 keeps its old tag: the
    // counter goes from 1 to 4.
    for (const Case& c : {Case{"whole list", kw::lists::TagMode::Tag, 0, 0, {1, 2, 4, 5, 6}, 4},
                          Case{"backwards", kw::lists::TagMode::Tag, 5, 2, {2, 4, 5, 6}, 3},
                          Case{"untag a run", kw::lists::TagMode::Untag, 4, 6, {}, -1},
                          Case{"untag everything", kw::lists::TagMode::Untag, 0, 0, {}, -1}}) {
        SCOPED_TRACE(c.what);
        array("xxrows", texts(start));
        set("gnNumTagged", Value::numeric(1, 0));
        // The noted calls and the typeahead outlive a case, so both are emptied before the exact
        // comparisons below.
        calls.clear();
        kw::rt::keyboard().clearTypeahead();
        kw::lists::tagalines({c.mode, c.first, c.last, false, false, 0});
        EXPECT_EQ(taggedRows(column1("xxrows")), c.tagged);
        EXPECT_EQ(number("gnNumTagged"), 1 + c.counted);
        EXPECT_EQ(column1("xxrows")[2], "\\r3");
        // One wait message and one refresh for the whole run, however many rows it has.
        EXPECT_EQ(calls, (std::vector<std::string>{"wait_omp", "show_gets"}));
        EXPECT_EQ(ui_->waitWindowText(), ""); // cleared at the end
        // A key is left in the typeahead only after tagging the whole list, not after a run or an
        // untagging.
        const bool rightArrow = c.first == 0 && c.mode == kw::lists::TagMode::Tag;
        EXPECT_EQ(kw::rt::keyboard().pending(), rightArrow ? 1u : 0u);
    }
}

TEST_F(MarkerTagging, AColourListShowsTheNewTextInItsMenu)
{
    array("xxrows", texts({"Alpha", "Beta", "Gamma"}));
    kw::rt::MenuSystem& menus = kw::rt::menus();
    // The popup has the same name as the array, and bar numbers match row numbers. Both have to
    // show the same text after tagging.
    menus.definePopup("xxrows");
    for (int bar = 1; bar <= 3; ++bar) {
        kw::rt::MenuItemOptions o;
        o.message = "row " + std::to_string(bar);
        menus.defineBar("xxrows", bar, column1("xxrows")[static_cast<size_t>(bar - 1)], o);
    }
    set("xxr", Value::numeric(2, 0));
    kw::lists::tag1line({false, false, false, 3, 0});
    // A run from 3 to 3 is a single row. The bars are redrawn by this path as well as by tag1line,
    // and the messages compared below must survive the new prompts.
    kw::lists::tagalines({kw::lists::TagMode::Tag, 3, 3, false, false, 3});
    std::vector<std::string> prompts;
    for (const kw::rt::MenuItem& bar : menus.popup("xxrows").bars)
        prompts.push_back(bar.prompt + " / " + bar.options.message);
    EXPECT_EQ(prompts, (std::vector<std::string>{"Alpha / row 1", "->Beta / row 2", "->Gamma / row 3"}));
}

TEST_F(MarkerTagging, ByNameOnlyTheModeMeansTheWholeList)
{
    array("xxrows", texts({"a", "b", "c"}));
    kw::core::callProcedure("tagalines", {Value::numeric(1, 0)});
    EXPECT_EQ(taggedRows(column1("xxrows")), (std::vector<int>{1, 2, 3}));
    // The name is found whatever its case. Mode 2 untags, here rows 2 to 3, so row 1 keeps its
    // tag.
    kw::core::callProcedure("TAGALINES", {Value::numeric(2, 0), Value::numeric(2, 0), Value::numeric(3, 0)});
    EXPECT_EQ(taggedRows(column1("xxrows")), (std::vector<int>{1}));
    set("xxr", Value::numeric(3, 0));
    // The last two arguments arrive as a text and a logical where the direct calls pass numbers.
    // The call must still simply tag row 3.
    kw::core::callProcedure("tag1line", {Value::logical(false), Value::logical(false), Value::logical(false),
                                         Value::character(""), Value::logical(false)});
    EXPECT_EQ(taggedRows(column1("xxrows")), (std::vector<int>{1, 3}));
}

} // namespace
} // namespace kw::test
