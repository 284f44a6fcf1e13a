// The interface verbs, handed to the group that does their work.
#include "runtime/lang/command_support.h"
#include "runtime/lang/interface_commands.h"

namespace kw::rt {

namespace {
// Passes interface verbs to one installed group of handlers, which parses them and returns the
// command. The pointer is shared by every parser below and read at parse time, so a group must be
// installed before the code that uses it is parsed. It is not owned here: the group has to stay
// alive while installed. With none installed, the verbs yield a not-available command, but SET
// yields null.
const InterfaceCommands* installed = nullptr;
} // namespace

// Returns the previous group, null on the first call, so a caller can install its own for a while
// and then put the old one back. Passing null uninstalls.
const InterfaceCommands* setInterfaceCommands(const InterfaceCommands* group)
{
    const InterfaceCommands* before = installed;
    installed = group;
    return before;
}

const InterfaceCommands* interfaceCommands() { return installed; }

namespace cmd {

namespace {
// The name is used both to pick the handler's verb and to word the fallback: WAIT without a group
// is reported as "WAIT (the interface)".
CommandPtr verb(Interpreter& in, std::string_view name, std::string_view rest)
{
    if (const InterfaceCommands* g = interfaceCommands())
        return g->parseVerb(in, name, rest);
    return notAvailable(std::string(name) + " (the interface)");
}
} // namespace

CommandPtr parseWait(Interpreter& in, std::string_view rest) { return verb(in, "WAIT", rest); }
CommandPtr parseKeyboard(Interpreter& in, std::string_view rest) { return verb(in, "KEYBOARD", rest); }
CommandPtr parseClear(Interpreter& in, std::string_view rest) { return verb(in, "CLEAR", rest); }
CommandPtr parsePush(Interpreter& in, std::string_view rest) { return verb(in, "PUSH", rest); }
CommandPtr parsePop(Interpreter& in, std::string_view rest) { return verb(in, "POP", rest); }
CommandPtr parseDefine(Interpreter& in, std::string_view rest) { return verb(in, "DEFINE", rest); }
CommandPtr parseActivate(Interpreter& in, std::string_view rest) { return verb(in, "ACTIVATE", rest); }
CommandPtr parseDeactivate(Interpreter& in, std::string_view rest) { return verb(in, "DEACTIVATE", rest); }
CommandPtr parseRead(Interpreter& in, std::string_view rest) { return verb(in, "READ", rest); }

CommandPtr parseOnInterface(Interpreter& in, const std::string& what, std::string_view rest)
{
    if (const InterfaceCommands* g = interfaceCommands())
        return g->parseOn(in, what, rest);
    return notAvailable("ON " + what + " (the interface)");
}

CommandPtr parseReleaseMenu(Interpreter& in, const std::string& what, std::string_view rest)
{
    if (const InterfaceCommands* g = interfaceCommands())
        return g->parseRelease(in, what, rest);
    return notAvailable("RELEASE " + what + " (the interface)");
}

// Null means that no group took the option, so the caller must check the result before using it.
CommandPtr parseSetInterface(Interpreter& in, const std::string& option, std::string_view rest)
{
    const InterfaceCommands* g = interfaceCommands();
    return g ? g->parseSet(in, option, rest) : nullptr;
}

} // namespace cmd

} // namespace kw::rt
