#pragma once
// The real program on a demo installation: the whole program registered, a
// scripted Ui in strict mode (any box not expected fails the test), a
// desktop frame, start-up waits cut to nothing, and every error a form's
// event loop met kept to fail the test. runProgram starts it through
// xxkwanta and drives the main screen once it shows.
#include "core/startup/main_window_plain.h"
#include "core/startup/single_instance_kw.h"
#include "core/startup/startup.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/table/table_file.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/qt_menu.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/text_trim.h"
#include "support/core_fixture.h"
#include "support/demo_install.h"
#include "support/qel_order_steps.h"

#include <QMainWindow>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kw::test {

class QelRoadTest : public CoreFolderTest {
protected:
    void SetUp() override
    {
        CoreFolderTest::SetUp();
        lockFolder_ = outside("lock");
        prepareFolder();
        if (HasFatalFailure())
            return;
        std::filesystem::create_directories(lockFolder_);
        savedSettings_ = kw::rt::settings();
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        ui->setStrict(true);
        ui->setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        ui_ = ui.get();
        kw::rt::setUi(std::move(ui));
        frame_ = std::make_unique<QMainWindow>();
        kw::core::setDesktopFrame(frame_.get());
        // The program's menu bar on the frame, as the real Ui puts it up.
        menuBar_ = std::make_unique<kw::rt::QtMenuBar>(frame_->menuBar());
        installProgram();
        auto& t = kw::core::startupTiming();
        t.splashHoldMs = 0;
        t.statusPauseMs = 0;
        t.lockFolder = lockFolder_;
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors_.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        if (ui_) {
            EXPECT_EQ(uiErrors_, std::vector<std::string>{});
            EXPECT_EQ(qel_order::notAvailableShown(*ui_), std::vector<std::string>{}) << "a part the road needs is missing";
            EXPECT_TRUE(hook.verify());
            kw::core::programRuntime().forms.setTestHook(nullptr);
            kw::rt::setUiErrorHandler({});
            kw::core::releaseSingleInstance();
            kw::core::removeProgramRuntime();
            kw::core::setDesktopFrame(nullptr);
            menuBar_.reset();
            frame_.reset();
            kw::rt::setUi(nullptr);
            kw::core::startupTiming() = {};
            kw::rt::settings() = savedSettings_;
        }
        CoreFolderTest::TearDown();
    }

    // The program folder: a fresh demo installation.
    virtual void prepareFolder() { ASSERT_EQ(installDemo(home_), ""); }

    // Starts the program; `road` runs once the main screen shows, then the
    // program ends through the toolbar's Exit, or File > Exit.
    void runProgram(const std::function<void(kw::rt::Form&)>& road, bool exitByMenu = false)
    {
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
            ui_->expectBox(kw::rt::answer::Yes, "Do you want to exit Kwanta now?");
            if (exitByMenu)
                qel_order::menuCommand("f_pop", "E\\<xit Kwanta");
            else
                qel_order::pressToolbarButton(*screen, "cmd_exit");
        });
        poll.start();
        kw::core::callProcedure("xxkwanta");
        EXPECT_TRUE(done) << "the main screen never showed";
    }

    // The next start over the same folder: a new program runtime.
    void restart()
    {
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::core::releaseSingleInstance();
        kw::core::removeProgramRuntime();
        installProgram();
    }

    // The rows of an order in a table of the demo vendor as its files hold
    // them now, copied as they are while the program may keep them open:
    // what a program killed at this moment leaves.
    std::vector<std::map<std::string, kw::rt::Value>> onDisk(const std::string& table, const std::string& order)
    {
        const std::string copy = outside(table + ".dbf");
        std::filesystem::copy_file(native("data/QEL/" + table + ".dbf"), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        if (std::filesystem::exists(native("data/QEL/" + table + ".fpt")))
            std::filesystem::copy_file(native("data/QEL/" + table + ".fpt"), outside(table + ".fpt"),
                                       std::filesystem::copy_options::overwrite_existing);
        auto t = kw::rt::TableFile::open(copy, kw::rt::OpenMode::Shared, true);
        std::vector<std::map<std::string, kw::rt::Value>> out;
        for (uint32_t r = 1; r <= t->recordCount(); ++r) {
            t->go(r);
            if (t->deleted() || kw::rt::trimmed(t->value("O_ID").text()) != order)
                continue;
            std::map<std::string, kw::rt::Value> row;
            for (const char* f : {"OXNUMBER", "OXOTPCODE", "O_PRICE", "O_NOLINES", "O_NOUNITS", "X_ID", "NZTU",
                                  "UPRICE", "NZTP", "NZ1", "NZ2", "NZ3", "NZ4", "NZ5"})
                if (t->fieldIndex(f) >= 0)
                    row[f] = t->value(f);
            out.push_back(row);
        }
        return out;
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> uiErrors_;
    kw::rt::ScriptedUi* ui_ = nullptr;
    std::string lockFolder_;

private:
    void installProgram()
    {
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::editions::registerProgram(program.registry, program.forms);
        program.forms.setTestHook(&hook);
    }

    std::unique_ptr<QMainWindow> frame_;
    std::unique_ptr<kw::rt::QtMenuBar> menuBar_;
    kw::rt::LangSettings savedSettings_;
};

} // namespace kw::test
