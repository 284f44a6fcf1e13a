#pragma once
// The procedure registry: every procedure, function and program that code
// kept in data (and names chosen at run time) may call is registered here
// under its name, with an adapter over its typed C++ function
// (registry_adapt.h). Nothing is ever loaded from a file: a name that is not
// registered does not exist.
//
// A bare name resolves in this order: the system's common procedures, the
// libraries named by SET PROCEDURE TO (in their order), the active edition's
// hook library, then the programs run by name. `DO entry IN lib` reaches an
// entry of a library or of a program ("savelist" of a program).
//
// Each registered routine runs with its own entry on the call stack and its
// own frame of global values (so PRIVATE values it sets are seen by what it
// calls and go when it returns), and an error it raises names it as the
// routine, with the selected work area.
#include "runtime/expr/call_stack.h"
#include "runtime/expr/form_launcher.h"
#include "runtime/expr/procedures.h"
#include "runtime/expr/registry_adapt.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class ProcedureRegistry : public ProcedureResolver {
public:
    ProcedureRegistry() = default;
    ProcedureRegistry(const ProcedureRegistry&) = delete;
    ProcedureRegistry& operator=(const ProcedureRegistry&) = delete;

    void setCallStack(CallStack* stack) noexcept { stack_ = stack; }
    CallStack* callStack() const noexcept { return stack_; }

    // The system's own procedures: found first by bare name.
    void add(std::string_view name, ProcedureFn fn);
    template <typename F>
    void addTyped(std::string_view name, F f)
    {
        add(name, adapt(std::move(f), name));
    }
    // An entry of a named library or program (DO name IN library).
    void addToLibrary(std::string_view library, std::string_view name, ProcedureFn fn);
    // A program run by name (edition programs, menu programs): its main body.
    void addProgram(std::string_view name, ProcedureFn fn);
    // A menu program (run by name like any program).
    void addMenu(std::string_view name, ProcedureFn fn) { addProgram(name, std::move(fn)); }
    void remove(std::string_view name);
    void removeLibrary(std::string_view library);
    void removeProgram(std::string_view name);

    // SET PROCEDURE TO a, b [ADDITIVE]; an empty list clears it.
    void setProcedureLibraries(const std::vector<std::string>& libraries, bool additive = false);
    const std::vector<std::string>& procedureLibraries() const noexcept { return setProcedure_; }
    // The active edition's hook library ("xx_qel"); empty for none.
    void setHookLibrary(std::string_view library);
    const std::string& hookLibrary() const noexcept { return hook_; }

    // Bare-name resolution (the evaluator asks this for unknown functions).
    const ProcedureFn* findProcedure(std::string_view upperName) const override;
    // `name IN library`: an entry of the library or program.
    const ProcedureFn* findIn(std::string_view library, std::string_view name) const;
    // Presence of a program (or library) whose existence alone is tested.
    bool exists(std::string_view program) const;

    // Calls a name from C++ as DO would: the arguments are passed by
    // reference and read back. An unknown name is file not found (1).
    Value call(Evaluator& ev, std::string_view name, std::vector<Value>& args) const;

    // Forms are run by name through the form runner (DO FORM).
    void setFormRunner(FormLauncher* runner) noexcept { forms_ = runner; }
    FormLauncher* formRunner() const noexcept { return forms_; }

    // A routine name as registered: upper case, without folder and without
    // a program extension (".prg", ".fxp", ".mpr", ".app").
    static std::string key(std::string_view name);

private:
    ProcedureFn wrap(std::string_view name, ProcedureFn fn) const;

    std::map<std::string, ProcedureFn> common_;
    std::map<std::string, std::map<std::string, ProcedureFn>> libraries_;
    std::map<std::string, ProcedureFn> programs_;
    std::vector<std::string> setProcedure_;
    std::string hook_;
    CallStack* stack_ = nullptr;
    FormLauncher* forms_ = nullptr;
};

// The "file does not exist" error a name nobody registered raises.
[[noreturn]] void throwProgramNotFound(std::string_view name);

} // namespace kw::rt
