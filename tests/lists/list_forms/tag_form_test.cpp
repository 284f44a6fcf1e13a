// The tag-list form: tagging by double-click (with tagging numbers), by the
// right mouse button, by Tag All; the tagged count from the marks the list
// arrives with; OK only while something is tagged; Cancel putting the marks
// back; the key bindings and menu bar given back however it closes; row
// pictures; and the availability grid over the cursor a double leaves.
#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/img_tagger.h"
#include "classes/base_controls/lst_base.h"
#include "core/messages/menu_names.h"
#include "lists/list_forms/list_form_fixture.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "support/error_of.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives the tag-list form over a four-row array and checks the marks, the counts and what it
// gives back on closing. Tagging writes "->" in front of a row's text in the shared array xxsty
// and keeps the number of tagged rows in gnNumTagged, on which the OK button depends. Cancel has
// to undo both. A test sets marks or a starting code before run(), works on the form in the step,
// and reads the array and variables afterwards, since the form answers through them.
class TagForm : public ListFormTest {
protected:
    void SetUp() override
    {
        ListFormTest::SetUp();
        messages({{"_SAP15PBBL", "OK", "\\<OK"},
                  {"_SAP15HBZ2", "Cancel", "\\<Cancel"},
                  {"_SAP15Y71P", "Tag All", "\\<Tag All"},
                  {"_SAP161O4V", "Untag All", "\\<Untag All"},
                  {"_01U0MFH9O", "Tag a Range", "Tag from here"},
                  {"_01U0MLWJG", "Untag a Range", "Untag from here"},
                  {"_01V0K4QCT", "", "One moment please..."},
                  {"_SAR0V6T7V", "Range Tagging", "Range tagging is off."},
                  {"_SAR0V96VW", "Range Tagging", "Highlight a row first."}});
        // The form's menu program is registered here with one pad, so the form adds something to
        // the menu bar that it has to take away again.
        kw::core::addMenuProgram(program().interpreter, "XEtagXXX",
                                 "DEFINE PAD _Tagging OF _MSYSMENU PROMPT 'Tagging'\r\n");
        definitions["_STY000001"] = {"xxsty", "m.xxst", "m.nost", 3};
        // Column 3 starts at 0 and is where one test has the tagging numbers written. Row 2 is
        // retired, so at most three of the four rows can be tagged.
        array("xxsty", {{chars("Parka     "), chars("P1"), n(0)},
                        {chars("\\Retired   "), chars("R2"), n(0)},
                        {chars("Vest      "), chars("V3"), n(0)},
                        {chars("Fleece    "), chars("F4"), n(0)}});
        current(definitions["_STY000001"]);
        set("nost", n(4));
        set("xxst", n(0));
    }
    static Value chars(const char* s) { return Value::character(s); }
    static Value n(int v) { return Value::numeric(v, 0); }
    static kw::classes::lst_base* list(kw::rt::Form& f) { return f.findChild<kw::classes::lst_base*>("lst_list"); }
    static QWidget* widget(kw::rt::Form& f, const char* name) { return f.findChild<QWidget*>(name); }
    static std::string shown(QWidget* box) { return static_cast<QLineEdit*>(box)->text().trimmed().toStdString(); }

    // The arguments up to `count`, the rest as the form's defaults.
    static std::vector<Value> args(std::vector<Value> given)
    {
        // These two come first in each call, so the first value a test gives is the form's third
        // argument: args({code, false}) makes four.
        std::vector<Value> a{chars("_STY000001"), chars("Styles")};
        a.insert(a.end(), given.begin(), given.end());
        return a;
    }
};

TEST_F(TagForm, DoubleClicksTagAndNumberRowsAndOkIsThereOnlyWhileRowsAreTagged)
{
    // Argument 14 is the tagging-number column.
    std::vector<Value> a = args({chars(""), Value::logical(false), n(0), Value::logical(false), n(0), chars(""), n(0),
                                 n(0), n(0), n(0), n(0), n(3)});
    run("xxtagxxx", a, [](kw::rt::Form& f) {
        // Four rows and a spare one make 5 lines: 4 + 16 * 5 + 77 = 161.
        EXPECT_EQ(f.size(), QSize(373, 161));
        EXPECT_FALSE(widget(f, "cmd_oc_ok")->isEnabled());
        EXPECT_EQ(shown(widget(f, "txt_noxx")), "4");
        EXPECT_EQ(shown(widget(f, "txtNumTagged")), "0");
        EXPECT_TRUE(kw::rt::keyBindings().isBound("F2")); // range tagging is on
        // Tagging out of order tells the tagging number from the row number: row 3 gets 1 and row
        // 1 gets 2.
        for (int row : {3, 1, 2}) {                       // the retired row is never tagged
            highlight(list(f), row);
            doubleClick(list(f), row);
        }
        EXPECT_EQ(shown(widget(f, "txtNumTagged")), "2");
        EXPECT_TRUE(widget(f, "cmd_oc_ok")->isEnabled());
        // The mark is put in front of the text and the padding stays, so a tagged row is two
        // characters longer.
        EXPECT_EQ(list(f)->topLevelItem(0)->text(0).trimmed().toStdString(), "->Parka");
        highlight(list(f), 3);
        doubleClick(list(f), 3); // untagged, then tagged again: a new number
        doubleClick(list(f), 3);
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(number("gnNumTagged"), 2);
    // Numbers are not given twice. Row 3 loses its 1 when untagged and takes 3 when tagged again,
    // so the highest number is 3 although two rows are tagged.
    EXPECT_EQ(number("gnOrdEnt"), 3);
    EXPECT_EQ(column1("xxsty"),
              (std::vector<std::string>{"->Parka     ", "\\Retired   ", "->Vest      ", "Fleece    "}));
    const kw::rt::ArrayValue& sty = globals().array("xxsty");
    // Row 1 keeps its 2: untagging another row does not renumber it.
    EXPECT_EQ(sty.at(1, 3).number(), 2);
    EXPECT_EQ(sty.at(3, 3).number(), 3);
    EXPECT_EQ(text("xx").substr(0, 6), "m.xxst"); // the pointer is the list's own again
}

TEST_F(TagForm, TheCountStartsFromTheMarksTheListArrivesWith)
{
    // The marks are written into the array before the form opens, so the form can know of them
    // only by counting.
    globals().setElement("xxsty", 1, 1, chars("->Parka     "));
    globals().setElement("xxsty", 4, 1, chars("->Fleece    "));
    run("xxtagxxx", args({}), [](kw::rt::Form& f) {
        EXPECT_EQ(number("gnNumTagged"), 2);
        EXPECT_TRUE(widget(f, "cmd_oc_ok")->isEnabled());
        // Untagging both rows brings the count down to 0, and OK has to go off at that point.
        for (int row : {1, 4}) {
            highlight(list(f), row);
            doubleClick(list(f), row);
        }
        EXPECT_EQ(number("gnNumTagged"), 0); // never below zero
        EXPECT_FALSE(widget(f, "cmd_oc_ok")->isEnabled());
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });

    // A count handed over wins.
    set("gnpretagged", n(5));
    run("xxtagxxx", args({}), [](kw::rt::Form& f) {
        EXPECT_EQ(number("gnNumTagged"), 5);
        EXPECT_FALSE(globals().exists("gnpretagged"));
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
}

TEST_F(TagForm, CancelPutsTheMarksBackAsTheyWere)
{
    globals().setElement("xxsty", 4, 1, chars("->Fleece    "));
    run("xxtagxxx", args({}), [](kw::rt::Form& f) {
        // Tag All marks rows 1, 3 and 4 and passes over the retired row; row 4 was marked already
        // and does not get a second mark. Untagging row 4 then leaves 2.
        kw::rt::clickButton(&f, "cmd_tag_all");
        highlight(list(f), 4);
        doubleClick(list(f), 4);
        EXPECT_EQ(number("gnNumTagged"), 2);
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    EXPECT_EQ(number("oc"), 2);
    // Both kinds of change are undone: rows 1 and 3 lose the marks they gained, and row 4 gets
    // back the one it lost.
    EXPECT_EQ(column1("xxsty"), (std::vector<std::string>{"Parka     ", "\\Retired   ", "Vest      ", "->Fleece    "}));
    // The count goes back together with the marks, otherwise it would still say 2 for a list with
    // one tagged row.
    EXPECT_EQ(number("gnNumTagged"), 1);
}

TEST_F(TagForm, TheRightMouseButtonTagsARangeAsF2Does)
{
    run("xxtagxxx", args({}), [](kw::rt::Form& f) {
        QWidget* view = list(f)->viewport();
        auto rightClick = [view, &f](int row) {
            const QPoint at = list(f)->visualItemRect(list(f)->topLevelItem(row - 1)).center();
            // The row is highlighted first because a right-button event sent by the test need not
            // move the highlight. The release alone is sent, and the range tagging acts on it.
            highlight(list(f), row);
            QTest::mouseRelease(view, Qt::RightButton, {}, at);
        };
        // The first click sets the start of the range and the second its end; only then are the
        // rows between them tagged.
        rightClick(1);
        rightClick(4);
        EXPECT_EQ(number("gnNumTagged"), 3); // the retired row between stays as it is
        EXPECT_EQ(shown(widget(f, "txtNumTagged")), "3");
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(taggedRows(column1("xxsty")), (std::vector<int>{1, 3, 4}));
}

TEST_F(TagForm, KeyBindingsAndMenuBarComeBackHoweverItCloses)
{
    int ours = 0;
    kw::rt::keyBindings().bind("F5", kw::rt::UiAction(std::function<void()>([&ours] { ++ours; })));
    kw::rt::menus().definePad(kw::rt::kSystemMenu, "mainpad", "Main");
    const size_t depth = kw::rt::keyBindings().depth();
    // Holds the checks that must be true after any way of closing. The key is pressed as well,
    // because a level with the right depth could still have lost its bindings. The ASSERT leaves
    // only this lambda, so the ways that follow are still tried.
    auto unchanged = [&](const char* way) {
        SCOPED_TRACE(way);
        EXPECT_EQ(kw::rt::keyBindings().depth(), depth);
        // F2 and F3 are bound by the form for range tagging and would act on a list that is no
        // longer there.
        EXPECT_FALSE(kw::rt::keyBindings().isBound("F2"));
        EXPECT_FALSE(kw::rt::keyBindings().isBound("F3"));
        const int before = ours;
        kw::rt::keyBindings().dispatch({"F5", 0});
        EXPECT_EQ(ours, before + 1);
        const auto& pads = kw::rt::menus().menu(kw::rt::kSystemMenu).pads;
        ASSERT_EQ(pads.size(), 1u);
        EXPECT_EQ(pads[0].name, "MAINPAD");
    };
    // OK can be clicked only while a row is tagged, so one row is marked before the first run.
    globals().setElement("xxsty", 1, 1, chars("->Parka     "));
    run("xxtagxxx", args({}), [](kw::rt::Form& f) { kw::rt::clickButton(&f, "cmd_oc_ok"); });
    unchanged("OK");
    run("xxtagxxx", args({}), [](kw::rt::Form& f) { kw::rt::clickButton(&f, "cmd_oc_cancel"); });
    unchanged("Cancel");
    // Closing the window directly goes round both buttons, so the cleaning up cannot depend on a
    // click.
    run("xxtagxxx", args({}), [](kw::rt::Form& f) { f.close(); });
    unchanged("the close box");
    EXPECT_EQ(number("oc"), 2); // anything but OK is Cancel

    // An error while opening.
    program().registry.add("findxxline", [](kw::rt::ProcedureCall&) -> Value {
        throw kw::rt::RuntimeError(kw::rt::err::NotAvailable, "findxxline failed");
    });
    set("stycode", chars("V3"));
    // The step must not be reached: the form has to fail while it looks up its starting row. If it
    // opens after all, the step reports that.
    hook.expect("xxtagxxx", [](kw::rt::Form&) { ADD_FAILURE() << "opened"; });
    kw::rt::DoFormOptions o;
    // The fourth argument is needed, as with three the code is not looked up and nothing would be
    // thrown.
    o.args = args({chars("m.stycode"), Value::logical(false)});
    EXPECT_EQ(errorOf([&o] { kw::core::programRuntime().forms.doForm("xxtagxxx", std::move(o)); }),
              kw::rt::err::NotAvailable);
    // Qt deletes an object passed to deleteLater only when its deferred events are handled. No
    // event loop runs here, so they are sent by hand before checking what is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    unchanged("an error");
    // The step that was expected never ran, which verify() in TearDown could count as a failure. A
    // new hook takes its place at the same address, so the pointer the forms hold stays good.
    hook = kw::rt::FormTestHook([](const std::string&) {});
}

TEST_F(TagForm, AStartingCodeNeedsFourArguments)
{
    foundRow = 3;
    set("stycode", chars("V3"));
    int seen = 0;
    // The code is given but with three arguments in all, so findxxline is not called and the form
    // starts on row 1 although row 3 would be found.
    run("xxtagxxx", args({chars("m.stycode")}), [&seen](kw::rt::Form& f) {
        seen = list(f)->listIndex();
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(findCalls.empty());
    run("xxtagxxx", args({chars("m.stycode"), Value::logical(false)}), [&seen](kw::rt::Form& f) {
        seen = list(f)->listIndex();
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(number("xxst"), 3); // the pointer holds the starting row, not the highlighted one
}

TEST_F(TagForm, PicturesAndTheirDoubleClickFilesComeFromTheBitmapsFolder)
{
    QDir().mkpath(QString::fromStdString(home_ + "/data/QEL/bitmaps"));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(QString::fromStdString(home_ + "/data/QEL/bitmaps/parka.png")));
    // An empty file will do, since the test compares only the path and does not open it.
    QFile sheet(QString::fromStdString(home_ + "/data/QEL/bitmaps/parka.pdf"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.close();
    set("avc_path", chars("data\\QEL"));
    array("xxsty", {{chars("Parka     "), chars("parka.png"), chars("parka.pdf")},
                    {chars("Vest      "), chars("..\\parka.png"), chars("parka.pdf")}});
    set("nost", n(2));
    // Picture column 2 at the left, its double-click column 3.
    std::vector<Value> a = args({chars(""), Value::logical(false), n(2), Value::logical(false), n(0), chars(""), n(0),
                                 n(0), n(0), n(0), n(0), n(0), n(3)});
    run("xxtagxxx", a, [](kw::rt::Form& f) {
        // The picture at the left widens the form by the same 148 as on the pick list: 373 + 148 =
        // 521.
        EXPECT_EQ(f.size(), QSize(521, 265));
        auto* picture = f.findChild<kw::classes::img_tagger*>("img_ShowBMP");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisible());
        // The path is made from avc_path, the bitmaps folder and the cell of column 3, with
        // backslashes throughout. It is set on opening, before any double-click.
        EXPECT_EQ(picture->property("cfilename").toString(), "data\\QEL\\bitmaps\\parka.pdf");
        highlight(list(f), 2);
        // Row 2 has a file for the double-click, but the picture's own name leads out of the
        // folder, and that hides the picture.
        EXPECT_FALSE(picture->isVisible());
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
}

TEST_F(TagForm, AColourColumnColoursTheRowsAndTaggingKeepsTheColours)
{
    array("xxsty", {{chars("Parka     "), chars("P1"), n(0), chars("RGB(255,0,0,255,255,255)")},
                    {chars("Vest      "), chars("V3"), n(0), chars("")},
                    {chars("Fleece    "), chars("F4"), n(0), chars("W+/B")}});
    set("nost", n(3));
    // Argument 9 is the colour column.
    std::vector<Value> a =
        args({chars(""), Value::logical(false), n(0), Value::logical(false), n(0), chars(""), n(0), n(4)});
    run("xxtagxxx", a, [](kw::rt::Form& f) {
        // Called once on opening and once after tagging, because tagging changes the row's text
        // and must not lose its colours or the font. The word passed in tells in a failure which
        // of the two it was.
        auto expectColours = [&f](const char* when) {
            QTreeWidget* l = list(f);
            EXPECT_EQ(l->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0)) << when;
            EXPECT_EQ(l->topLevelItem(0)->background(0).color(), QColor(255, 255, 255)) << when;
            EXPECT_EQ(l->topLevelItem(2)->foreground(0).color(), QColor(255, 255, 255)) << when;
            EXPECT_EQ(l->topLevelItem(2)->background(0).color(), QColor(0, 0, 128)) << when;
            EXPECT_EQ(l->font().family(), "Courier New") << when;
            EXPECT_TRUE(l->font().bold()) << when;
        };
        expectColours("opened");
        EXPECT_TRUE(kw::rt::menus().hasPopup("xxsty"));
        // Row 1 is the row tagged, so its own colours are the ones put to the test; row 3 shows
        // that the others stay too.
        highlight(list(f), 1);
        doubleClick(list(f), 1);
        EXPECT_EQ(shown(widget(f, "txtNumTagged")), "1");
        expectColours("tagged");
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
}

TEST_F(TagForm, TheAvailabilityGridShowsTheCursorTheAvailabilityProcedureLeaves)
{
    using kw::rt::FieldDef;
    // The 3 agrees with the three size columns, YY1 to YY3, that the availability cursor has
    // beside its date.
    kw::rt::cursorFromRows(kw::rt::workAreas(), 6, "siz", {field("ZNUMS", 'N', 2)}, {{n(3)}});
    int asked = 0;
    // Stands in for the availability procedure: it counts its calls, checks that it is handed an
    // object, and leaves the cursor yyavlrcrds for the grid to show.
    program().registry.add("lin_avail", [&asked](kw::rt::ProcedureCall& c) {
        ++asked;
        EXPECT_NE(kw::rt::toQObject(c.arg(0)), nullptr);
        kw::rt::cursorFromRows(
            kw::rt::workAreas(), 1060, "yyavlrcrds",
            {field("YYDATE", 'C', 8), field("YY1", 'C', 4), field("YY2", 'C', 4), field("YY3", 'C', 4)},
            {{chars("Now"), chars("12"), chars("*"), chars("3")},
             {chars("08/15"), chars("40"), chars("8"), chars("")}});
        return Value::logical(true);
    });
    set("arr_prompt", chars("Style    S     M     L     "));
    run("xxtagxxx", args({chars(""), Value::logical(false), n(0), Value::logical(true)}), [&asked](kw::rt::Form& f) {
        // The grid goes below the list and adds 106 to the height: 161 + 106 = 267. The width does
        // not change.
        EXPECT_EQ(f.size(), QSize(373, 267));
        auto* grid = f.findChild<kw::classes::grd_list*>("grd_avail");
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->gridColumns(), 4);
        EXPECT_EQ(grid->rowCount(), 2);
        // A column is 8 wide for each character of its field: 8 characters make 64 and 4 make 32.
        EXPECT_EQ(grid->column(1)->columnWidth(), 64);
        EXPECT_EQ(grid->column(2)->columnWidth(), 32);
        // The captions are the parts of arr_prompt, the title line of the list, with their padding
        // removed.
        EXPECT_EQ(grid->column(1)->header()->caption(), "Style");
        EXPECT_EQ(grid->column(2)->header()->caption(), "S");
        EXPECT_EQ(grid->column(4)->header()->caption(), "L");
        EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // How often the procedure ran while opening is left open; only the one call for the new
        // highlight is checked.
        const int before = asked;
        highlight(list(f), 3);
        EXPECT_EQ(asked, before + 1); // filled again for the new row
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    // areaOf gives 0 when no work area holds the cursor. Left open, it would stay behind in the
    // shared work areas after the form.
    EXPECT_EQ(kw::rt::workAreas().areaOf("yyavlrcrds"), 0); // closed with the form
}

} // namespace
} // namespace kw::test
