#pragma once
// The interface commands (wait window, typed keys, key bindings, menus, the
// status line) do their work in runtime/ui, above the interpreter. The
// interpreter knows their verbs and hands their text to the group installed
// for the process (runtime/ui/command_ui.h); while none is installed each of
// them is "not available".
#include "runtime/lang/statement.h"

#include <string>
#include <string_view>

namespace kw::rt {

class InterfaceCommands {
public:
    virtual ~InterfaceCommands() = default;
    // WAIT, KEYBOARD, CLEAR, PUSH, POP, DEFINE, ACTIVATE, DEACTIVATE and
    // READ: the verb in full, upper case.
    virtual CommandPtr parseVerb(Interpreter& in, std::string_view verb, std::string_view rest) const = 0;
    // ON KEY, ON PAD, ON SELECTION ...: `what` upper case.
    virtual CommandPtr parseOn(Interpreter& in, const std::string& what, std::string_view rest) const = 0;
    // RELEASE PAD, BAR, POPUPS, MENUS.
    virtual CommandPtr parseRelease(Interpreter& in, const std::string& what, std::string_view rest) const = 0;
    // SET MESSAGE, SYSMENU, SKIP OF; nullptr when the switch is not theirs.
    virtual CommandPtr parseSet(Interpreter& in, const std::string& option, std::string_view rest) const = 0;
};

// The group the interpreters of the process use; nullptr for none. Returns
// the one it replaces.
const InterfaceCommands* setInterfaceCommands(const InterfaceCommands* group);
const InterfaceCommands* interfaceCommands();

} // namespace kw::rt
