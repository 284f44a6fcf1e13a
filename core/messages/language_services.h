#pragma once
// The language in force and the services the message and language routines
// reach: the evaluator (global values and stored expressions), the active
// vendor's code, and the hooks that later parts of the system set (the
// splash's status label, the language list and its pick form, the refresh
// of the main window, the runner of menu programs).
#include "runtime/expr/evaluator.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

struct LanguageServices {
    // Global values and stored expressions; required by every routine here.
    rt::Evaluator* evaluator = nullptr;
    // The active vendor's code; unset: v_id of the vendor table in work
    // area 1, blank while it is not open.
    std::function<std::string()> activeVendor;
    // Set while the splash window exists: shows a status text on its label.
    std::function<void(const std::string&)> splashStatus;
    // Builds the language list of the active vendor: one code per language
    // offered, in list order. While it runs, the global gcv_id holds the
    // active vendor's code.
    std::function<std::vector<std::string>()> languageList;
    // Shows the pick form "Select a Language" over the codes with a row
    // preselected (0-based); the chosen row, nothing on Cancel.
    std::function<std::optional<int>(const std::vector<std::string>&, int)> pickLanguage;
    // Refreshes the main window after a choice from the menu.
    std::function<void()> refreshMainWindow;
    // Runs the menu program of that name; throws when there is none.
    std::function<void(const std::string&)> runMenuProgram;
};

// The services of the runtime installed (a service of the runtime object).
LanguageServices& languageServices();
// The evaluator, or the "not available" error when none is set.
rt::Evaluator& languageEvaluator();
rt::Globals& languageGlobals();
std::string activeVendorCode();

// A language code as the system accepts it: two letters A-Z, upper case.
bool isLanguageCode(std::string_view code);

// `gclanguagecode`: "" for the default language.
std::string languageCode();

// Sets a global value: the visible one when it exists, else a new public one.
void setGlobal(std::string_view name, const rt::Value& v);

} // namespace kw::core
