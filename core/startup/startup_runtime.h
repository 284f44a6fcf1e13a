#pragma once
// The program's language runtime as start-up wires it: the global values,
// the procedure registry, the command interpreter and the forms run by
// name. It is a service of the runtime object (runtime/ui/runtime.h): the
// work areas, the message routines and the interface services are pointed
// at it when it is installed and let go of it when it is removed or the
// runtime object goes. Tests install a fresh one.
#include "core/utilities/utilities_procedures.h"
#include "runtime/ui/form_store_globals.h"
#include "runtime/lang/interpreter.h"
#include "runtime/expr/registry.h"
#include "runtime/store/globals.h"
#include "runtime/ui/form_runner.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

struct ProgramRuntime {
    ProgramRuntime();
    ~ProgramRuntime();
    ProgramRuntime(const ProgramRuntime&) = delete;
    ProgramRuntime& operator=(const ProgramRuntime&) = delete;
    rt::Globals globals;
    rt::ProcedureRegistry registry;
    rt::Interpreter interpreter;
    rt::StoreFormGlobals formGlobals{globals};
    rt::FormRunner forms{formGlobals};
};

// Creates the runtime (replacing one already there) with everything core
// offers by name registered (core_register.h), and wires the work areas, the
// message routines and do_form to it.
ProgramRuntime& installProgramRuntime();
// Unwires and destroys it.
void removeProgramRuntime();
// The runtime; "not available" before it is installed.
ProgramRuntime& programRuntime();
bool hasProgramRuntime();

// Routines by name.
void addProcedure(std::string_view name, rt::ProcedureFn fn);
void addProcedures(const std::vector<NamedProcedure>& procedures);
// A program run by name (an edition program, a screen program).
void addProgram(std::string_view name, rt::ProcedureFn fn);
bool hasProcedure(std::string_view name);
// Is there a program of that name (the test for a file's presence)?
bool hasProgram(std::string_view name);
// Runs a routine by name; a name nobody registered is "not available".
rt::Value callProcedure(std::string_view name, std::vector<rt::Value> args = {});

// Global values of the program.
void setPublic(std::string_view name, const rt::Value& v);
rt::Value globalValue(std::string_view name);  // false when there is none
bool globalFlag(std::string_view name);        // a logical global that is true
std::string globalText(std::string_view name); // "" unless a text

} // namespace kw::core
