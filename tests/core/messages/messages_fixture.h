/*
 * Gives message tests a closed environment: a temporary program folder, their own global values, a
 * Ui that records what is shown, and a message table held in memory. SetUp installs these into
 * process-wide services and TearDown takes them out again, so a derived fixture calls the base
 * SetUp before adding its own services. Tests then choose rows, language and vendor through the
 * members and read results from the globals or the recorded Ui.
 */
#pragma once
// A language for the message routines: global values, an evaluator, a
// scripted Ui and a message table of the test's own rows.
#include "core/messages/language.h"
#include "core/messages/messages.h"
#include "runtime/expr/evaluator.h"
#include "runtime/os/paths.h"
#include "runtime/store/globals.h"
#include "runtime/ui/scripted_ui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kwtest {

class MessagesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedFolder = kw::rt::programFolder();
        kw::rt::setProgramFolder(dir.path().toStdString());
        auto scripted = std::make_unique<kw::rt::ScriptedUi>();
        ui = scripted.get();
        // The Ui's ownership passes to the runtime; `ui` remains as a plain pointer for the tests
        // and is valid until TearDown puts the former Ui back.
        savedUi = kw::rt::setUi(std::move(scripted));
        kw::core::languageServices() = {};
        kw::core::languageServices().evaluator = &ev;
        // Reads the member at call time, so a test can change `vendor` between lookups.
        kw::core::languageServices().activeVendor = [this] { return vendor; };
        kw::core::clearMissingMessageKeys();
        kw::core::setMessageTable(std::make_unique<kw::core::MessageTable>());
        globals.setPublic("gclanguagecode", kw::rt::Value::character(""));
    }
    void TearDown() override
    {
        kw::core::setMessageTable(nullptr);
        // The services hold pointers and lambdas into this fixture, so they are cleared before its
        // members are destroyed.
        kw::core::languageServices() = {};
        kw::rt::setUi(std::move(savedUi));
        kw::rt::setProgramFolder(savedFolder);
    }
    void useRows(std::vector<kw::core::MessageRow> rows)
    {
        kw::core::setMessageTable(std::make_unique<kw::core::MessageTable>(std::move(rows)));
    }
    void setLanguage(const std::string& code) { globals.assign("gclanguagecode", kw::rt::Value::character(code)); }
    std::string global(const char* name) const
    {
        const auto& v = globals.get(name);
        // A value of another type reads as an empty string here; numeric globals are checked
        // through `globals.get`.
        return v.isCharacter() ? v.text() : std::string{};
    }

    QTemporaryDir dir;
    std::string savedFolder;
    kw::rt::Globals globals;
    // Refers to `globals`, which must therefore be declared before it.
    kw::rt::Evaluator ev{globals};
    kw::rt::ScriptedUi* ui = nullptr;
    std::unique_ptr<kw::rt::Ui> savedUi;
    std::string vendor;
};

// A row: key, tense, vendor, language, title, text, box type, macro, time-out.
inline kw::core::MessageRow row(std::string id, std::string tense, std::string vendor, std::string lang,
                                std::string title, std::string text, std::string box = {}, bool macro = false,
                                double timeout = 0)
{
    return {std::move(id),    std::move(tense), std::move(vendor), std::move(lang),
            std::move(title), std::move(text),  std::move(box),    macro,
            timeout};
}

} // namespace kwtest
