// The pick-list form: its size from the list, the row it starts on, what
// OK, Cancel and double-clicks answer, the single custom button, the status
// and wait-window texts, pictures, row colours, cursor lists, and the key
// bindings and menu bar it gives back.
#include "classes/base_controls/lst_base.h"
#include "classes/base_form/cmd_base.h"
#include "lists/list_forms/list_form_fixture.h"
#include "runtime/os/paths.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/menu_model.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives the pick-list form over a three-row array, or a cursor in one test, and checks what it
// shows while open and what it leaves when closed. run() hands the form its arguments by position,
// and the step then highlights rows, clicks or sends keys until the form closes. The form answers
// through shared variables: oc is 1 for OK, 2 for Cancel and 0 for a double-click on a retired
// row, and m.xxfm takes the highlighted row. Key bindings, the menu bar, the status line and the
// wait window are shared with the rest of the program, so the tests also look at them after
// closing.
class PickForm : public ListFormTest {
protected:
    void SetUp() override
    {
        ListFormTest::SetUp();
        definitions["_FMT000001"] = {"xxfmt", "m.xxfm", "m.nofm", 3};
        // Column 1 is the text shown, and a leading backslash marks a row that cannot be chosen.
        // The tests pass the number of another column to give it a role: 2 for the status text, 3
        // for the wait window, 4 for the colours. The empty cells are there to test a row that has
        // nothing to show.
        array("xxfmt", {{chars("Short     "), chars("ABC"), chars("S1"), chars("RGB(255,0,0,255,255,255)")},
                        {chars("\\Retired  "), chars(""), chars("R2"), chars("")},
                        {chars("Long form "), chars(""), chars("L3"), chars("W+/B")}});
        current(definitions["_FMT000001"]);
        set("nofm", Value::numeric(3, 0));
        set("xxfm", Value::numeric(0, 0));
    }
    static Value chars(const char* s) { return Value::character(s); }
    static Value n(int v) { return Value::numeric(v, 0); }

    static kw::classes::lst_base* list(kw::rt::Form& f) { return f.findChild<kw::classes::lst_base*>("lst_list"); }
    static QWidget* widget(kw::rt::Form& f, const char* name) { return f.findChild<QWidget*>(name); }
    static void click(kw::rt::Form& f, const char* name) { kw::rt::clickButton(&f, name); }
};

TEST_F(PickForm, SizesItselfFromTheListAndOkAnswersTheHighlightedRow)
{
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [](kw::rt::Form& f) {
        EXPECT_EQ(f.size(), QSize(289, 145));
        EXPECT_EQ(f.windowTitle(), "Formats");
        EXPECT_EQ(list(f)->geometry().topLeft(), QPoint(12, 26));
        EXPECT_EQ(list(f)->width(), 265);
        // The height is given as a range because the list widget may round the 68 it is offered
        // down to whole rows: four rows of 16 are 64.
        EXPECT_LE(list(f)->height(), 68); // whole rows of 16 in the band of 4 lines
        EXPECT_GE(list(f)->height(), 64);
        // The buttons stand 9 below the band of the list: 26 + 68 + 9 = 103. Two buttons of 67
        // with 5 between them run from 12 to 151.
        EXPECT_EQ(widget(f, "cmd_oc_ok")->geometry(), QRect(12, 103, 67, 32));
        EXPECT_EQ(widget(f, "cmd_oc_cancel")->geometry(), QRect(84, 103, 67, 32));
        EXPECT_EQ(widget(f, "txt_no_list_items")->geometry().right() + 1, 12 + 265);
        EXPECT_EQ(static_cast<QLineEdit*>(widget(f, "txt_no_list_items"))->text().trimmed(), "3");
        EXPECT_EQ(static_cast<QLineEdit*>(widget(f, "txt_list_title"))->text().trimmed(), "Format");
        EXPECT_EQ(list(f)->listIndex(), 1);
        // gn_list_line follows the highlight while the form is open and is gone once it has
        // closed, so it can only be read inside the step.
        EXPECT_EQ(number("gn_list_line"), 1);
        highlight(list(f), 3);
        EXPECT_EQ(number("gn_list_line"), 3);
        click(f, "cmd_oc_ok");
    });
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(number("xxfm"), 3);
    EXPECT_FALSE(globals().exists("gn_list_line"));
    EXPECT_EQ(ui_->statusHistory().front(), "Formats...");
}

TEST_F(PickForm, StartsOnTheRowOfTheCodeItIsGiven)
{
    struct Case {
        const char* what;
        int passed;       // arguments passed
        const char* code; // value of m.fmtcode
        int found;        // the row findxxline finds
        bool looked;      // findxxline was asked
        int row;
    };
    // In each case where findxxline must not be asked, the row it would find differs from 1. A
    // form that asked anyway would start on row 2 or 3 and fail.
    const Case cases[] = {
        {"a code in the list", 3, "L3", 3, true, 3},
        {"a code no row holds: findxxline's first row", 3, "ZZ", 1, true, 1},
        {"an empty code starts on the first row, not on an empty cell", 3, "  ", 2, false, 1},
        {"fewer than three arguments", 2, "L3", 3, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        findCalls.clear();
        foundRow = c.found;
        set("fmtcode", chars(c.code));
        std::vector<Value> args{chars("_FMT000001"), chars("Formats"), chars("m.fmtcode")};
        // Cutting the list to two drops the code's name altogether, which is not the same as
        // passing an empty code.
        args.resize(static_cast<size_t>(c.passed));
        // -1 is no row of the list, so a step that never ran cannot pass for a right answer.
        int seen = -1;
        run("xxpckxxx", args, [&seen](kw::rt::Form& f) {
            seen = list(f)->listIndex();
            click(f, "cmd_oc_cancel");
        });
        EXPECT_EQ(seen, c.row);
        // The form hands over the name m.fmtcode, not the code it holds; looking up the value is
        // left to findxxline.
        EXPECT_EQ(findCalls,
                  c.looked ? std::vector<std::string>{"_FMT000001 m.fmtcode 1 1"} : std::vector<std::string>{});
        EXPECT_EQ(number("oc"), 2);
        EXPECT_EQ(number("xxfm"), c.row); // Cancel leaves the highlighted row too
    }
}

TEST_F(PickForm, DoubleClicksChooseOnlyARowThatMayBeChosen)
{
    // This run and the next have no click on a button: the double-click itself has to close the
    // form.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [](kw::rt::Form& f) {
        list(f)->show();
        doubleClick(list(f), 1);
    });
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(number("xxfm"), 1);

    // A retired row cannot be chosen: OK is off while it is highlighted, and
    // a double-click closes with oc 0.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [](kw::rt::Form& f) {
        highlight(list(f), 2);
        EXPECT_FALSE(widget(f, "cmd_oc_ok")->isEnabled());
        doubleClick(list(f), 2);
    });
    EXPECT_EQ(number("oc"), 0);
    EXPECT_EQ(number("xxfm"), 2);

    // Nothing highlighted: a double-click chooses nothing and the form stays.
    set("oc", n(7));
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [](kw::rt::Form& f) {
        // Index 0 takes the highlight away. doubleClick with row 0 then aims 3 above the bottom of
        // the list, below the last row.
        list(f)->setListIndex(0);
        doubleClick(list(f), 0);
        EXPECT_FALSE(f.isReleased());
        // 7 is an answer the form never gives, so finding it unchanged shows that the double-click
        // wrote nothing.
        EXPECT_EQ(number("oc"), 7);
        click(f, "cmd_oc_cancel");
    });
    EXPECT_EQ(number("oc"), 2);
    // Cancel writes the highlight as it stands, and with no row highlighted that is 0.
    EXPECT_EQ(number("xxfm"), 0);
}

TEST_F(PickForm, ACustomCaptionMakesOneButtonAndEscapeLeavesWhenItCannotBePressed)
{
    // The caption is the sixth argument, so the ones before it must be filled with an empty code
    // and zeros.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats"), chars(""), n(0), n(0), chars("\\<Use")},
        [](kw::rt::Form& f) {
            // The one button covers the place of both: 67 + 5 + 67 = 139.
            EXPECT_EQ(widget(f, "cmd_oc_ok")->geometry(), QRect(12, 103, 139, 32));
            EXPECT_FALSE(widget(f, "cmd_oc_cancel")->isVisible());
            EXPECT_FALSE(widget(f, "cmd_oc_cancel")->isEnabled());
            EXPECT_TRUE(kw::rt::keyBindings().dispatch({"ESC", 0})); // consumed, does nothing
            EXPECT_FALSE(f.isReleased());
            click(f, "cmd_oc_ok");
        });
    EXPECT_EQ(number("oc"), 1);

    // An empty list: the one button is off, so Escape is the way out.
    array("xxfmt", {{chars("(none)    "), chars(""), chars(""), chars("")}});
    set("nofm", n(0));
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats"), chars(""), n(0), n(0), chars("\\<Use")},
        [](kw::rt::Form& f) {
            // The array still has its "(none)" row, but the count of 0 decides that the list is
            // empty. One line is shown: 4 + 16 + 77 = 97.
            EXPECT_EQ(f.size(), QSize(289, 97));
            EXPECT_FALSE(widget(f, "cmd_oc_ok")->isEnabled());
            EXPECT_FALSE(list(f)->isEnabled());
            kw::rt::keyBindings().dispatch({"ESC", 0});
            EXPECT_TRUE(f.isReleased());
        });
    // Leaving by Escape counts as Cancel even though the Cancel button is hidden and off.
    EXPECT_EQ(number("oc"), 2);
}

TEST_F(PickForm, ReturnOnTheListChoosesAsOkAndEscapeCancels)
{
    // Keys alone: Down to the third row, Return.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [](kw::rt::Form& f) {
        list(f)->setFocus();
        // The form starts on row 1, so two steps down reach row 3.
        QTest::keyClick(list(f), Qt::Key_Down);
        QTest::keyClick(list(f), Qt::Key_Down);
        QTest::keyClick(list(f), Qt::Key_Return);
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(number("xxfm"), 3);

    // A retired row cannot be chosen by Return either; Escape leaves as Cancel.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [](kw::rt::Form& f) {
        list(f)->setFocus();
        // The run before left m.xxfm at 3, yet one step down lands on row 2: without a code the
        // form starts on row 1 whatever the pointer holds.
        QTest::keyClick(list(f), Qt::Key_Down);
        QTest::keyClick(list(f), Qt::Key_Return);
        EXPECT_FALSE(f.isReleased());
        QTest::keyClick(list(f), Qt::Key_Escape);
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(number("oc"), 2);
    EXPECT_EQ(number("xxfm"), 2);

    // One custom button: Return presses it; Escape has no Cancel to press.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats"), chars(""), n(0), n(0), chars("\\<Use")},
        [](kw::rt::Form& f) {
            list(f)->setFocus();
            // Here the key goes to the list itself and not through the key bindings, and it must
            // have no effect on this way either.
            QTest::keyClick(list(f), Qt::Key_Escape);
            EXPECT_FALSE(f.isReleased());
            QTest::keyClick(list(f), Qt::Key_Return);
            EXPECT_TRUE(f.isReleased());
        });
    EXPECT_EQ(number("oc"), 1);
    // The highlight was never moved, so Return answers with the starting row and replaces the 2
    // left by the run before.
    EXPECT_EQ(number("xxfm"), 1);
}

TEST_F(PickForm, StatusAndWaitWindowFollowTheHighlight)
{
    // The fifth argument names the status column and the seventh the wait-window column.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats"), chars(""), n(0), n(2), chars(""), n(3)},
        [this](kw::rt::Form& f) {
            // The status text is put in brackets after the form's title. Row 3 has an empty cell
            // there, and then the brackets are left out as well.
            EXPECT_EQ(ui_->status(), "Formats... (ABC)");
            EXPECT_EQ(ui_->waitWindowText(), "S1");
            ASSERT_FALSE(ui_->waitWindows().empty());
            // The wait window must not hold up the form, and it must stay until the next row's
            // text replaces it.
            EXPECT_TRUE(ui_->waitWindows().back().noWait);
            EXPECT_TRUE(ui_->waitWindows().back().noClear);
            highlight(list(f), 3);
            EXPECT_EQ(ui_->status(), "Formats...");
            EXPECT_EQ(ui_->waitWindowText(), "L3");
            click(f, "cmd_oc_ok");
        });
    EXPECT_EQ(ui_->waitWindowText(), ""); // cleared on closing

    // The status column counts only from five arguments on.
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats"), chars(""), n(0)}, [this](kw::rt::Form& f) {
        // Row 1 has the status text "ABC", so it would show here if column 2 were used without
        // being asked for.
        highlight(list(f), 1);
        EXPECT_EQ(ui_->status(), "Formats...");
        click(f, "cmd_oc_cancel");
    });
}

TEST_F(PickForm, PicturesComeFromTheBitmapsFolderOnly)
{
    // The folder is made on disk below home_, and avc_path points to it with a backslash. The form
    // has to bring the two together to find the picture.
    QDir().mkpath(QString::fromStdString(home_ + "/data/QEL/bitmaps"));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(home_ + "/data/QEL/bitmaps/short.png")));
    ASSERT_TRUE(image.save(QString::fromStdString(home_ + "/data/outside.png")));
    set("avc_path", chars("data\\QEL"));
    array("xxfmt", {{chars("Short     "), chars("short.png")},
                    {chars("Outside   "), chars("..\\outside.png")},
                    {chars("Missing   "), chars("missing.png")}});
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats"), chars(""), n(2)}, [](kw::rt::Form& f) {
        // A picture at the left adds its own 136 and a gap of 12 to the width: 289 + 148 = 437.
        EXPECT_EQ(f.width(), 437);
        auto* picture = f.findChild<QLabel*>("img_ShowBMP");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->geometry(), QRect(12, 10, 136, 136));
        EXPECT_TRUE(picture->isVisible());
        EXPECT_FALSE(picture->pixmap().isNull());
        highlight(list(f), 2);
        // A row without a usable picture hides the label, so the picture of the row before cannot
        // stay on view beside the wrong row.
        EXPECT_FALSE(picture->isVisible());
        highlight(list(f), 3);
        EXPECT_FALSE(picture->isVisible());
        // Going back to row 1 shows that the label was only hidden and comes back with its
        // picture.
        highlight(list(f), 1);
        EXPECT_TRUE(picture->isVisible());
        click(f, "cmd_oc_ok");
    });
}

TEST_F(PickForm, AColourColumnColoursEveryRowAndItsPopupGoesOnClosing)
{
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats"), chars(""), n(0), n(0), chars(""), n(0), n(0), n(4)},
        [](kw::rt::Form& f) {
            QTreeWidget* l = list(f);
            // In the RGB form the first three numbers colour the text and the last three the
            // background.
            EXPECT_EQ(l->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
            EXPECT_EQ(l->topLevelItem(0)->background(0).color(), QColor(255, 255, 255));
            // The short form W+/B means bright white on blue, which here is the dark blue 0, 0,
            // 128.
            EXPECT_EQ(l->topLevelItem(2)->foreground(0).color(), QColor(255, 255, 255));
            EXPECT_EQ(l->topLevelItem(2)->background(0).color(), QColor(0, 0, 128));
            EXPECT_EQ(l->font().family(), "Courier New");
            EXPECT_TRUE(l->font().bold());
            // The popup bears the name of the array. Popups are shared by the program, so it has
            // to be gone after closing.
            EXPECT_TRUE(kw::rt::menus().hasPopup("xxfmt"));
            click(f, "cmd_oc_ok");
        });
    EXPECT_FALSE(kw::rt::menus().hasPopup("xxfmt"));
}

TEST_F(PickForm, ACursorListStaysOnTheRecordOfTheLastHighlightedRow)
{
    // The work area is kept by reference because its record number is read again after the form
    // has closed; the form must leave the cursor open.
    kw::rt::WorkArea& c = cursor("xxcurs", 12, {"Alpha", "Bravo", "Charlie"});
    for (uint32_t r = 1; r <= 3; ++r) {
        c.go(r);
        // Only record 2 gets the code the test starts from.
        c.replace(c.fieldIndex("f3"), chars(r == 2 ? "B2" : "X"));
    }
    definitions["_CUR000001"] = {"xxcurs", "m.xxcu", "m.nocu", 4};
    current(definitions["_CUR000001"]);
    set("nocu", n(3));
    set("xxcu", n(0));
    set("intocursor", Value::logical(true));
    set("curcode", chars("B2"));
    // findxxline is replaced by the fixture, so the row it finds has to be set to match record 2
    // by hand.
    foundRow = 2;
    run("xxpckxxx", {chars("_CUR000001"), chars("Clients"), chars("m.curcode")}, [](kw::rt::Form& f) {
        EXPECT_EQ(list(f)->listIndex(), 2);
        // f1 is 12 wide: 13 characters, raised to the least 35.
        EXPECT_EQ(f.size(), QSize(289, 145));
        highlight(list(f), 3);
        click(f, "cmd_oc_ok");
    });
    EXPECT_EQ(number("xxcu"), 3);
    // Moving the highlight moves the record too. If the form put the old record back on closing,
    // this would not be 3.
    EXPECT_EQ(c.recno(), 3u);
}

TEST_F(PickForm, GivesBackTheKeyBindingsAndMenuBarAndForgetsTheSearchText)
{
    int ours = 0;
    // The binding and the pad stand for what the program had before the form. They must be set
    // before depth is read, since depth is what the form has to return to.
    kw::rt::keyBindings().bind("F5", kw::rt::UiAction(std::function<void()>([&ours] { ++ours; })));
    kw::rt::menus().definePad(kw::rt::kSystemMenu, "mainpad", "Main");
    const size_t depth = kw::rt::keyBindings().depth();
    set("gcSearchString", chars("Long"));
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [&](kw::rt::Form& f) {
        EXPECT_EQ(kw::rt::keyBindings().depth(), depth + 1);
        EXPECT_TRUE(kw::rt::keyBindings().isBound("ESC"));
        const auto& pads = kw::rt::menus().menu(kw::rt::kSystemMenu).pads;
        ASSERT_EQ(pads.size(), 2u); // the main bar's pads went, Find and Find Again came
        // The search text is set into the caption of the Find Again message, in quotes, after the
        // word Find. With a text to look for, the pad is also enabled.
        EXPECT_EQ(pads[1].prompt, "Find \"Long\" \\<Again  ^G");
        EXPECT_TRUE(kw::rt::menus().isPadEnabled(kw::rt::kSystemMenu, "_FindAgain"));
        click(f, "cmd_oc_cancel");
    });
    EXPECT_EQ(kw::rt::keyBindings().depth(), depth);
    // The depth alone does not show that the old bindings work again, so the key is pressed and
    // counted.
    kw::rt::keyBindings().dispatch({"F5", 0});
    EXPECT_EQ(ours, 1);
    const auto& pads = kw::rt::menus().menu(kw::rt::kSystemMenu).pads;
    ASSERT_EQ(pads.size(), 1u);
    // The menu keeps pad names in capitals, whatever case they were defined in.
    EXPECT_EQ(pads[0].name, "MAINPAD");
    EXPECT_FALSE(globals().exists("gcSearchString"));
}

TEST_F(PickForm, FieldRightsAreKeptUnderTheAliasPic)
{
    // Both entries turn a control off. Only the one under PIC takes effect; the one under PCK
    // names OK and must leave it enabled.
    writeFieldRights(home_, {{"PIC.CMD_OC_CANCEL", false, false, ""}, {"PCK.CMD_OC_OK", false, false, ""}});
    run("xxpckxxx", {chars("_FMT000001"), chars("Formats")}, [](kw::rt::Form& f) {
        EXPECT_FALSE(widget(f, "cmd_oc_cancel")->isEnabled());
        EXPECT_TRUE(widget(f, "cmd_oc_ok")->isEnabled());
        click(f, "cmd_oc_ok");
    });
    EXPECT_EQ(number("oc"), 1);
}

} // namespace
} // namespace kw::test
