// DO FORM by name: modal forms driven through the test hook, their outcome
// read from global values afterwards, NAME / TO / NOSHOW, modeless forms.
#include "runtime/ui/form.h"
#include "runtime/ui/form_globals.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using kw::rt::Value;

// A dialog with the standard outcome buttons: Save sets src = 1 and stays,
// OK sets oc = 1 and releases, Cancel sets oc = 2 and stays; More opens
// another modal form from inside this one.
class OutcomeForm : public kw::rt::Form {
public:
    // Does not call setModal, so the form runs modally by default, unlike MainScreen. Runner and
    // log are references and must outlive the form.
    OutcomeForm(kw::rt::FormRunner& runner, std::vector<std::string>& log) : runner_(runner), log_(log) {}

protected:
    void createControls() override
    {
        auto* value = new QLineEdit(this);
        value->setObjectName("Txt_value");
        button("Cmd_src_save", [this] { runner_.globals().set("src", Value::integer(1)); });
        button("Cmd_oc_ok", [this] {
            runner_.globals().set("oc", Value::integer(1));
            // Called from inside the button's own click, so the form and the button must survive
            // until this handler returns; deletion comes later.
            Release();
        });
        button("Cmd_oc_cancel", [this] { runner_.globals().set("oc", Value::integer(2)); });
        button("Cmd_more", [this] {
            kw::rt::DoFormOptions o;
            o.toVar = "lcInner";
            // Blocks here, in the outer form's click handler, until the inner form is gone. Only
            // then does lcInner hold the value its onUnload returned.
            runner_.doForm("frm_inner", o);
            log_.push_back("back from inner with " + runner_.globals().get("lcInner").text());
        });
    }
    bool onInit(std::vector<Value>& args) override
    {
        // Controls are created before Init runs, so the edit can be found here. Without arguments
        // it stays empty.
        if (!args.empty())
            findChild<QLineEdit*>("Txt_value")->setText(kw::rt::toQString(args[0].text()));
        return true;
    }
    Value onUnload() override
    {
        log_.push_back(objectName().toStdString() + " unloaded");
        // The edit still exists at Unload, so its text can be handed out as the form's result:
        // doForm returns it and stores it in toVar.
        return Value::character(kw::rt::fromQString(findChild<QLineEdit*>("Txt_value")->text()));
    }

private:
    template <typename F>
    void button(const char* name, F f)
    {
        auto* b = new QPushButton(name, this);
        b->setObjectName(name);
        QObject::connect(b, &QPushButton::clicked, this, f);
    }
    kw::rt::FormRunner& runner_;
    std::vector<std::string>& log_;
};

class MainScreen : public kw::rt::Form {
public:
    MainScreen() { setModal(false); }
};

// Members are declared in order of need: the runner uses `globals`, and the hook's callback writes
// to `failures`. Forms refer to the runner and the log, so they have to go before the fixture
// does.
struct FormRunnerTest : ::testing::Test {
    kw::rt::MapFormGlobals globals;
    kw::rt::FormRunner runner{globals};
    std::vector<std::string> log;
    std::vector<std::string> failures;
    kw::rt::FormTestHook hook{[this](const std::string& m) { failures.push_back(m); }};

    void SetUp() override
    {
        // The start value equals what OK writes. A test that wants to prove OK ran must first
        // change it, as the first test does by clicking Cancel.
        globals.set("oc", Value::integer(1));
        globals.set("src", Value::integer(0));
        runner.registerForm("frm_outcome", [this] { return new OutcomeForm(runner, log); });
        runner.registerForm("frm_inner", [this] { return new OutcomeForm(runner, log); });
        runner.registerForm("venscreen", [] { return new MainScreen; });
        runner.setTestHook(&hook);
    }
    // Deletes forms released during the test while the log and globals they refer to still exist.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(FormRunnerTest, AModalFormDrivenByTheHookLeavesItsOutcomeInGlobals)
{
    // Must be registered before doForm, which blocks in the modal loop; the step runs from inside
    // that loop and has to end it by releasing or hiding the form.
    hook.expect("FRM_OUTCOME", [](kw::rt::Form& f) {
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(kw::rt::objectPropertyByPath(&f, "txt_value.text").text(), "start");
        // The literal is split because "e" is a hex digit: written in one piece, the escape would
        // swallow it. The non-ASCII byte also checks the conversion to Qt text and back.
        kw::rt::setObjectPropertyByPath(&f, "txt_value.Text",
                                        Value::character("Stra\xDF"
                                                         "e")); // sharp s
        kw::rt::clickButton(&f, "cmd_src_save");
        kw::rt::clickButton(&f, "Cmd_oc_cancel"); // stays open
        EXPECT_FALSE(f.isReleased());
        kw::rt::clickButton(&f, "Cmd_oc_ok");
    });
    kw::rt::DoFormOptions o;
    o.args = {Value::character("start")};
    o.toVar = "lcResult";
    const Value result = runner.doForm("frm_outcome", o);

    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(result.text(), "Stra\xDF"
                             "e");
    EXPECT_EQ(globals.get("m.src").integerValue(), 1);
    // Cancel had set 2 in between, so this 1 comes from OK and not from SetUp. The "m." prefix
    // reaches the same variable as the plain name.
    EXPECT_EQ(globals.get("m.oc").integerValue(), 1);
    EXPECT_EQ(globals.get("lcresult").text(), "Stra\xDF"
                                              "e");
    // The form held under its own name is gone once DO FORM returns.
    EXPECT_FALSE(globals.get("frm_outcome").objectRef()->alive());
    EXPECT_TRUE(hook.verify());
}

TEST_F(FormRunnerTest, NestedModalFormsAreDrivenInTurn)
{
    hook.expect("frm_outcome", [](kw::rt::Form& f) {
        // Returns only after the inner form has opened, been driven by its own step and closed;
        // the OK click below then ends the outer form.
        kw::rt::clickButton(&f, "Cmd_more");
        kw::rt::clickButton(&f, "Cmd_oc_ok");
    });
    hook.expect("frm_inner", [](kw::rt::Form& f) {
        kw::rt::setObjectPropertyByPath(&f, "Txt_value.text", Value::character("inner"));
        kw::rt::clickButton(&f, "Cmd_oc_ok");
    });
    runner.doForm("frm_outcome");
    EXPECT_TRUE(hook.verify()) << failures.front();
    // The inner form unloads before the outer handler goes on, and the outer form unloads last.
    EXPECT_EQ(log,
              (std::vector<std::string>{"frm_inner unloaded", "back from inner with inner", "frm_outcome unloaded"}));
}

TEST_F(FormRunnerTest, TheHookReportsFormsItDidNotExpectOrThatNeverOpened)
{
    // Nothing expected: the form is reported and released, nothing waits.
    runner.doForm("frm_outcome");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "form frm_outcome opened unexpectedly");

    // Another form than the one expected.
    failures.clear();
    hook.expect("frm_inner", {});
    runner.doForm("frm_outcome");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "form frm_outcome opened unexpectedly, expected frm_inner");
    // verify() also discards the expectation it reports; otherwise the old frm_inner entry would
    // still be first in line for the steps registered next.
    EXPECT_FALSE(hook.verify()); // and frm_inner never came
    EXPECT_EQ(failures.back(), "form frm_inner never opened");

    // A step that leaves its form open, and one that throws.
    failures.clear();
    // A step that does nothing does not hang the test: the hook reports the form as left open and
    // ends its run, so doForm returns.
    hook.expect("frm_inner", [](kw::rt::Form&) {});
    hook.expect("frm_outcome", [](kw::rt::Form& f) { kw::rt::clickButton(&f, "Cmd_nosuch"); });
    runner.doForm("frm_inner");
    runner.doForm("frm_outcome");
    // Three failures from two forms: the exception is caught and reported with its text, and since
    // the step never released frm_outcome, that form is reported as left open too.
    EXPECT_EQ(failures,
              (std::vector<std::string>{"form frm_inner was left open", "form frm_outcome: Unknown member Cmd_nosuch",
                                        "form frm_outcome was left open"}));
    EXPECT_EQ(hook.pending(), 0u);

    // Expected but never opened.
    failures.clear();
    hook.expect("frm_inner", {});
    EXPECT_FALSE(hook.verify());
    EXPECT_EQ(failures, (std::vector<std::string>{"form frm_inner never opened"}));
}

TEST_F(FormRunnerTest, AHiddenModalFormEndsItsRunAndWaitsForItsCaller)
{
    // A dialog made by its caller: Hide ends the modal run, the caller reads
    // it and releases it.
    auto* dialog = new OutcomeForm(runner, log);
    dialog->setObjectName("frm_dialog");
    // This dialog is made without the runner, so it needs its name and the hook set by hand before
    // it is shown.
    dialog->setTestHook(&hook);
    hook.expect("frm_dialog", [](kw::rt::Form& f) {
        kw::rt::setObjectPropertyByPath(&f, "Txt_value.text", Value::character("picked"));
        f.Hide();
    });
    std::vector<Value> none;
    // Makes the controls that the step below the hook uses; Show() comes separately, and a refused
    // Load or Init would give false here.
    ASSERT_TRUE(dialog->create(none));
    QPointer<kw::rt::Form> guard(dialog);
    // Returns when the step calls Hide(). The form is neither released nor deleted then, so its
    // controls can still be read.
    dialog->Show();
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_TRUE(guard);
    EXPECT_FALSE(dialog->isReleased());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(kw::rt::objectPropertyByPath(dialog, "Txt_value.text").text(), "picked");
    dialog->Release();
    // One line only: Unload ran at Release(), not at Hide().
    EXPECT_EQ(log, std::vector<std::string>{"frm_dialog unloaded"});
    EXPECT_TRUE(hook.verify());
}

TEST_F(FormRunnerTest, NoShowHoldsTheFormUnderItsNameUntilItIsShown)
{
    kw::rt::DoFormOptions o;
    o.nameVar = "xxfind";
    o.noShow = true;
    EXPECT_FALSE(runner.doForm("frm_outcome", o).logical());
    const Value held = globals.get("xxfind");
    // nameVar takes the place of the form's own name, so no variable called frm_outcome is made.
    EXPECT_FALSE(globals.has("frm_outcome"));
    auto* form = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(held));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());

    // Shown later from the language, it runs modally then.
    hook.expect("frm_outcome", [](kw::rt::Form& f) { kw::rt::clickButton(&f, "Cmd_oc_ok"); });
    std::vector<Value> none;
    // Blocks like doForm would, until the hook's step clicks OK, which is why the step is
    // registered first.
    held.objectRef()->call("show", none);
    EXPECT_TRUE(hook.verify());
    // Differs from a modal doForm, after which the form is already gone: here deletion waits for
    // the deferred delete event.
    EXPECT_TRUE(held.objectRef()->alive()); // released, dropped by the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(held.objectRef()->alive());
}

TEST_F(FormRunnerTest, AModelessMainScreenStaysUntilReleased)
{
    kw::rt::DoFormOptions o;
    o.nameVar = "go_scr";
    EXPECT_FALSE(runner.doForm("venscreen", o).logical());
    const Value screen = globals.get("GO_SCR");
    auto* form = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(screen));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectName(), "venscreen");
    // The hook is set on the runner and expects nothing, yet it reports nothing: it deals with
    // modal forms only.
    EXPECT_TRUE(failures.empty()); // modeless forms are not the hook's

    QSignalSpy released(form, &kw::rt::Form::formReleased); // ends the program's loop
    form->Release();
    EXPECT_EQ(released.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen.objectRef()->alive());
    // Releasing does not clear the variable: it keeps the same reference, which now says it is not
    // alive.
    EXPECT_TRUE(globals.get("go_scr").objectRef() == screen.objectRef());
}

TEST_F(FormRunnerTest, AnUnregisteredFormIsNotAvailable)
{
    EXPECT_TRUE(runner.hasForm("FRM_OUTCOME"));
    EXPECT_FALSE(runner.hasForm("xxltgxxx"));
    try {
        runner.doForm("xxltgxxx");
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kw::rt::err::NotAvailable);
    }
    // The failed call leaves no variable behind under the form's name.
    EXPECT_FALSE(globals.has("xxltgxxx"));
}

} // namespace
