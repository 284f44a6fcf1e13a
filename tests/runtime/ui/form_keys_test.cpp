// The keys a form answers with its own buttons: Enter presses the focused
// command button, else the default button, from every control that does not
// use Enter itself; Escape presses the cancel button, also while Escape is
// bound to do nothing, but not when a screen bound it to a command.
#include "qt_fixture.h"

#include "runtime/ui/form.h"
#include "runtime/ui/form_buttons.h"
#include "runtime/ui/form_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using kw::rt::test::QtUiTest;

class CheckedEdit : public QLineEdit, public kw::rt::FormControl {
public:
    using QLineEdit::QLineEdit;
    bool accept = true;
    bool onValid() override { return accept; }
};

class KeyForm : public kw::rt::Form {
public:
    KeyForm() { setModal(false); }
    CheckedEdit* edit = nullptr;
    QListWidget* list = nullptr;
    QPlainTextEdit* memo = nullptr;
    QCheckBox* check = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* other = nullptr;
    std::vector<std::string> pressed;

protected:
    void createControls() override
    {
        edit = new CheckedEdit(this);
        list = new QListWidget(this);
        list->addItems({"one", "two"});
        memo = new QPlainTextEdit(this);
        check = new QCheckBox("Tick", this);
        ok = button("ok");
        ok->setDefault(true);
        cancel = button("cancel");
        kw::rt::setCancelButton(*cancel, true);
        other = button("other");
        int y = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{edit, list, memo, check, ok, cancel, other}) {
            w->setGeometry(5, y, 150, w == list || w == memo ? 40 : 22);
            y += w == list || w == memo ? 44 : 26;
        }
    }

private:
    QPushButton* button(const char* name)
    {
        auto* b = new QPushButton(name, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QPushButton::clicked, this, [this, name] { pressed.push_back(name); });
        return b;
    }
};

class FormKeys : public QtUiTest {
protected:
    KeyForm* form = nullptr;
    void SetUp() override
    {
        QtUiTest::SetUp();
        form = new KeyForm;
        form->resize(200, 320);
        form->Show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override
    {
        form->Release();
        QCoreApplication::processEvents();
        QtUiTest::TearDown();
    }
    std::vector<std::string> press(QWidget* focus, Qt::Key key)
    {
        form->pressed.clear();
        focus->setFocus();
        QTest::keyClick(focus, key);
        return form->pressed;
    }
    using Pressed = std::vector<std::string>;
};

TEST_F(FormKeys, EnterPressesTheDefaultButtonFromControlsThatDoNotUseIt)
{
    struct Case {
        const char* what;
        QWidget* (*focus)(KeyForm&);
        Pressed pressed;
    };
    const Case cases[] = {
        {"a text box", [](KeyForm& f) -> QWidget* { return f.edit; }, {"ok"}},
        {"a list", [](KeyForm& f) -> QWidget* { return f.list; }, {"ok"}},
        {"a check box", [](KeyForm& f) -> QWidget* { return f.check; }, {"ok"}},
        {"an edit box takes Enter as a new line", [](KeyForm& f) -> QWidget* { return f.memo; }, {}},
        {"the focused command button is pressed itself", [](KeyForm& f) -> QWidget* { return f.other; }, {"other"}},
        {"the focused cancel button too", [](KeyForm& f) -> QWidget* { return f.cancel; }, {"cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(press(c.focus(*form), Qt::Key_Return), c.pressed);
    }
    EXPECT_EQ(press(form->list, Qt::Key_Enter), Pressed{"ok"}) << "the keypad's Enter";
    EXPECT_EQ(QApplication::focusWidget(), form->ok); // the default button took the focus as a click does

    // A default button that is off or hidden is not pressed.
    form->ok->setEnabled(false);
    EXPECT_EQ(press(form->edit, Qt::Key_Return), Pressed{});
    form->ok->setEnabled(true);
    form->ok->hide();
    EXPECT_EQ(press(form->edit, Qt::Key_Return), Pressed{});
    form->ok->show();

    // The text box's Valid refuses: the focus stays and nothing is pressed.
    form->edit->accept = false;
    EXPECT_EQ(press(form->edit, Qt::Key_Return), Pressed{});
    EXPECT_EQ(QApplication::focusWidget(), form->edit);
    form->edit->accept = true;
}

TEST_F(FormKeys, EscapePressesTheCancelButtonUnlessAScreenBoundIt)
{
    EXPECT_EQ(press(form->edit, Qt::Key_Escape), Pressed{"cancel"});
    EXPECT_EQ(press(form->list, Qt::Key_Escape), Pressed{"cancel"});
    EXPECT_EQ(QApplication::focusWidget(), form->list); // Escape asks no Valid

    // Bound to do nothing (a modal screen's start): the form still answers.
    kw::rt::keyBindings().bindNoAction("ESC");
    EXPECT_TRUE(kw::rt::keyBindings().isBound("ESC"));
    EXPECT_EQ(press(form->edit, Qt::Key_Escape), Pressed{"cancel"});
    EXPECT_EQ(press(form->memo, Qt::Key_Escape), Pressed{"cancel"});

    // Bound to a command: the command runs and the button is not pressed.
    int exits = 0;
    kw::rt::keyBindings().bind("ESC", kw::rt::UiAction(std::function<void()>([&exits] { ++exits; })));
    EXPECT_EQ(press(form->edit, Qt::Key_Escape), Pressed{});
    EXPECT_EQ(exits, 1);

    // No cancel button: Escape bound to nothing does nothing at all.
    kw::rt::keyBindings().bindNoAction("ESC");
    kw::rt::setCancelButton(*form->cancel, false);
    EXPECT_EQ(press(form->edit, Qt::Key_Escape), Pressed{});
    EXPECT_EQ(kw::rt::cancelButton(*form), nullptr);
    EXPECT_EQ(kw::rt::defaultButton(*form), form->ok);
}

} // namespace
