#pragma once
// The program's runtime, with every subsystem registered, over a program
// folder of the test's own: a scripted
// Ui in strict mode whose surprises are test failures, the registry and
// globals of an installed program runtime, and a message table held in
// memory.
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "editions/program_register.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace kw::test {

class ProgramTest : public CoreFolderTest {
protected:
    void SetUp() override
    {
        CoreFolderTest::SetUp();
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        ui->setStrict(true);
        ui->setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        ui_ = ui.get();
        kw::rt::setUi(std::move(ui));
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        kw::core::setMessageTable(std::make_unique<kw::core::MessageTable>());
    }
    void TearDown() override
    {
        kw::core::setMessageTable(nullptr);
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        CoreFolderTest::TearDown();
    }

    // Message rows: key, title, text (box type 0, every vendor and language).
    struct MessageText {
        std::string key;
        std::string title;
        std::string text;
    };
    static void messages(const std::vector<MessageText>& rows)
    {
        std::vector<kw::core::MessageRow> table;
        for (const MessageText& m : rows)
            table.push_back({m.key, "", "", "", m.title, m.text, "", false, 0});
        kw::core::setMessageTable(std::make_unique<kw::core::MessageTable>(std::move(table)));
    }

    static kw::core::ProgramRuntime& program() { return kw::core::programRuntime(); }
    static kw::rt::Globals& globals() { return program().globals; }
    static void set(const std::string& name, const kw::rt::Value& v) { globals().setPublic(name, v); }
    static kw::rt::Value get(const std::string& name) { return globals().get(name); }
    static double number(const std::string& name) { return globals().get(name).number(); }
    static std::string text(const std::string& name) { return globals().get(name).text(); }

    // Registers a routine that records its arguments as texts and answers true.
    void record(const std::string& name)
    {
        program().registry.add(name, [this, name](kw::rt::ProcedureCall& c) {
            std::string line = name;
            for (const kw::rt::Value& a : c.args())
                line += " " + (a.isCharacter() ? a.text()
                               : a.isLogical() ? std::string(a.logical() ? ".T." : ".F.")
                               : a.isNumber()  ? std::to_string(static_cast<long long>(a.number()))
                                               : std::string("?"));
            calls.push_back(line);
            return kw::rt::Value::logical(true);
        });
    }

    kw::rt::ScriptedUi* ui_ = nullptr;
    std::vector<std::string> calls;
};

} // namespace kw::test
