/*
 * Offers an empty table of built-in functions: the span has length zero, so the lookup returns
 * null for every name.
 */
#include "runtime/lang/builtins.h"

namespace kw::rt {

namespace {
constexpr BuiltinInfo kNone[1] = {{"", 0, 0, nullptr}};
} // namespace

const BuiltinInfo* findBuiltin(std::string_view upperName)
{
    for (const BuiltinInfo& b : allBuiltins())
        if (b.name == upperName)
            return &b;
    return nullptr;
}

std::span<const BuiltinInfo> allBuiltins() { return std::span<const BuiltinInfo>(kNone, 0); }

} // namespace kw::rt
