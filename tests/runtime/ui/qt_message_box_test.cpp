/*
 * Opens modal message boxes and answers them from inside the test. messageBox does not return
 * until its box is answered or times out, so a callback is armed with whenShown beforehand; it
 * finds the open box through modalBox, then reads it, clicks a button or sends a key. Properties
 * that need no answer are checked on a box from buildMessageBox instead.
 */
#include "qt_fixture.h"

#include "runtime/ui/qt_message_box.h"

#include <QPushButton>
#include <QTest>

using namespace kw::rt;
using namespace kw::rt::test;

namespace {

QWidget* modalBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

void pressWhenShown(const char* button)
{
    // The callback runs after this function has returned, so it captures its own copy of the name.
    const QString name = QString::fromLatin1(button);
    whenShown(modalBox, [name](QWidget* box) {
        auto* b = box->findChild<QPushButton*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        b->click();
    });
}

} // namespace

using QtMessageBoxTest = QtUiTest;

TEST_F(QtMessageBoxTest, AnswersPerButtonSet)
{
    using namespace answer;
    struct Case {
        int type;
        const char* press;
        int expected;
    };
    // The low part of type picks the buttons, and icon and default-button values are added to it:
    // 36 is 4 (Yes/No) plus 32 (question icon), and a further 256 makes the second button the
    // default.
    const Case cases[] = {
        {0, "msgbox_ok", Ok},
        {1, "msgbox_ok", Ok},
        {1, "msgbox_cancel", Cancel},
        {2, "msgbox_abort", Abort},
        {2, "msgbox_retry", Retry},
        {2, "msgbox_ignore", Ignore},
        {3, "msgbox_yes", Yes},
        {3, "msgbox_no", No},
        {3, "msgbox_cancel", Cancel},
        {36, "msgbox_yes", Yes},
        {36 + 256, "msgbox_no", No},
        {5, "msgbox_retry", Retry},
        {5 + 48, "msgbox_cancel", Cancel},
    };
    for (const auto& c : cases) {
        pressWhenShown(c.press);
        EXPECT_EQ(ui().messageBox("Delete Orders?", c.type, "Kwanta Old Order Cleanup"), c.expected)
            << c.type << " " << c.press;
    }
}

TEST_F(QtMessageBoxTest, ButtonsDefaultAndEscapeFollowTheBoxType)
{
    struct Case {
        int type;
        QStringList buttons;
        const char* defaultButton;
        QMessageBox::Icon icon;
    };
    // The third row splits into 3 for Yes/No/Cancel, 512 for the third button as default and 48
    // for the warning icon. With neither 256 nor 512 added the first button is the default, as
    // Abort is for 2 + 64.
    const Case cases[] = {
        {16, {"msgbox_ok"}, "msgbox_ok", QMessageBox::Critical},
        {36 + 256, {"msgbox_yes", "msgbox_no"}, "msgbox_no", QMessageBox::Question},
        {3 + 512 + 48, {"msgbox_yes", "msgbox_no", "msgbox_cancel"}, "msgbox_cancel", QMessageBox::Warning},
        {2 + 64, {"msgbox_abort", "msgbox_retry", "msgbox_ignore"}, "msgbox_abort", QMessageBox::Information},
    };
    for (const auto& c : cases) {
        auto box = buildMessageBox({"t", c.type, "", 0}, std::nullopt, nullptr);
        QStringList names;
        for (auto* b : box->buttons())
            names << b->objectName();
        // Sorting both lists compares which buttons exist, not the order the box holds them in.
        names.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(names, expected) << c.type;
        ASSERT_TRUE(box->defaultButton()) << c.type;
        EXPECT_EQ(box->defaultButton()->objectName().toStdString(), c.defaultButton) << c.type;
        EXPECT_EQ(box->icon(), c.icon) << c.type;
    }

    // Escape answers Cancel where there is one, even while a binding holds
    // Escape; a Yes/No box ignores it and here ends by its time-out.
    keyBindings().bind("ESC", UiAction(std::function<void()>([] {})));
    whenShown(modalBox, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    // Should Escape get lost, the 3000 ms limit ends the box with TimedOut, so the test fails
    // instead of hanging.
    EXPECT_EQ(ui().messageBox("Quit?", 1, "", 3000), answer::Cancel);
    whenShown(modalBox, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(ui().messageBox("Delete?", 4, "", 300), answer::TimedOut);
}

TEST_F(QtMessageBoxTest, TimeOutAnswersMinusOne)
{
    // No press is armed, so only the 50 ms limit can end this box.
    EXPECT_EQ(ui().messageBox("You have been idle for 30 seconds. Exit Kwanta now?", 36, "Kwanta Idle", 50),
              answer::TimedOut);
    // An answer before the time-out is the answer.
    pressWhenShown("msgbox_no");
    EXPECT_EQ(ui().messageBox("Exit?", 36, "Kwanta Idle", 5000), answer::No);
}

TEST_F(QtMessageBoxTest, StyleSwitchedOnCarriesFontAndColours)
{
    struct Seen {
        QString family;
        int points = 0;
        QColor back, text;
    };
    auto look = [](Seen& seen) {
        whenShown(modalBox, [&seen](QWidget* box) {
            // The values are copied out before the click, since the click ends the box.
            seen = {box->font().family(), box->font().pointSize(), box->palette().color(QPalette::Window),
                    box->palette().color(QPalette::WindowText)};
            box->findChild<QPushButton*>("msgbox_ok")->click();
        });
    };
    Seen plain, styled;
    look(plain);
    ui().messageBox("Before", 0);
    ui().setMessageStyle(messageKitStyle());
    look(styled);
    ui().messageBox("After", 64);

    // If the plain font were Tahoma already, the next check would prove nothing about the style.
    EXPECT_NE(plain.family, QStringLiteral("Tahoma"));
    EXPECT_EQ(styled.family, QStringLiteral("Tahoma"));
    EXPECT_EQ(styled.points, 10);
    EXPECT_EQ(styled.back, QColor(150, 170, 200));
    EXPECT_EQ(styled.text, QColor(64, 64, 128));

    // On the program window's monitor: the box is parented to it.
    QMainWindow main;
    qt->setMainWindow(&main);
    main.show();
    QWidget* parent = nullptr;
    whenShown(modalBox, [&parent](QWidget* box) {
        parent = box->parentWidget();
        box->findChild<QPushButton*>("msgbox_ok")->click();
    });
    ui().messageBox("Where", 0);
    EXPECT_EQ(parent, &main);
    // main is destroyed at the closing brace, so the interface lets go of it first.
    qt->setMainWindow(nullptr);
}
