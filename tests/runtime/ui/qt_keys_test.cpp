#include "qt_fixture.h"

#include "runtime/ui/qt_keys.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace kw::rt;
using namespace kw::rt::test;

namespace {

// A screen with two text boxes, the first one focused.
class QtKeysTest : public QtUiTest {
protected:
    void SetUp() override
    {
        QtUiTest::SetUp();
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        first = new QLineEdit(central);
        first->setObjectName("first");
        second = new QLineEdit(central);
        second->setObjectName("second");
        layout->addWidget(first);
        layout->addWidget(second);
        window.setCentralWidget(central);
        window.resize(640, 480);
        qt->setMainWindow(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        ASSERT_TRUE(waitUntil([&] { return first->hasFocus(); }));
    }
    void TearDown() override
    {
        qt->setMainWindow(nullptr);
        QtUiTest::TearDown();
    }

    QMainWindow window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
};

} // namespace

TEST_F(QtKeysTest, TypedKeysReachTheFocusedControlInOrder)
{
    int returns = 0;
    QObject::connect(first, &QLineEdit::returnPressed, [&] { ++returns; });
    keyboard().type("ab{LEFTARROW}c{END}d{ENTER}{TAB}Xy");
    ASSERT_TRUE(waitUntil([] { return keyboard().empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(first->text().toStdString(), "acbd");
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(second->text().toStdString(), "Xy"); // the Tab moved the focus first
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(keyboard().lastKey(), 'y');

    // CLEAR TYPEAHEAD drops what was not delivered yet.
    keyboard().type("zzz");
    keyboard().clearTypeahead();
    QCoreApplication::processEvents();
    EXPECT_EQ(second->text().toStdString(), "Xy");
}

TEST_F(QtKeysTest, ASentStrokeReachesTheControlItNames)
{
    // Whatever has the focus: the stroke goes where it is sent.
    sendStroke(second, strokeOfChar('q'));
    sendStroke(second, strokeOfChar('7'));
    sendStroke(second, strokeOfLabel("BACKSPACE"));
    EXPECT_EQ(second->text(), "q");
    EXPECT_EQ(first->text(), "");
}

TEST_F(QtKeysTest, BindingsAndMenuShortcutsAnswerWhateverHasTheFocus)
{
    std::vector<std::string> heard;
    auto says = [&](std::string w) { return UiAction(std::function<void()>([&heard, w] { heard.push_back(w); })); };
    keyBindings().bind("F7", says("F7"));
    keyBindings().bind("SHIFT+F7", says("SHIFT+F7"));
    menus().definePad(kSystemMenu, "_Find", "F\\<ind", {"CTRL+F", "", {}, "", "", "", false});
    menus().onSelectionPad(kSystemMenu, "_Find", says("find"));

    QTest::keyClick(first, Qt::Key_F7);
    QTest::keyClick(second, Qt::Key_F7, Qt::ShiftModifier);
    QTest::keyClick(first, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(first, Qt::Key_F7, Qt::ControlModifier); // unbound: nothing runs
    EXPECT_EQ(keyboard().lastKey(), 100);
    // A key from the buffer fires the binding as a pressed one does.
    keyboard().type("{F7}q");
    ASSERT_TRUE(waitUntil([] { return keyboard().empty(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"F7", "SHIFT+F7", "find", "F7"}));
    EXPECT_EQ(first->text().toStdString(), "q"); // bound keys are consumed

    // An error in a bound command reaches the error handler, not Qt.
    std::vector<std::string> errors;
    setUiErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            errors.push_back(x.what());
        }
    });
    keyBindings().bind("F9", "DO nowhere");
    QTest::keyClick(first, Qt::Key_F9);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("command interpreter"), std::string::npos);
}

TEST_F(QtKeysTest, ReadKeyTakesTheBufferThenWaitsForAKey)
{
    keyboard().type("{ENTER}7");
    EXPECT_EQ(ui().inkey(1.0), 13);
    EXPECT_EQ(ui().inkey(std::nullopt), '7');
    EXPECT_EQ(ui().inkey(std::nullopt), 0);
    EXPECT_EQ(ui().inkey(0.05), 0);

    // The wand: keys pressed while a read waits are captured, not typed.
    QTimer::singleShot(20, first, [this] { QTest::keyClick(first, 'A'); });
    EXPECT_EQ(ui().inkey(5.0), 'A');
    QTimer::singleShot(20, [] { keyboard().type("{DNARROW}"); });
    EXPECT_EQ(ui().inkey(5.0), 24);
    EXPECT_EQ(keyboard().lastKey(), 24);
    EXPECT_EQ(first->text().toStdString(), "");
}

TEST_F(QtKeysTest, WaitWindowModes)
{
    // NOWAIT: shown near the top right of the main window, cleared by the
    // next key, which still reaches the control.
    ui().waitWindow(WaitWindowRequest{"Please Wait...", true, false, 0});
    QWidget* w = qt->waitWindowWidget();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui().waitWindowText(), "Please Wait...");
    EXPECT_GT(w->geometry().center().x(), window.geometry().center().x());
    EXPECT_LT(w->geometry().center().y(), window.geometry().center().y());
    QTest::keyClick(first, Qt::Key_K);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(first->text().toStdString(), "k");

    // NOWAIT NOCLEAR: keys do not clear it; the next wait window or WAIT
    // CLEAR does.
    ui().waitWindow(WaitWindowRequest{"Sorting", true, true, 0});
    QTest::keyClick(first, Qt::Key_L);
    EXPECT_EQ(ui().waitWindowText(), "Sorting");
    ui().waitWindow(WaitWindowRequest{"Still sorting", true, true, 0});
    EXPECT_EQ(ui().waitWindowText(), "Still sorting");
    ui().clearWaitWindow();
    EXPECT_EQ(ui().waitWindowText(), "");

    // Waiting: a key ends the wait and is used up; a time-out ends it too.
    bool pressed = false;
    QTimer::singleShot(20, first, [&] {
        EXPECT_EQ(ui().waitWindowText(), "Press any key");
        pressed = true;
        QTest::keyClick(first, Qt::Key_M);
    });
    ui().waitWindow(WaitWindowRequest{"Press any key", false, false, 10});
    EXPECT_TRUE(pressed);
    EXPECT_EQ(first->text().toStdString(), "kl");
    EXPECT_EQ(ui().waitWindowText(), "");
    ui().waitWindow(WaitWindowRequest{"One moment", false, true, 0.05});
    EXPECT_EQ(ui().waitWindowText(), "One moment"); // NOCLEAR keeps it after the wait
    ui().clearWaitWindow();
}

TEST(QtKeys, StrokesToAndFromKeyEvents)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        const char* label;
        char typed;
    };
    const Case cases[] = {
        {Qt::Key_F7, Qt::NoModifier, "", "F7", 0},
        {Qt::Key_F7, Qt::ShiftModifier, "", "SHIFT+F7", 0},
        {Qt::Key_F12, Qt::AltModifier, "", "ALT+F12", 0},
        {Qt::Key_F, Qt::ControlModifier, "\x06", "CTRL+F", 0},
        {Qt::Key_X, Qt::AltModifier, "x", "ALT+X", 0},
        {Qt::Key_Return, Qt::NoModifier, "\r", "ENTER", '\r'},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "ESC", '\x1b'},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "BACKTAB", 0},
        {Qt::Key_Down, Qt::ControlModifier, "", "CTRL+DNARROW", 0},
        {Qt::Key_A, Qt::ShiftModifier, "A", "A", 'A'},
        {Qt::Key_T, Qt::NoModifier, "t", "T", 't'},
        {Qt::Key_Shift, Qt::ShiftModifier, "", "", 0},
    };
    for (const auto& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        const KeyStroke s = strokeOfKeyEvent(e);
        EXPECT_EQ(s.label, c.label) << c.label;
        EXPECT_EQ(s.text, c.typed) << c.label;
        if (s.label.empty())
            continue;
        // And back: the event made from the stroke reads as the same stroke.
        const auto back = keyEventOfStroke(s, QEvent::KeyPress);
        EXPECT_EQ(strokeOfKeyEvent(*back), s) << c.label;
    }
}

namespace kw::rt {
void PrintTo(const KeyStroke& s, std::ostream* os) { *os << '"' << s.label << "\" text " << int(s.text); }
} // namespace kw::rt
