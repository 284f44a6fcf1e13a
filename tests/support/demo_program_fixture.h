#pragma once
// The demo installation with the program's runtime (every subsystem
// registered), a scripted Ui in strict mode and the demo vendor's table
// open on its row, as a vendor pass leaves it; no desktop. For the
// routines of the core and the subsystems above it.
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"
#include "support/demo_install.h"

#include <memory>
#include <vector>

namespace kw::test {

class DemoRuntimeTest : public CoreFolderTest {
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
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        ui->setStrict(true);
        ui->setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        ui_ = ui.get();
        kw::rt::setUi(std::move(ui));
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::editions::registerProgram(program.registry, program.forms);
        kw::core::openArea(kw::core::kVendorArea);
        kw::core::setPublic("avc_path", kw::rt::Value::character(kw::core::vc_id_path()));
    }
    void TearDown() override
    {
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings_;
        CoreFolderTest::TearDown();
    }

    kw::core::ProgramRuntime& program() { return kw::core::programRuntime(); }
    // Runs a program text in the program's interpreter.
    kw::rt::Value run(const std::string& text)
    {
        std::vector<kw::rt::Value> none;
        return program().interpreter.runProgram(text, none, "TESTPRG");
    }
    // The vendor's header screen is a stand-in that answers Save, so a new
    // order goes through without a form.
    void headerAnswersSave()
    {
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(kw::core::kVendorArea);
        ven.goTop();
        ven.replace("vspr_l_hdr", kw::rt::Value::character("TST"));
        kw::core::addProgram("xxhdrTST", [](kw::rt::ProcedureCall&) {
            kw::core::setPublic("src", kw::rt::Value::numeric(1, 0));
            return kw::rt::Value::logical(true);
        });
    }

    kw::rt::ScriptedUi* ui_ = nullptr;
    kw::rt::LangSettings savedSettings_;
};

} // namespace kw::test
