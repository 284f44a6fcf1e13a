#pragma once
// The program's language runtime as start-up wires it: the global values,
// the routines run by name, the forms run by name and one evaluator. The
// work areas and the message routines are pointed at it when it is
// installed. Tests install a fresh one per case.
#include "core/utilities_procedures.h"
#include "runtime/lang/evaluator.h"
#include "runtime/store/globals.h"
#include "runtime/ui/form_globals.h"
#include "runtime/ui/form_runner.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

// The form runner's view of the global store.
class StoreGlobals final : public rt::FormGlobals {
public:
    explicit StoreGlobals(rt::Globals& g) : g_(g) {}
    bool has(std::string_view name) const override { return g_.exists(name); }
    rt::Value get(std::string_view name) const override { return g_.get(name); }
    void set(std::string_view name, const rt::Value& v) override;

private:
    rt::Globals& g_;
};

struct ProgramRuntime {
    ProgramRuntime();
    rt::Globals globals;
    ProcedureTable procedures;
    StoreGlobals formGlobals{globals};
    rt::FormRunner forms{formGlobals};
    rt::Evaluator evaluator;
};

// Creates the runtime (replacing one already there) and wires the work
// areas, the message routines and do_form to it.
ProgramRuntime& installProgramRuntime();
// Unwires and destroys it.
void removeProgramRuntime();
// The runtime; "not available" before it is installed.
ProgramRuntime& programRuntime();
bool hasProgramRuntime();

// Routines by name (upper-cased here).
void addProcedure(std::string_view name, rt::ProcedureFn fn);
void addProcedures(const std::vector<NamedProcedure>& procedures);
bool hasProcedure(std::string_view name);
// Runs a routine by name; a name nobody registered is "not available".
rt::Value callProcedure(std::string_view name, std::vector<rt::Value> args = {});

// Global values of the program.
void setPublic(std::string_view name, const rt::Value& v);
rt::Value globalValue(std::string_view name);  // false when there is none
bool globalFlag(std::string_view name);        // a logical global that is true
std::string globalText(std::string_view name); // "" unless a text

} // namespace kw::core
