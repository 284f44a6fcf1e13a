#pragma once
// The demo installation with the whole program's runtime: every subsystem
// registered as the program does it, the environment switches of a normal
// run, the vendor table open on the demo vendor and a scripted Ui that
// fails the test on any box it was not told to expect.
#include "comm/comm_register.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/utilities/utilities_system.h"
#include "editions/qel/qel_register.h"
#include "lists/lists_register.h"
#include "management/management_register.h"
#include "orders/orders_register.h"
#include "runtime/expr/settings.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"
#include "support/demo_install.h"

#include <memory>
#include <vector>

namespace kw::test {

class DemoProgramTest : public CoreFolderTest {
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
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        ui->setStrict(true);
        ui->setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        ui_ = ui.get();
        kw::rt::setUi(std::move(ui));
        kw::rt::LangSettings& s = kw::rt::settings();
        s.deleted = true;
        s.exact = true;
        s.safety = false;
        startProgram();
    }
    void TearDown() override
    {
        // The export extensions' source outlives the runtime: leave none behind.
        kw::core::setExportExtensionsSource({});
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings_;
        CoreFolderTest::TearDown();
    }

    // The program's runtime made anew, as at a start of the program.
    void startProgram()
    {
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::lists::registerLists(program.registry, program.forms);
        kw::orders::registerOrders(program.registry, program.forms);
        kw::comm::registerComm(program.registry, program.forms);
        kw::management::registerManagement(program.registry, program.forms);
        kw::editions::qel::registerQel(program.registry, program.forms);
        kw::core::xxopen(1);
    }
    void restartProgram()
    {
        kw::core::removeProgramRuntime();
        startProgram();
    }

    kw::rt::Globals& globals() { return kw::core::programRuntime().globals; }
    static kw::rt::WorkAreas& areas() { return kw::rt::workAreas(); }
    // The table of a work area, opened through the dictionary.
    static kw::rt::WorkArea& area(int wa)
    {
        kw::core::xxopen(wa);
        return kw::rt::workAreas().at(wa);
    }
    // Appends a row: field name -> value.
    static uint32_t appendRow(int wa, const std::vector<std::pair<std::string, kw::rt::Value>>& values,
                              bool deleted = false)
    {
        kw::rt::WorkArea& w = area(wa);
        const uint32_t n = w.appendBlank();
        for (const auto& [name, v] : values)
            w.replace(name, v);
        if (deleted)
            w.setDeleted(true);
        w.flush();
        return n;
    }
    static kw::rt::Value text(const std::string& s) { return kw::rt::Value::character(s); }

    kw::rt::ScriptedUi* ui_ = nullptr;
    kw::rt::LangSettings savedSettings_;
};

} // namespace kw::test
