#pragma once
// A screen's hook program "ww<stripped name>", run in each of the form's
// events with the running event's name, and its additional-values function
// "wg<stripped name>", which the pickers call. Both are optional and are
// found only among the programs the installation registers by name: no
// file on a path ever runs as a hook.
#include <string>
#include <string_view>

namespace kw::classes {

struct ScreenHooks {
    std::string hookProgram;      // "" when none is registered
    std::string additionalValues; // "" when none is registered
};

ScreenHooks findScreenHooks(std::string_view strippedName);

// Runs the hook program with "<FORM>.<EVENT>" (as the running event
// procedure is named); its answer is not used.
void runScreenHook(const std::string& program, std::string_view formName, std::string_view event);

} // namespace kw::classes
