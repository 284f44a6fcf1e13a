// One QEL order on a fresh demo installation, through the real program:
// start-up to the QEL main screen, its menu commands as the menu bar runs
// them, the forms driven by their controls and real key events through the
// form runner's test hook, then the stored tables read back.
#include "core/startup/main_window_plain.h"
#include "core/startup/single_instance_kw.h"
#include "core/startup/startup.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"
#include "support/demo_install.h"

#include <QMainWindow>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// A program folder made from the demo installation with the whole
// program registered, a scripted Ui in strict mode and a desktop frame;
// start-up waits cut to nothing.
class QelOrderRoad : public CoreFolderTest {
protected:
    void SetUp() override
    {
        CoreFolderTest::SetUp();
        ASSERT_EQ(installDemo(home_), "");
        savedSettings_ = kw::rt::settings();
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        ui->setStrict(true);
        ui->setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        ui_ = ui.get();
        kw::rt::setUi(std::move(ui));
        frame_ = std::make_unique<QMainWindow>();
        kw::core::setDesktopFrame(frame_.get());
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::editions::registerProgram(program.registry, program.forms);
        program.forms.setTestHook(&hook);
        auto& t = kw::core::startupTiming();
        t.splashHoldMs = 0;
        t.statusPauseMs = 0;
        t.lockFolder = outside("lock");
        std::filesystem::create_directories(t.lockFolder);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::core::releaseSingleInstance();
        kw::core::removeProgramRuntime();
        kw::core::setDesktopFrame(nullptr);
        frame_.reset();
        kw::rt::setUi(nullptr);
        kw::core::startupTiming() = {};
        kw::rt::settings() = savedSettings_;
        CoreFolderTest::TearDown();
    }

    // Starts the program; `road` runs once the main screen shows, then the
    // program ends through Exit.
    void runProgram(const std::function<void(kw::rt::Form&)>& road)
    {
        ui_->expectBox(kw::rt::answer::Yes, "Do you want to exit Kwanta now?");
        bool done = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
            if (done || !screen || !screen->isVisible())
                return;
            done = true;
            poll.stop();
            road(*screen);
            kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
        });
        poll.start();
        kw::core::callProcedure("xxkwanta");
        EXPECT_TRUE(done) << "the main screen never showed";
    }

    // A command of the QEL menu bar, as choosing it there runs it.
    static void menuCommand(const char* popup, const std::string& prompt)
    {
        const kw::rt::Popup& p = kw::rt::menus().popup(popup);
        for (const auto& bar : p.bars)
            if (bar.prompt == prompt) {
                EXPECT_TRUE(kw::rt::menus().chooseBar(popup, std::stoi(bar.name))) << prompt;
                return;
            }
        ADD_FAILURE() << "no menu command " << prompt;
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    kw::rt::ScriptedUi* ui_ = nullptr;
    std::unique_ptr<QMainWindow> frame_;
    kw::rt::LangSettings savedSettings_;
};

// Pick a Customer on the QEL main screen: the demo's customers by name,
// the second one taken by key.
void pickSecondCustomer(kw::rt::FormTestHook& hook)
{
    hook.expect("xxp08xxx", [](kw::rt::Form& f) {
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto* list = f.findChild<QTreeWidget*>("lstXxn");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 2) << "the demo's customers";
        EXPECT_EQ(list->topLevelItem(0)->text(0).left(10).toStdString(), "HARBOR INN");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
}

TEST_F(QelOrderRoad, TheQelMainScreenShowsAndACustomerIsPickedByKey)
{
    std::string screen, picked;
    double customer = 0, order = -1;
    runProgram([&](kw::rt::Form& main) {
        screen = main.objectName().toStdString();
        pickSecondCustomer(hook);
        menuCommand("c_pop", "\\<Pick a Customer");
        picked = kw::core::globalText("nxname");
        customer = kw::core::globalValue("nrecno").number();
        order = kw::core::globalValue("orecno").number();
    });
    EXPECT_EQ(screen, "xxscrQEL");
    EXPECT_EQ(picked.substr(0, 15), "MAPLE GOLF CLUB");
    EXPECT_EQ(customer, 2) << "its record";
    EXPECT_EQ(order, 0) << "no order of it is current yet";
}

} // namespace
} // namespace kw::test
