#pragma once
// Vendor hooks: the procedures of the active edition's hook library
// "xx_" + vp_id that replace or extend a common step. The edition names the
// hooks it provides in the global list xxlibprocs, built at every vendor
// set-up; a step asks ven_lib and, on a non-empty answer, runs that
// procedure instead of (or, where the step says so, besides) its default.
//
// A hook is in force when the list names it (the whole name, upper case,
// trailing blanks aside) and the answer names something that can be run: a
// name the list holds but the library lacks counts as no hook, so a wrong
// list costs the edition its step and never an error at every set-up.
#include "runtime/value/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

// The global list of the edition's hook names.
inline constexpr const char* kHookListName = "xxlibprocs";
// The pick-list definition it is built from.
inline constexpr const char* kHookListId = "_R620O3ALR";

// "xx_" + the active vendor's trimmed vp_id.
std::string hookLibraryName();

// ven_lib: "<hook> in xx_<vp_id>" (the hook trimmed as the caller wrote it)
// when the hook is in force, else "". In developer mode an answer whose
// first eight characters are "AVL_TEST" (any case) is cut to its first
// nine, naming a test program that runs on its own.
std::string ven_lib(std::string_view hook);

// Runs what ven_lib answered with the arguments, which are passed by
// reference and hold what the hook left in them afterwards.
rt::Value runHookAnswer(const std::string& answer, std::vector<rt::Value>& args);

// Asks ven_lib and runs the hook when it is in force; nothing when it is not
// (the caller runs its default step).
std::optional<rt::Value> runVendorHook(std::string_view hook, std::vector<rt::Value>& args);
std::optional<rt::Value> runVendorHook(std::string_view hook);

} // namespace kw::core
