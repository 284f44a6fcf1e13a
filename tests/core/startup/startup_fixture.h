#pragma once
// A program folder made from the demo installation, with the program's
// runtime, a scripted Ui in strict mode and a desktop frame; start-up waits
// are cut to nothing.
#include "core/startup/main_window_plain.h"
#include "support/demo_install.h"
#include "core/startup/single_instance_kw.h"
#include "core/startup/startup.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/os/single_instance.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"
#include "support/error_of.h"

#include <QMainWindow>

#include <memory>

namespace kw::test {

class StartupTest : public CoreFolderTest {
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
        // The order state in the status bar comes with the order-management
        // routines; until then the main screen's activation meets a double.
        kw::core::addProcedure("scr_ready", [](kw::rt::ProcedureCall&) { return kw::rt::Value::logical(true); });
        auto& t = kw::core::startupTiming();
        t.splashHoldMs = 0;
        t.statusPauseMs = 0;
        t.lockFolder = outside("lock");
        std::filesystem::create_directories(t.lockFolder);
    }
    void TearDown() override
    {
        kw::core::releaseSingleInstance();
        kw::core::removeProgramRuntime();
        kw::core::setDesktopFrame(nullptr);
        frame_.reset();
        kw::rt::setUi(nullptr);
        kw::core::startupTiming() = {};
        kw::rt::settings() = savedSettings_;
        CoreFolderTest::TearDown();
    }

    kw::rt::Globals& globals() { return kw::core::programRuntime().globals; }

    kw::rt::ScriptedUi* ui_ = nullptr;
    std::unique_ptr<QMainWindow> frame_;
    kw::rt::LangSettings savedSettings_;
};

} // namespace kw::test
