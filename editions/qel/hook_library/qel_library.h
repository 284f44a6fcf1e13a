#pragma once
// The QEL hook library "xx_QEL": the procedures the common steps ask for
// through ven_lib, the main-screen buttons call in the library named by the
// screen's ven_library, and generic code reaches by bare name while QEL is
// the active edition (the common procedures of the same name come first).
//
// Most hooks hand their work to an edition program "xx" + three letters +
// "Qel", run by name with the hook's arguments passed on by reference: what
// the program leaves in them goes back to the hook's caller. A program that
// is not there yet is the runtime's "not available" error.
#include "runtime/expr/procedures.h"
#include "runtime/value/value.h"

#include <string_view>
#include <vector>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The library's name as the vendor row makes it ("xx_" + vp_id).
inline constexpr const char* kQelLibrary = "xx_QEL";

// Puts a hook into the library under its name.
void addHook(rt::ProcedureRegistry& registry, std::string_view name, rt::ProcedureFn fn);

// Runs a routine or edition program by name with the arguments by
// reference; "not available" when nothing of that name is registered.
rt::Value runByName(std::string_view name, std::vector<rt::Value>& args);
rt::Value runByName(std::string_view name);

// Hands the hook's own call on to an edition program: the first `count`
// arguments of the call (false for those left out) go by reference and come
// back into the call.
rt::Value handOff(std::string_view program, rt::ProcedureCall& call, int count);

// A procedure of an edition program ("FormInit" in xxEsvQel) with the
// arguments; "not available" when the program has no such entry.
rt::Value runEntry(std::string_view program, std::string_view entry, std::vector<rt::Value> args);

// Another hook of this library, called in the library by its name.
rt::Value callHook(std::string_view hook, std::vector<rt::Value>& args);
rt::Value callHook(std::string_view hook);

} // namespace kw::editions::qel
