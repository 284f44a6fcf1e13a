// The tagger: its result texts in each mode, OK and Cancel with the user's
// filters on, the disabled-row message, the empty list, the counts and the
// OK buttons' enabling, the initial row, and Filter By of a list view
// running through it.
#include "core/tables/table_open.h"
#include "lists/listview_setup/listview_setup.h"
#include "runtime/value/error.h"
#include "tests/lists/tagger/tagger_fixture.h"

namespace kw::test {
namespace {

using kw::lists::frm_tagger;

class TaggerForm : public TaggerTest {};

TEST_F(TaggerForm, ResultTextsOfEachMode)
{
    // The result starts with OK and the button's number, then the picked key, then the checked
    // keys. Plain tag mode returns checks only, pick mode the highlighted row only, and tag-pick
    // both. Cancel gives an empty text even with rows checked.
    struct Case {
        const char* name;
        bool pick;
        bool tagPick;
        // Checked in this order, and the order matters: C3 before A1 gives C3's tag first,
        // although A1 is the higher row.
        std::vector<std::string> checks;
        const char* highlighted;
        const char* button;
        std::string result;
        int oc;
    } cases[] = {
        {"tag, checked C3 then A1",
         false,
         false,
         {"C3", "A1"},
         "B2",
         "Tbr_btn_ok2",
         "OK2<tag>C3</tag><tag>A1</tag>",
         1},
        {"tag, nothing checked", false, false, {}, "B2", "Tbr_btn_ok1", "OK1", 1},
        {"tag-pick, nothing checked", false, true, {}, "B2", "Tbr_btn_ok1", "OK1<pick>B2</pick>", 1},
        {"tag-pick with checks", false, true, {"A1"}, "C3", "Tbr_btn_ok1", "OK1<pick>C3</pick><tag>A1</tag>", 1},
        {"pick", true, false, {}, "B2", "Tbr_btn_ok2", "OK2<pick>B2</pick>", 1},
        {"cancel", false, false, {"A1"}, "A1", "Tbr_btn_cancel1", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, or the answer of the case before could satisfy the check on oc.
        kw::core::setPublic("oc", Value::numeric(7, 0));
        const std::string result = tag(
            args(c.pick, {{21, Value::character(" \\<Second")}, {48, Value::logical(c.tagPick)}}), [&](frm_tagger& f) {
                // Cancel is set as soon as the tagger opens, so leaving by any way other than a
                // successful OK already counts as cancel.
                EXPECT_EQ(oc(), 2) << "oc is cancel while the tagger is open";
                for (const std::string& k : c.checks)
                    check(f, k);
                highlight(f, c.highlighted);
                press(f, c.button);
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(oc(), c.oc);
    }
}

TEST_F(TaggerForm, TheCloseBoxIsCancel)
{
    // Counts the runs of the open text: the second line put into a[4], the fifth argument, adds 1
    // each time.
    kw::core::setPublic("gnOpened", Value::numeric(0, 0));
    std::vector<Value> a = args(false);
    a[4] = Value::character("SELECT tgd\r\ngnOpened = gnOpened + 1");
    const std::string result = tag(a, [](frm_tagger& f) {
        check(f, "A1");
        // Keeps only the rows with A1's city. Basel occurs once, so one row is left.
        list(f).setfilterto(rowOf(f, "A1"), list(f).columnPosition("CITY"));
        ASSERT_EQ(list(f).rowCount(), 1);
        f.close();
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(oc(), 2);
    // The open text ran for the filter and once more on closing, and the
    // user's filter is off the caller's data.
    EXPECT_EQ(kw::core::globalValue("gnOpened").number(), 2);
    kw::rt::WorkArea& tgd = kw::rt::workAreas().at(kw::rt::workAreas().areaOf("tgd"));
    // An empty filter text shows that the cursor goes back to the caller with all its rows
    // visible.
    EXPECT_EQ(tgd.filter().text(), "");
}

TEST_F(TaggerForm, CancelAfterAFilterRunsTheOpenTextAgainAndLeavesTheDataUnfiltered)
{
    kw::core::setPublic("gnOpened", Value::numeric(0, 0));
    std::vector<Value> a = args(false);
    a[4] = Value::character("SELECT tgd\r\ngnOpened = gnOpened + 1");
    const std::string result = tag(a, [](frm_tagger& f) {
        list(f).setfilterto(rowOf(f, "B2"), list(f).columnPosition("CITY"));
        EXPECT_EQ(list(f).rowCount(), 1);
        press(f, "Tbr_btn_cancel1");
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(oc(), 2);
    EXPECT_EQ(kw::core::globalValue("gnOpened").number(), 2);
    kw::rt::WorkArea& tgd = kw::rt::workAreas().at(kw::rt::workAreas().areaOf("tgd"));
    EXPECT_EQ(tgd.filter().text(), "");

    // Without filters Cancel runs nothing.
    tag(a, [](frm_tagger& f) { press(f, "Tbr_btn_cancel1"); });
    // The count is still 2 from the first tagger, so neither opening nor an unfiltered Cancel ran
    // the text.
    EXPECT_EQ(kw::core::globalValue("gnOpened").number(), 2);
}

TEST_F(TaggerForm, TheFirstOkRemovesASearchAndKeepsTheChecksTheSecondReturnsThem)
{
    const std::string result = tag(args(false), [](frm_tagger& f) {
        check(f, "C3");
        check(f, "A1");
        // The search ignores case: GAMMA finds "Gamma Sport" and hides the other three rows. A1
        // stays checked while it is hidden.
        f.sherlock_("GAMMA", 0);
        ASSERT_EQ(list(f).rowCount(), 1);
        EXPECT_EQ(counted(f, "txt_tally"), "1");
        EXPECT_EQ(counted(f, "txt_checked"), "1"); // the shown rows that are checked
        // With a search on, this press only takes the search off. The form stays open with 4 rows
        // and both checks, and oc is still 2; the next press returns the result.
        press(f, "Tbr_btn_ok1");
        ASSERT_FALSE(f.isReleased());
        EXPECT_EQ(list(f).rowCount(), 4);
        EXPECT_EQ(counted(f, "txt_checked"), "2");
        EXPECT_EQ(oc(), 2);
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(result, "OK1<tag>C3</tag><tag>A1</tag>");
    EXPECT_EQ(oc(), 1);
}

TEST_F(TaggerForm, PickOnADisabledRowShowsItsButtonsMessageAndStaysOpen)
{
    // Argument 49 is the message of OK button 1 for a disabled row; the other buttons have their
    // own in the positions after it.
    const std::string result = tag(args(true, {{49, Value::character("Delta is retired.")}}), [this](frm_tagger& f) {
        highlight(f, "D4");
        ui_->expectBox(1, "Delta is retired.");
        press(f, "Tbr_btn_ok1");
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        ASSERT_FALSE(f.isReleased());
        // The refused pick leaves no partial result behind, so the next OK on an enabled row
        // starts afresh.
        EXPECT_EQ(f.returnValue(), "");
        EXPECT_EQ(oc(), 2);
        highlight(f, "A1");
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(result, "OK1<pick>A1</pick>");
}

TEST_F(TaggerForm, OkInPickModeOnAnEmptyListAnswersNothingAndCancel)
{
    // Replaces the cursor from SetUp with an empty one before the tagger opens.
    rows({});
    const std::string result = tag(args(true), [](frm_tagger& f) {
        EXPECT_EQ(counted(f, "txt_tally"), "0");
        EXPECT_FALSE(f.toolbar()->sherlock()->isEnabled());
        // No flag that disables the button for an empty list is passed, so OK can be pressed. With
        // no row to pick, it ends as a cancel: empty text and oc 2.
        EXPECT_TRUE(button(f, "Tbr_btn_ok1")->isEnabled());
        press(f, "Tbr_btn_ok1");
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(oc(), 2);
}

TEST_F(TaggerForm, CountsAndTheNoneCheckedButtonFollowEveryCheck)
{
    // OK 2 with its none-checked flag (argument 35); Check All skips the disabled row.
    tag(args(false, {{21, Value::character("Second")}, {35, Value::logical(true)}}), [](frm_tagger& f) {
        EXPECT_EQ(counted(f, "txt_tally"), "4");
        EXPECT_EQ(counted(f, "txt_checked"), "0");
        EXPECT_FALSE(button(f, "Tbr_btn_ok2")->isEnabled());
        EXPECT_FALSE(button(f, "Tbr_btn_uncheckall1")->isEnabled());
        check(f, "B2");
        EXPECT_EQ(counted(f, "txt_checked"), "1");
        EXPECT_TRUE(button(f, "Tbr_btn_ok2")->isEnabled());
        // Unchecking the only checked row brings the count back to 0, and button 2 goes off again
        // at once.
        list(f).checker(rowOf(f, "B2"), 1, false);
        EXPECT_EQ(counted(f, "txt_checked"), "0");
        EXPECT_FALSE(button(f, "Tbr_btn_ok2")->isEnabled());

        press(f, "Tbr_btn_checkall1");
        // Three of the four rows: the disabled D4 is passed over, as the checks below show.
        EXPECT_EQ(counted(f, "txt_checked"), "3");
        EXPECT_TRUE(list(f).isChecked(rowOf(f, "C3"), 1));
        EXPECT_FALSE(list(f).isChecked(rowOf(f, "D4"), 1));
        EXPECT_TRUE(button(f, "Tbr_btn_ok2")->isEnabled());
        press(f, "Tbr_btn_uncheckall1");
        EXPECT_EQ(counted(f, "txt_checked"), "0");
        EXPECT_FALSE(list(f).isChecked(rowOf(f, "C3"), 1));
        EXPECT_FALSE(button(f, "Tbr_btn_ok2")->isEnabled());
        press(f, "Tbr_btn_cancel1");
    });
}

TEST_F(TaggerForm, PickModeHidesTheTaggingMembersAndButtonsTakeTheirCaptions)
{
    tag(args(true,
             {{19, Value::character("\\<Choose")}, {25, Value::character("Fourth")}, {27, Value::character("Leave")}}),
        [](frm_tagger& f) {
            EXPECT_TRUE(button(f, "Tbr_btn_checkall1")->isHidden());
            EXPECT_TRUE(button(f, "Tbr_btn_uncheckall1")->isHidden());
            EXPECT_TRUE(f.toolbar()->checked()->isHidden());
            // The access key mark \< of the stored caption becomes Qt's ampersand.
            EXPECT_EQ(button(f, "Tbr_btn_ok1")->text(), "&Choose");
            EXPECT_EQ(button(f, "Tbr_btn_cancel1")->text(), "Leave");
            // No caption was passed for button 2 (argument 21), so it stays hidden, while button 4
            // shows because argument 25 gave it one.
            EXPECT_TRUE(button(f, "Tbr_btn_ok2")->isHidden());
            // Button 4 follows buttons 2 and 3: shown with its caption and working.
            EXPECT_FALSE(button(f, "Tbr_btn_ok4")->isHidden());
            EXPECT_TRUE(button(f, "Tbr_btn_ok4")->isEnabled());
            press(f, "Tbr_btn_cancel1");
        });
}

TEST_F(TaggerForm, TheHighlightedRowsStatusAndWaitWindowTexts)
{
    // Status column CITY (argument 17), wait-window column NAME (18).
    tag(args(true, {{17, Value::character("CITY")}, {18, Value::character("NAME")}}), [this](frm_tagger& f) {
        // The first row is highlighted on opening, so its texts are there before any move. The
        // status text is the caption, three dots and the cell; the wait window shows the cell
        // alone.
        EXPECT_EQ(ui_->status(), "Tag Demo...Basel");
        EXPECT_EQ(ui_->waitWindowText(), "Alpha Ski");
        highlight(f, "C3");
        EXPECT_EQ(ui_->status(), "Tag Demo...Zurich");
        EXPECT_EQ(ui_->waitWindowText(), "Gamma Sport");
        press(f, "Tbr_btn_cancel1");
    });
}

TEST_F(TaggerForm, TheInitialRowIsTheFirstWithTheTextElseTheFirstRow)
{
    struct Case {
        const char* value;
        // The whole cell has to match: "Gamma Sport" finds C3, but "Gamma" is only its beginning
        // and falls back to the first row, just like a text that occurs nowhere.
        const char* row;
    } cases[] = {{"Gamma Sport", "C3"}, {"Gamma", "A1"}, {"Nobody", "A1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Argument 3 names the column to look in and argument 4 the text to look for.
        tag(args(true, {{3, Value::character("NAME")}, {4, Value::character(c.value)}}), [&](frm_tagger& f) {
            EXPECT_EQ(list(f).highlightedRow(), rowOf(f, c.row));
            press(f, "Tbr_btn_cancel1");
        });
    }
}

TEST_F(TaggerForm, WhileOpenTheFormIsReachedByItsUniqueNameAndThenNotAnyMore)
{
    std::string name;
    tag(args(false), [&](frm_tagger& f) {
        name = f.uniqueName();
        EXPECT_EQ(name.rfind("frm_tagger_", 0), 0u);
        EXPECT_EQ(f.objectName().toStdString(), name);
        // A public variable with the form's unique name refers to the form while it is open, and
        // the list carries the same name as its parent window. The variable must be gone after
        // closing, since the form it refers to is closed.
        EXPECT_EQ(kw::rt::toQObject(kw::core::globalValue(name)), &f);
        EXPECT_EQ(kw::rt::objectProperty(&list(f), "_parentwindowname").text(), name);
        press(f, "Tbr_btn_cancel1");
    });
    EXPECT_FALSE(kw::core::programRuntime().globals.exists(name));
}

TEST_F(TaggerForm, ACaptionHoldingQuotesAndAnAmpersandShowsAsTyped)
{
    // Stored code passes values: a caption made from typing is never code.
    const std::string caption = "Search Results - O'Brien \"Ski\" & Co ] [ ) + x";
    kw::core::setPublic("lcCap", Value::character(caption));
    kw::core::setPublic("lcOk", Value::character("Save & \\<Go"));
    // A starting value that no tagger returns, so a call that assigned nothing would be noticed.
    kw::core::setPublic("lcResult", Value::character("?"));
    hook.expect("frm_tagger*", [&](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), caption);
        // Both kinds of ampersand meet here: the typed one is doubled so that Qt shows it, and the
        // \< mark becomes a single one in front of G.
        EXPECT_EQ(f.findChild<QPushButton*>("Tbr_btn_ok1")->text(), "Save && &Go");
        highlight(static_cast<frm_tagger&>(f), "C3");
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_ok1");
    });
    // Runs as stored code does. The caption travels as the variable m.lcCap, so its quotes and
    // brackets are not parsed as part of the line. The .T. in position 12 asks for pick mode, and
    // m.lcOk is in position 19, the first OK caption.
    kw::core::programRuntime().interpreter.runLines(
        "lcResult = tagger_xxx('TGD', 'tgd', '', '', 'SELECT tgd', '', '', m.lcCap, 'QEL', 'KWANTA', '', .T., .F., "
        "'', 0, '', '', '', m.lcOk)");
    EXPECT_EQ(kw::core::globalText("lcResult"), "OK1<pick>C3</pick>");
}

TEST_F(TaggerForm, TheOlderParameterTextIsReadNeverRun)
{
    kw::core::setPublic("lcdeopen", Value::character("SELECT tgd"));
    kw::core::setPublic("lcCap", Value::character("Pick \"one\", 'any' & [all]"));
    // The parameter text below names the field ven.v_id, so the vendor table must be open when it
    // is read.
    kw::core::xxopen(kw::core::kVendorArea);
    hook.expect("frm_tagger*", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Pick \"one\", 'any' & [all]");
        highlight(static_cast<frm_tagger&>(f), "B2");
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_ok1");
    });
    // A single argument that holds the whole list as text. It mixes the value forms that are
    // accepted: strings in double quotes, single quotes or brackets, variables with and without
    // m., a table field, logicals and a number.
    const std::string text = "\"TGD\", 'tgd', [NAME], \"\", m.lcdeopen, \"\", \"\", lcCap, ven.v_id, "
                             "\"KWANTA\", \"\", .T., .F., \"\", 0";
    EXPECT_EQ(kw::lists::tagger_xxx({Value::character(text)}), "OK1<pick>B2</pick>");

    // Anything but a value is refused before a tagger opens.
    kw::core::setPublic("gnRan", Value::numeric(0, 0));
    // In turn: a function call, a macro, a sum, an unknown name and a string that is not closed.
    // None of them is a plain value.
    for (const char* bad : {"\"TGD\", \"tgd\", STRTRAN(\"a\", \"b\")", "\"TGD\", &lcdeopen", "\"TGD\", gnRan + 1",
                            "\"TGD\", \"tgd\", nosuchname", "\"TGD\", \"open"}) {
        SCOPED_TRACE(bad);
        try {
            kw::lists::tagger_xxx({Value::character(bad)});
            ADD_FAILURE() << "no error";
        } catch (const kw::rt::RuntimeError& e) {
            // The message has to name tagger_xxx, so that the call at fault can be found from the
            // error alone.
            EXPECT_NE(std::string(e.what()).find("tagger_xxx"), std::string::npos) << e.what();
        }
    }
}

TEST_F(TaggerForm, ArgumentsOfTheWrongKindAreRefusedByName)
{
    // Runs a call that should be refused, checks the error number and returns the error's text. A
    // call that goes through returns "no error", which does not contain the name searched for
    // below.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const kw::rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), kw::rt::err::DataTypeMismatch);
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // A number for the caption; more than 60 arguments. No tagger opens.
    EXPECT_NE(message([] {
                  kw::lists::tagger_xxx(args(false, {{8, Value::numeric(5, 0)}}));
              }).find("tagger_xxx"),
              std::string::npos);
    // One argument more than the 60 positions there are.
    EXPECT_NE(message([] { kw::lists::tagger_xxx(std::vector<Value>(61, Value::character(""))); }).find("tagger_xxx"),
              std::string::npos);
    // Empty values of any kind count as left out.
    const kw::lists::TaggerArguments a =
        kw::lists::TaggerArguments::fromValues({Value::character("L"), Value::logical(false), Value::numeric(0, 0)});
    // .F. in position 2 and 0 in position 3 both arrive as empty texts, not as a type error.
    EXPECT_EQ(a.controlSource, "");
    EXPECT_EQ(a.initialColumn, "");
}

TEST_F(TaggerForm, ArgumentsGoWhereTheirPositionSays)
{
    // Every argument a text naming its position, the flags and the pane
    // location as their kinds.
    std::vector<Value> v;
    for (int i = 1; i <= 60; ++i)
        v.push_back(Value::character("#" + std::to_string(i)));
    // Only 35, 46 and 48 are true, so a flag read from a neighbouring position would come out
    // false.
    for (int flag : {12, 13, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 46, 48})
        v[static_cast<size_t>(flag - 1)] = Value::logical(flag == 35 || flag == 48 || flag == 46);
    // Index 14 is position 15, the one argument here that must be a number.
    v[14] = Value::numeric(2, 0);
    const kw::lists::TaggerArguments a = kw::lists::TaggerArguments::fromValues(v);
    EXPECT_EQ(a.listName, "#1");
    EXPECT_EQ(a.closeText, "#7");
    EXPECT_EQ(a.root, "#11");
    // Picture columns are not in a row: the first is position 14, the second 44 and the third 53.
    // The double-click columns are split in the same way, from 16 to 45 and on to 60.
    EXPECT_EQ(a.pictureColumn[0], "#14");
    EXPECT_EQ(a.imageLocation, 2);
    EXPECT_EQ(a.doubleClickColumn[0], "#16");
    EXPECT_EQ(a.waitWindowColumn, "#18");
    EXPECT_EQ(a.okCaption[0], "#19");
    // Captions and pictures of the OK buttons alternate from position 19, so button 4 has its
    // caption at 25 and its picture at 26. Cancel follows with 27 and 28.
    EXPECT_EQ(a.okPicture[3], "#26");
    EXPECT_EQ(a.cancelPicture, "#28");
    EXPECT_EQ(a.arrayId, "#30");
    // The flags stand in button order, and position 35 belongs to button 2, so only the second
    // entry is true.
    EXPECT_EQ(a.disableNoneChecked, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(a.disabledPicture[0], "#40");
    EXPECT_EQ(a.disabledPicture[3], "#43");
    EXPECT_EQ(a.pictureColumn[1], "#44");
    EXPECT_EQ(a.doubleClickColumn[1], "#45");
    EXPECT_TRUE(a.maximized);
    EXPECT_EQ(a.icon, "#47");
    EXPECT_TRUE(a.tagPick);
    EXPECT_EQ(a.disabledMessage[0], "#49");
    EXPECT_EQ(a.disabledMessage[3], "#52");
    EXPECT_EQ(a.pictureColumn[2], "#53");
    EXPECT_EQ(a.doubleClickColumn[5], "#60");
    // values() turns the fields back into the positional list, so the last of the 60 positions has
    // to come back at index 59.
    EXPECT_EQ(a.values()[59].text(), "#60");
    EXPECT_EQ(a.values().size(), 60u);
}

TEST_F(TaggerForm, FilterByTagsTheColumnsValuesInTheTagger)
{
    // A list of its own in a window, as the order screens hold one.
    auto window = std::make_unique<QWidget>();
    // The window owns this container and must live to the end of the case, because the list view
    // is set up inside it.
    auto* where = new QWidget(window.get());
    where->setObjectName("cnt_list");
    where->setGeometry(0, 0, 600, 300);
    // The set-up line below is stored code and sees only variables of the runtime, so the
    // container and the texts are handed over as publics.
    kw::core::setPublic("loTarget", kw::rt::objectValue(where));
    kw::core::setPublic("lcOpen", Value::character("SELECT tgd"));
    kw::core::setPublic("lcClose", Value::character(""));
    // The text passes itself on as m.lcIface, so the variable must be set before the line is run.
    kw::core::setPublic("lcIface", Value::character("=listview_setup(m.loTarget, 'TGD', 'tgd', m.lcOpen, m.lcIface, "
                                                    "m.lcClose, 'ListView', .T., 'QEL', 'KWANTA', '')"));
    kw::core::programRuntime().interpreter.runLines(kw::core::globalText("lcIface"));
    kw::lists::ole_listview* outer = kw::lists::listViewIn(*where);
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->rowCount(), 4);

    hook.expect("frm_tagger*", [](kw::rt::Form& f) {
        auto& t = static_cast<frm_tagger&>(f);
        EXPECT_EQ(f.windowTitle(), "Filter By...");
        kw::lists::ole_listview& values = list(t);
        // The tagger lists the column's values, not the rows of the outer list.
        ASSERT_GE(values.rowCount(), 3); // Basel, Bern, Chur, Zurich
        const int field = values.columnPosition("FILTFIELD");
        for (int r = 1; r <= values.rowCount(); ++r) {
            const std::string city = values.cellText(r, field);
            // Compares only the beginning, because the value may be followed by blanks.
            if (city.rfind("Bern", 0) == 0 || city.rfind("Zurich", 0) == 0)
                values.checker(r, 1, true);
        }
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_ok1");
    });
    // Opens the tagger and returns after its OK, with the filter already applied. The outer list
    // then shows B2 and C3, the rows whose cities were checked.
    outer->filterbytagging(1, outer->columnPosition("CITY"));
    EXPECT_EQ(texts(*outer, "CITY"), (std::vector<std::string>{"Bern", "Zurich"}));
}

} // namespace
} // namespace kw::test
