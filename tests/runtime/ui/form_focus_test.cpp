// Valid keeps the focus when it refuses; focus moves by name and by Tab
// stops; a chosen control becomes the first of the tab order.
#include "runtime/ui/form.h"
#include "runtime/ui/form_control.h"
#include "runtime/ui/form_focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Text box that answers Valid with whatever the test puts in `accept` and writes "name.event"
// lines to a log shared with the form, so a test can compare the exact sequence of calls.
class CheckedEdit : public QLineEdit, public kw::rt::FormControl {
public:
    CheckedEdit(QWidget* parent, const char* name, Log& log) : QLineEdit(parent), log_(log) { setObjectName(name); }
    bool accept = true;
    bool onValid() override
    {
        log_.push_back(objectName().toStdString() + ".Valid");
        return accept;
    }
    void onGotFocus() override { log_.push_back(objectName().toStdString() + ".GotFocus"); }
    void onLostFocus() override { log_.push_back(objectName().toStdString() + ".LostFocus"); }

private:
    Log& log_;
};

class EntryForm : public kw::rt::Form {
public:
    explicit EntryForm(Log& log) : log_(log) { setModal(false); }
    CheckedEdit* code = nullptr;
    CheckedEdit* name = nullptr;
    QPushButton* ok = nullptr;
    int clicks = 0;

protected:
    // Creation order and position from top to bottom agree: code, name, ok. The tab order test
    // expects that sequence, so a new control must keep to it or the expected lists change.
    void createControls() override
    {
        code = new CheckedEdit(this, "Txt_code", log_);
        name = new CheckedEdit(this, "Txt_name", log_);
        ok = new QPushButton("OK", this);
        ok->setObjectName("Cmd_ok");
        // StrongFocus accepts the focus by Tab and by click; the click test needs the focus to end
        // on this button.
        ok->setFocusPolicy(Qt::StrongFocus);
        ok->setGeometry(10, 80, 80, 24);
        code->setGeometry(10, 10, 100, 24);
        name->setGeometry(10, 40, 100, 24);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { ++clicks; });
    }

private:
    Log& log_;
};

struct FormFocus : ::testing::Test {
    Log log;
    // Declared after `log` because the form and its edits keep a reference to it; members are
    // destroyed in reverse, so the log outlives them.
    EntryForm form{log};

    void SetUp() override
    {
        form.resize(200, 120);
        form.Show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.code->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.code);
        // Cleared last, so that the GotFocus caused by this setup stays out of the logs the tests
        // compare.
        log.clear();
    }
    void TearDown() override { form.Release(); }
};

TEST_F(FormFocus, ARefusedValidKeepsTheFocus)
{
    form.code->accept = false;

    QTest::keyClick(form.code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.code) << "Tab";
    form.name->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), form.code) << "setFocus";
    QTest::mouseClick(form.ok, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form.code) << "click";
    EXPECT_EQ(form.clicks, 0); // the click never reached the button
    // One Valid per attempt (Tab, setFocus, click) and no LostFocus or GotFocus: a refusal must
    // not show as the focus leaving and coming back.
    EXPECT_EQ(log, (Log{"Txt_code.Valid", "Txt_code.Valid", "Txt_code.Valid"}));

    // Once it is content the same moves go through, each asking once.
    form.code->accept = true;
    log.clear();
    QTest::mouseClick(form.ok, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form.ok);
    EXPECT_EQ(form.clicks, 1);
    // Valid is asked before the focus leaves. The button is a plain QPushButton, so it logs
    // nothing of its own.
    EXPECT_EQ(log, (Log{"Txt_code.Valid", "Txt_code.LostFocus"}));

    log.clear();
    QTest::keyClick(form.ok, Qt::Key_Tab); // the button has no Valid
    // The button is the last stop, so Tab wraps round to the first one.
    EXPECT_EQ(QApplication::focusWidget(), form.code);
    EXPECT_EQ(log, (Log{"Txt_code.GotFocus"}));
}

TEST_F(FormFocus, FocusByNameAndByTabStops)
{
    // The control is named "Txt_name": lookup ignores case.
    EXPECT_TRUE(kw::rt::setFocusByName(&form, "TXT_NAME"));
    EXPECT_EQ(QApplication::focusWidget(), form.name);
    EXPECT_FALSE(kw::rt::setFocusByName(&form, "NoSuch"));
    form.ok->setEnabled(false);
    // The name exists, but a disabled control cannot take the focus, so the answer is the same
    // false as for an unknown name.
    EXPECT_FALSE(kw::rt::setFocusByName(&form, "cmd_ok"));
    form.ok->setEnabled(true);

    // One Tab stop per visible, enabled control, round the form.
    kw::rt::moveFocus(&form, 1);
    // From name, 1 step reaches ok; 2 steps from ok wrap past code to name; -1 from name goes back
    // to code.
    EXPECT_EQ(QApplication::focusWidget(), form.ok);
    kw::rt::moveFocus(&form, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.name);
    kw::rt::moveFocus(&form, -1);
    EXPECT_EQ(QApplication::focusWidget(), form.code);

    // A refusing Valid stops the walk where it is.
    form.code->accept = false;
    kw::rt::moveFocus(&form, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.code);
}

TEST_F(FormFocus, AChosenControlBecomesTheFirstTabStop)
{
    EXPECT_EQ(kw::rt::tabOrder(&form), (std::vector<QWidget*>{form.code, form.name, form.ok}));
    kw::rt::makeFirstInTabOrder(&form, form.ok);
    // The chosen control moves to the front and the other two keep their order: code, name, ok
    // becomes ok, code, name, and then name, ok, code.
    EXPECT_EQ(kw::rt::tabOrder(&form), (std::vector<QWidget*>{form.ok, form.code, form.name}));
    kw::rt::makeFirstInTabOrder(&form, form.name);
    EXPECT_EQ(kw::rt::tabOrder(&form), (std::vector<QWidget*>{form.name, form.ok, form.code}));

    // Hidden and disabled controls are no stops.
    form.ok->hide();
    form.code->setEnabled(false);
    EXPECT_EQ(kw::rt::tabOrder(&form), (std::vector<QWidget*>{form.name}));
}

} // namespace
