#include "runtime/lang/builtins.h"

namespace kw::rt {

const BuiltinInfo* findBuiltin(std::string_view upperName)
{
    for (const BuiltinInfo& b : allBuiltins())
        if (b.name == upperName)
            return &b;
    return nullptr;
}

std::span<const BuiltinInfo> allBuiltins() { return {}; }

} // namespace kw::rt
