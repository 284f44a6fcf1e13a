// When a modal form goes, the window it was opened over is active again (its
// Activate runs), or the modal form still open below it, never a window
// that form blocks.
#include "qt_fixture.h"

#include "runtime/ui/form.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using kw::rt::test::waitUntil;
using Log = std::vector<std::string>;

class ActivationForm : public kw::rt::Form {
public:
    ActivationForm(const char* name, Log& log, bool modal) : log_(log)
    {
        setObjectName(name);
        setModal(modal);
        resize(200, 100);
    }
    // Shown modally, `whileOpen` runs from inside its loop.
    std::function<void()> whileOpen;

protected:
    void onActivate() override
    {
        log_.push_back(objectName().toStdString() + " Activate");
        if (whileOpen) {
            auto step = std::move(whileOpen);
            QTimer::singleShot(20, this, std::move(step));
        }
    }
    void onDeactivate() override { log_.push_back(objectName().toStdString() + " Deactivate"); }

private:
    Log& log_;
};

struct FormActivation : kw::rt::test::QtUiTest {
    Log log;
    bool saw(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST_F(FormActivation, TheWindowBelowIsActiveAgainOnceTheModalFormGoes)
{
    auto* screen = new ActivationForm("screen", log, false);
    screen->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));

    auto* outer = new ActivationForm("outer", log, true);
    auto* inner = new ActivationForm("inner", log, true);
    outer->whileOpen = [&] {
        inner->whileOpen = [&] {
            ASSERT_TRUE(waitUntil([&] { return saw("outer Deactivate"); }));
            log.clear();
            inner->Release();
        };
        inner->Show();
        // Back from the inner form: the outer one is active, the screen it
        // blocks is not.
        EXPECT_TRUE(waitUntil([&] { return saw("outer Activate"); }));
        EXPECT_FALSE(saw("screen Activate"));
        EXPECT_EQ(QApplication::activeWindow(), outer);
        log.clear();
        outer->Release();
    };
    outer->Show();
    EXPECT_TRUE(waitUntil([&] { return saw("screen Activate"); }));
    EXPECT_EQ(QApplication::activeWindow(), screen);
    screen->Release();
}

} // namespace
