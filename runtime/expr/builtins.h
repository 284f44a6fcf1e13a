#pragma once
// The table of the language's built-in functions that need nothing but their
// arguments and the environment switches (text, numbers, dates, conversions).
// Functions that need the global values, the work areas or lazy arguments
// (TYPE, EVALUATE, IIF, array and table functions) live with the evaluator.
#include "runtime/expr/settings.h"
#include "runtime/value/value.h"

#include <span>
#include <string_view>

namespace kw::rt {

using BuiltinFn = Value (*)(const LangSettings&, std::span<const Value> args);

struct BuiltinInfo {
    std::string_view name; // upper case, full name
    int minArgs;
    int maxArgs;
    BuiltinFn fn;
};

// Finds a built-in by its upper-case name; the platform also accepts any
// abbreviation of four or more letters that is unique (SUBS for SUBSTR).
// Returns nullptr when there is none. Argument counts are checked by the
// caller against minArgs/maxArgs (error 11 when outside).
const BuiltinInfo* findBuiltin(std::string_view upperName);

// Every built-in, for listings and tests.
std::span<const BuiltinInfo> allBuiltins();

} // namespace kw::rt
