#pragma once
// The interface commands of the language, which the interpreter hands to
// this group (runtime/lang/interface_commands.h); the runtime object
// installs it.
#include "runtime/lang/interface_commands.h"

namespace kw::rt {

const InterfaceCommands& uiCommands();

} // namespace kw::rt
