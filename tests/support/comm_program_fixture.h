#pragma once
// The demo installation with the program's runtime as the program makes it
// (core, communication and the QEL edition registered), the switches of a
// normal run, a scripted Ui in strict mode and a desktop frame.
#include "comm/comm_register.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "editions/qel/qel_register.h"
#include "runtime/expr/settings.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"
#include "support/demo_install.h"
#include "support/error_of.h"

#include <QMainWindow>

#include <memory>
#include <vector>

namespace kw::test {

class CommProgramTest : public CoreFolderTest {
protected:
    // The demo tables whose rows the cases build themselves (paths below
    // the program folder): emptied of the demo's rows before they open.
    virtual std::vector<std::string> ownTables() const { return {}; }

    void SetUp() override
    {
        CoreFolderTest::SetUp();
        ASSERT_EQ(installDemo(home_), "");
        emptyTables(home_, ownTables());
        savedSettings_ = kw::rt::settings();
        kw::rt::LangSettings& s = kw::rt::settings();
        s.deleted = true;
        s.exact = true;
        s.safety = false;
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        ui->setStrict(true);
        ui->setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        ui_ = ui.get();
        kw::rt::setUi(std::move(ui));
        frame_ = std::make_unique<QMainWindow>();
        kw::core::setDesktopFrame(frame_.get());
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::comm::registerComm(program.registry, program.forms);
        kw::editions::qel::registerQel(program.registry, program.forms);
    }
    void TearDown() override
    {
        kw::core::removeProgramRuntime();
        kw::core::setDesktopFrame(nullptr);
        frame_.reset();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings_;
        CoreFolderTest::TearDown();
    }

    kw::rt::Globals& globals() { return kw::core::programRuntime().globals; }
    static kw::rt::WorkAreas& areas() { return kw::rt::workAreas(); }
    // Runs stored code on the program's interpreter; valueMode answers an expression.
    kw::rt::Value run(const std::string& text, bool valueMode = false)
    {
        return kw::core::programRuntime().interpreter.runLines(text, valueMode);
    }

    kw::rt::ScriptedUi* ui_ = nullptr;
    std::unique_ptr<QMainWindow> frame_;
    kw::rt::LangSettings savedSettings_;
};

} // namespace kw::test
