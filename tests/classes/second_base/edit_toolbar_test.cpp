// Record-editing forms of xxbase: the edit-mode controls follow the form's
// modes (the check box not in add mode) and flag changes; the toolbar
// buttons call the form's commands or say it has none; tbr_editform follows
// the modes; Save and Close always lets the window paint again, also when
// Save_ keeps the form open or fails; a hosted toolbar and menu come and
// go without changing the geometry the user keeps; saveprop writes typed
// literals; the search box offers what was searched before.
#include "classes/classes_register.h"
#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/edit_controls.h"
#include "classes/second_base/field_containers.h"
#include "classes/second_base/form_geometry.h"
#include "classes/second_base/frm_base.h"
#include "classes/second_base/search_history.h"
#include "classes/second_base/tbr_editform.h"
#include "classes/second_base/toolbar_buttons.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QMenuBar>
#include <QStringListModel>
#include <QTest>

#include <stdexcept>

namespace kw::test {
namespace {

using kw::classes::xxbase::frm_base;
using kw::rt::Value;

// A record-editing form as a subclass declares it.
class EditForm : public frm_base {
    Q_OBJECT
    Q_PROPERTY(bool _lNowInEditMode MEMBER editMode)
    Q_PROPERTY(bool _lNowInAddMode MEMBER addMode)
    Q_PROPERTY(bool _ValuesHaveChanged MEMBER changed)
    Q_PROPERTY(bool _userCanAddNewRecord MEMBER canAdd)

public:
    // The starting size of 400 by 260 is the base for the later sums with menu and toolbar
    // heights. The form is not modal, so a test keeps control after Show().
    explicit EditForm(const char* name = "frm_edit")
    {
        setObjectName(name);
        setModal(false);
        resize(400, 260);
    }
    // Stands in for the save of a real form. It logs the call before anything can fail, so a
    // failed save is still counted, and it throws before the release, so a failing form stays
    // open. With refuse set it returns normally without closing.
    Q_INVOKABLE void Save_(bool close = false)
    {
        calls.push_back(close ? "save and close" : "save");
        // Read here because only during the call can the test see whether the caller is holding
        // back painting.
        lockedDuringSave = !updatesEnabled();
        if (saveFails)
            throw kw::rt::RuntimeError(kw::rt::err::InvalidArgument, "the save failed");
        if (close && !refuse)
            Release();
    }
    // The toolbar buttons find these commands by name at run time, so they must stay invokable and
    // keep the trailing underscore.
    Q_INVOKABLE void Edit_() { calls.push_back("edit"); }
    Q_INVOKABLE void AddNew_() { calls.push_back("addnew"); }

    // These fields back the properties declared above: a test writes the field and the controls
    // read the property by name. No change signal is declared, so controls see a new mode only
    // after a Refresh().
    bool editMode = false, addMode = false, changed = false, canAdd = true;
    bool refuse = false, saveFails = false, lockedDuringSave = false;
    std::vector<std::string> calls;
};

class SecondBaseEditTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // The forms name their toolbar by text, "tbr_editform", which can only be turned into an
        // object once the classes are registered.
        kw::classes::registerClasses(kw::core::programRuntime().registry, kw::core::programRuntime().forms);
        // An error thrown inside a button click ends up in this handler instead of in the test, so
        // its text is collected for checking. The handler captures the fixture and must be removed
        // before the fixture goes.
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                // An exception pointer gives no access to its text, so it is thrown again and
                // caught. Something not derived from std::exception would leave the handler.
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        kw::rt::setUiErrorHandler({});
        DemoProgramTest::TearDown();
    }
    // Creates the form without arguments, shows it and lets the pending layout and paint events
    // run. The toolbar name, the menu name and the controls have to be set before this call. The
    // same pointer comes back with its own type.
    template <typename F>
    static F* open(F* f)
    {
        std::vector<Value> args;
        EXPECT_TRUE(f->create(args));
        f->Show();
        QCoreApplication::processEvents();
        return f;
    }
    static void close(QWidget* f)
    {
        if (auto* form = qobject_cast<kw::rt::Form*>(f))
            form->Release();
        // Qt does not carry out a deferred delete in a plain processEvents() call, so these events
        // are sent explicitly. After this the pointer to a released form is dangling.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<std::string> uiErrors;
};

TEST_F(SecondBaseEditTest, EditControlsFollowTheModesAndTheCheckBoxStaysOffInAddMode)
{
    auto* f = new EditForm;
    auto* txt = new kw::classes::xxbase::txt_edit(f);
    auto* edt = new kw::classes::xxbase::edt_edit(f);
    auto* chk = new kw::classes::xxbase::chk_edit(f);
    auto* fixed = new kw::classes::xxbase::txt_edit(f);
    // This control must stay off in the editing and adding rows as well, where its twin above is
    // switched on.
    fixed->setEditable(false);
    open(f);
    struct Case {
        const char* mode;
        bool edit, add;
        bool textOn, checkOn;
    };
    // Adding enables the text controls but not the check box, which needs edit mode itself.
    for (const Case& c : {Case{"browsing", false, false, false, false}, Case{"editing", true, false, true, true},
                          Case{"adding", false, true, true, false}}) {
        SCOPED_TRACE(c.mode);
        f->editMode = c.edit;
        f->addMode = c.add;
        f->Refresh();
        EXPECT_EQ(txt->isEnabled(), c.textOn);
        EXPECT_EQ(edt->isEnabled(), c.textOn);
        EXPECT_EQ(chk->isEnabled(), c.checkOn);
        EXPECT_FALSE(fixed->isEnabled()) << "_editable false keeps it off";
    }
    // A form that declares no modes enables none of them.
    QWidget plain;
    auto* lone = new kw::classes::xxbase::txt_edit(&plain);
    // A plain widget has no Refresh() to pass on, so the control's own handler is called directly.
    lone->onRefresh();
    EXPECT_FALSE(lone->isEnabled());
    close(f);
}

// Follows one value from the control to its global: onValid() stores the text and raises
// _ValuesHaveChanged when it differs. The flag only goes up; it is never taken back by comparing
// with the original value.
TEST_F(SecondBaseEditTest, AChangedValueGoesToItsSourceAndStaysFlaggedWhenChangedBack)
{
    globals().setPublic("cname", Value::character("ACME"));
    globals().setPublic("nqty", Value::numeric(3, 0));
    globals().setPublic("lactive", Value::logical(false));
    auto* f = new EditForm;
    // Set before the form opens, because a disabled check box ignores click() and the last part of
    // the test would do nothing.
    f->editMode = true;
    auto* name = new kw::classes::xxbase::txt_edit(f);
    name->setControlSource("m.cname");
    auto* qty = new kw::classes::xxbase::txt_edit(f);
    qty->setControlSource("m.nqty");
    auto* active = new kw::classes::xxbase::chk_edit(f);
    active->setControlSource("m.lactive");
    open(f);
    EXPECT_EQ(name->text(), "ACME");
    EXPECT_EQ(name->origval(), "ACME");
    EXPECT_EQ(qty->text(), "3");

    // Leaving a field without a change must not mark the record as changed.
    name->onValid(); // left unchanged
    EXPECT_FALSE(f->changed);
    qty->setText("12");
    EXPECT_TRUE(qty->onValid());
    EXPECT_EQ(globals().get("nqty").number(), 12);
    EXPECT_TRUE(f->changed);
    // This is the value the field started with, so a flag worked out from the original value would
    // drop back to false here.
    qty->setText("3");
    qty->onValid();
    EXPECT_TRUE(f->changed) << "changed back: the flag stays";
    qty->setText("x1");
    // The refused text leaves the global at the 3 stored just before.
    EXPECT_FALSE(qty->onValid()) << "no number: refused";
    EXPECT_EQ(globals().get("nqty").number(), 3);

    // The flag is lowered by hand, since otherwise the click below would prove nothing.
    f->changed = false;
    // A check box stores its value on the click itself, with no onValid() call from the test.
    active->click();
    EXPECT_TRUE(globals().get("lactive").logical());
    EXPECT_TRUE(f->changed);
    close(f);
}

TEST_F(SecondBaseEditTest, ToolbarButtonsCallTheFormOrSaySoWhenItHasNoSuchCommand)
{
    auto* f = new EditForm;
    auto* bar = new kw::classes::xxbase::tbr_base(f);
    bar->setForm(f);
    auto* edit = new kw::classes::xxbase::tbr_edit(bar);
    auto* add = new kw::classes::xxbase::tbr_addnew(bar);
    auto* save = new kw::classes::xxbase::tbr_save(bar);
    auto* del = new kw::classes::xxbase::tbr_delete(bar);
    auto* print = new kw::classes::xxbase::tbr_btn_print(bar);
    auto* copy = new kw::classes::xxbase::tbr_btn_copyline(bar);
    edit->click();
    add->click();
    save->click();
    // The plain Save button leaves the close argument false, so the log says "save" and not "save
    // and close".
    EXPECT_EQ(f->calls, (std::vector<std::string>{"edit", "addnew", "save"}));
    struct Missing {
        QPushButton* button;
        const char* text;
    };
    // EditForm has no Delete_, Print_ or CopyLine_, so each button has to fall back to its
    // message. The box is announced before the click because it appears during it.
    for (const Missing& m : {Missing{del, "Form does NOT have a Delete method"},
                             Missing{print, "Sorry, Cannot Print this!  Form does NOT have a Print method!"},
                             Missing{copy, "Sorry, Cannot CopyLine this!  Form does NOT have a CopyLine method!"}}) {
        ui_->expectBox(1, m.text);
        m.button->click();
    }
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(save->text(), "  Save");
    EXPECT_EQ(copy->text(), "  F3 - Copy &Line");
    EXPECT_EQ(del->toolTip(), "Delete Recrod");
    // This form was never opened, so it is deleted directly and takes the toolbar and its buttons
    // along.
    delete f;
}

// Offers both commands, so that a Delete that does not arrive is due to the button's search and
// not to a missing method.
class PrintHost : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void Print_() { ++prints; }
    Q_INVOKABLE void Delete_() { ++deletes; }
    int prints = 0, deletes = 0;
};

TEST_F(SecondBaseEditTest, PrintAndPreviewReachTheFormsParentButDeleteDoesNot)
{
    PrintHost host;
    auto* f = new EditForm;
    // The window flags are passed again because setParent() with a parent alone would turn the
    // form into an embedded child widget.
    f->setParent(&host, f->windowFlags());
    auto* bar = new kw::classes::xxbase::tbr_base(f);
    bar->setForm(f);
    auto* print = new kw::classes::xxbase::tbr_btn_print(bar);
    auto* del = new kw::classes::xxbase::tbr_delete(bar);
    print->click();
    EXPECT_EQ(host.prints, 1);
    // Delete stops at the form: the parent has a Delete_, yet the button must report that there is
    // none. Print, in contrast, goes on to the parent when the form has no such command.
    ui_->expectBox(1, "Form does NOT have a Delete method");
    del->click();
    EXPECT_EQ(host.deletes, 0);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(SecondBaseEditTest, TheEditToolbarFollowsTheFormsModes)
{
    auto* f = new EditForm;
    // Written in capitals on purpose: the class name must be found whatever its case. The toolbar
    // is made when the form opens, so the name has to be set first.
    f->setProperty("_toolbarname", "TBR_EDITFORM");
    open(f);
    auto* bar = qobject_cast<kw::classes::xxbase::tbr_editform*>(f->toolbar());
    ASSERT_NE(bar, nullptr);
    // The toolbar is reachable both by the C++ accessor and by the form's property, and both must
    // give the same object.
    EXPECT_EQ(kw::rt::toQObject(kw::rt::objectProperty(f, "_otoolbar")), bar);
    EXPECT_EQ(bar->form(), f);
    EXPECT_TRUE(bar->docked());
    EXPECT_TRUE(bar->isVisible());
    auto* add = bar->findChild<QWidget*>("Tbr_addnew1");
    auto* edit = bar->findChild<QWidget*>("Tbr_edit1");
    auto* save = bar->findChild<QWidget*>("Tbr_save1");
    auto* saveClose = bar->findChild<QWidget*>("Tbr_saveandclose1");
    ASSERT_TRUE(add && edit && save && saveClose);
    struct Case {
        const char* how;
        bool edit, add, canAdd;
    };
    // Being enabled and being visible are separate rules. In the last case nothing is being
    // edited, so the add button is enabled, yet it is hidden because the form does not allow
    // adding.
    for (const Case& c : {Case{"browsing", false, false, true}, Case{"editing", true, false, true},
                          Case{"adding", false, true, true}, Case{"no adding allowed", false, false, false}}) {
        SCOPED_TRACE(c.how);
        f->editMode = c.edit;
        f->addMode = c.add;
        f->canAdd = c.canAdd;
        f->Refresh();
        QCoreApplication::processEvents(); // the toolbar lays its members out again
        const bool editing = c.edit || c.add;
        EXPECT_EQ(edit->isEnabled(), !editing);
        EXPECT_EQ(add->isEnabled(), !editing);
        EXPECT_EQ(save->isEnabled(), editing);
        EXPECT_EQ(saveClose->isEnabled(), editing);
        EXPECT_EQ(add->isVisible(), c.canAdd);
    }
    close(f);
}

TEST_F(SecondBaseEditTest, SaveAndCloseAlwaysLetsTheWindowPaintAgain)
{
    struct Case {
        const char* how;
        bool refuse, fails;
        bool closes;
    };
    for (const Case& c : {Case{"saved and closed", false, false, true}, Case{"refused: stays open", true, false, false},
                          Case{"save fails", false, true, false}}) {
        SCOPED_TRACE(c.how);
        uiErrors.clear();
        auto* f = new EditForm;
        f->editMode = true;
        f->refuse = c.refuse;
        f->saveFails = c.fails;
        f->setProperty("_toolbarname", "tbr_editform");
        open(f);
        // Turns null when the form is destroyed, which makes it possible to ask after close()
        // without touching a dead pointer.
        QPointer<EditForm> alive(f);
        auto* button = f->toolbar()->findChild<QPushButton*>("Tbr_saveandclose1");
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(f->calls, (std::vector<std::string>{"save and close"}));
        EXPECT_TRUE(f->lockedDuringSave) << "painting is held while saving";
        EXPECT_TRUE(f->updatesEnabled());
        // The lock is counted, so the depth must be back at 0 on each of the three ways out, the
        // thrown error included.
        EXPECT_EQ(kw::rt::PaintLock::depth(f), 0);
        EXPECT_EQ(f->isReleased(), c.closes);
        // The failed save is reported exactly once and does not come out of click().
        EXPECT_EQ(uiErrors.size(), c.fails ? 1u : 0u);
        if (!c.closes) {
            EXPECT_TRUE(f->toolbar()->docked()) << "the open form keeps its toolbar";
            EXPECT_TRUE(f->toolbar()->isVisible());
        }
        // In the saved case the form is already released but still exists, as its deferred delete
        // has not run yet. This call carries it out, and in the other two cases releases the form
        // first.
        close(f);
        EXPECT_TRUE(alive.isNull());
    }
}

TEST_F(SecondBaseEditTest, AHostedToolbarAndMenuLeaveTheKeptGeometryAsTheUserLeftIt)
{
    // The menu program: defines a bar with one pad and a popup, and names it.
    kw::core::programRuntime().registry.addProgram("xxedtmnu", [](kw::rt::ProcedureCall& call) {
        // The form calls its menu program with three arguments: itself, a place for the menu's
        // name, and a logical.
        EXPECT_EQ(call.passed(), 3);
        EXPECT_NE(kw::rt::toQObject(call.arg(0)), nullptr);
        EXPECT_TRUE(call.arg(2).logical());
        kw::rt::MenuSystem& m = kw::rt::menus();
        m.defineMenu("EDTBAR");
        m.definePad("EDTBAR", "File", "\\<File");
        m.definePopup("EDTFILE");
        m.defineBar("EDTFILE", 1, "\\<Close");
        m.onPad("EDTBAR", "File", "EDTFILE");
        // The name goes back through the second argument; the form then shows it as _menusysname.
        call.arg(1) = Value::character("EDTBAR");
        return Value::logical(true);
    });
    // The second round opens from the geometry the first one recorded. If the bars were recorded
    // too, it would start at 311 and grow to 362 instead of 311.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto* f = new EditForm;
        f->setProperty("_menuname", "xxedtmnu");
        f->setProperty("_toolbarname", "tbr_editform");
        open(f);
        EXPECT_EQ(kw::rt::objectProperty(f, "_menusysname").text(), "EDTBAR");
        ASSERT_NE(f->formMenuBar(), nullptr);
        EXPECT_EQ(f->formMenuBar()->actions().size(), 1);
        // The menu takes 20 and the toolbar 31, so 260 becomes 311. The toolbar starts at 20,
        // right under the menu, and the contents start at 51.
        EXPECT_EQ(f->size(), QSize(400, 260 + 20 + 31)) << "grown by the menu and the toolbar";
        EXPECT_EQ(f->minimumHeight(), 260 + 20 + 31);
        EXPECT_EQ(f->contentsMargins().top(), 51);
        EXPECT_EQ(f->toolbar()->geometry(), QRect(0, 20, 400, 31));
        close(f);
        // Closing must remove the menu and its popup, or the next round would define them on top
        // of the old ones.
        EXPECT_FALSE(kw::rt::menus().hasMenu("EDTBAR"));
        EXPECT_FALSE(kw::rt::menus().hasPopup("EDTFILE"));
    }
    kw::rt::WorkArea& w = area(kw::core::kFormGeometryArea);
    std::vector<std::string> saved;
    for (uint32_t r = 1; r <= w.reccount(); ++r) {
        w.go(r);
        // Deleted rows still count in reccount(), so they have to be skipped by hand.
        if (!w.deleted())
            saved.push_back(kw::rt::trimmed(w.value(w.fieldIndex("fpm_prop")).text()));
    }
    EXPECT_NE(std::find(saved.begin(), saved.end(), "Height=260"), saved.end()) << "without the bars";
}

TEST_F(SecondBaseEditTest, SavepropWritesTypedLiteralsIntoTheGeometryTableOnly)
{
    // The literal shows its type: text in quotes, a number bare, a logical between dots and a date
    // in braces in year-month-day order.
    EXPECT_EQ(kw::classes::xxbase::propertyLiteral(Value::character("Blue")), "'Blue'");
    EXPECT_EQ(kw::classes::xxbase::propertyLiteral(Value::numeric(120, 0)), "120");
    EXPECT_EQ(kw::classes::xxbase::propertyLiteral(Value::logical(true)), ".T.");
    EXPECT_EQ(kw::classes::xxbase::propertyLiteral(Value::date(kw::rt::julianFromYmd(2003, 7, 4))), "{^2003-07-04}");

    auto* f = new EditForm("frm_props");
    open(f);
    f->resize(410, 270);
    kw::rt::WorkArea& w = area(kw::core::kFormGeometryArea);
    // saveprop writes into whichever table is selected, so the geometry table must be selected
    // first.
    kw::rt::workAreas().select(kw::core::kFormGeometryArea);
    f->saveprop("Init", "Width");
    // With a third argument the value is read from that property and stored under the second name.
    // The normal width of 410 is therefore written as Height, although the form is 270 high.
    f->saveprop("Custom", "Height", "_normwidth");
    f->saveprop("Init", "_colortheme");
    std::vector<std::string> rows;
    for (uint32_t r = 1; r <= w.reccount(); ++r) {
        w.go(r);
        rows.push_back(kw::rt::trimmed(w.value(w.fieldIndex("fpm_method")).text()) + " " +
                       kw::rt::trimmed(w.value(w.fieldIndex("fpm_prop")).text()));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Init Width=410", "Custom Height=410", "Init _colortheme='GRAY'"}));
    // Another table selected: nothing is written there.
    kw::rt::workAreas().select(kw::core::kColourThemeArea);
    // With the colour table selected the call must throw instead of adding a row to the wrong
    // table.
    EXPECT_THROW(f->saveprop("Init", "Width"), kw::rt::RuntimeError);
    kw::rt::workAreas().close(kw::core::kFormGeometryArea);
    close(f);
}

TEST_F(SecondBaseEditTest, TheSearchBoxOffersWhatWasSearchedBeforeInOrder)
{
    QWidget host;
    kw::classes::xxbase::cnt_sherlock box(&host);
    box.searchText()->setSource("SecondBaseTest");
    host.show();
    // The four entries cover a repeat and a blank. Both "red" entries become one RED, the blank is
    // not kept, and the result is alphabetical: by time of search RED would come first.
    for (const char* typed : {"red", "blue", "red", " "}) {
        box.searchText()->setText(typed);
        QTest::keyClick(box.searchText(), Qt::Key_Return);
    }
    EXPECT_EQ(kw::classes::xxbase::searchHistory("SecondBaseTest"), (std::vector<std::string>{"BLUE", "RED"}));
    // The list offered while typing must be renewed as well, not just the stored history.
    auto* model = qobject_cast<QStringListModel*>(box.searchText()->completer()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->stringList(), (QStringList{"BLUE", "RED"}));
    // Return started the search delay. This host has no sherlock_ method, so a timer left running
    // could still bring up a message box.
    box.timer()->stop();
}

TEST_F(SecondBaseEditTest, LabelAndFieldContainersKeepTheirFieldsInPlaceOnResize)
{
    auto* f = new EditForm;
    auto* lbledt = new kw::classes::xxbase::cnt_lbledt(f);
    auto* lbltxt = new kw::classes::xxbase::cnt_lbltxt(f);
    // Moves the field of this one container to 120; the container above keeps its field at 100.
    lbltxt->setProperty("_txt_edit1_left", 120);
    auto* lbllin = new kw::classes::xxbase::cnt_lbllin(f);
    open(f);
    lbledt->resize(360, 80);
    auto* edt = lbledt->findChild<QWidget*>("Edt_edit1");
    // The field keeps its corner and fills the rest: 100 + 259 is one short of the width of 360,
    // and 3 + 74 is three short of the height of 80.
    EXPECT_EQ(edt->geometry(), QRect(100, 3, 259, 74));
    EXPECT_EQ(lbledt->findChild<QWidget*>("Lbl_base1")->geometry().topLeft(), QPoint(15, 8));
    lbltxt->resize(400, 27);
    auto* txt = lbltxt->findChild<QWidget*>("Txt_edit1");
    EXPECT_EQ(txt->x(), 120);
    // The right edge stays one short of the container's 400, which leaves the field 279 wide from
    // its left of 120.
    EXPECT_EQ(txt->x() + txt->width(), 399);
    EXPECT_EQ(lbltxt->findChild<QWidget*>("Lbl_base1")->width(), 105);
    lbllin->resize(200, 24);
    // The line takes its colour from the form's theme on a refresh, so this must come before the
    // colours are read.
    f->Refresh();
    auto* white = lbllin->findChild<kw::classes::xxbase::lin_base*>("Lin_base2");
    auto* line = lbllin->findChild<kw::classes::xxbase::lin_base*>("Lin_base1");
    EXPECT_EQ(white->borderColor(), QColor(255, 255, 255));
    EXPECT_EQ(line->borderColor(), QColor(128, 128, 128)) << "the theme's border colour";
    EXPECT_EQ(white->width(), 199);
    EXPECT_EQ(line->width(), 198);
    close(f);
}

} // namespace
} // namespace kw::test

#include "edit_toolbar_test.moc"
