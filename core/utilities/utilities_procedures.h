#pragma once
// The system's routines as stored code calls them: adapters from the
// language's positional arguments to the typed C++ functions, ready to be
// put in the procedure registry under their names.
#include "runtime/expr/procedures.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {
class FormLauncher;
class ProcedureRegistry;
}

namespace kw::core {

struct NamedProcedure {
    std::string name; // upper case
    rt::ProcedureFn fn;
};

// The text, date, file and system utilities.
std::vector<NamedProcedure> utilityProcedures();
// The message, language, menu and report name routines.
std::vector<NamedProcedure> messageProcedures();

// Puts every routine of both lists in the registry under its name; do_form
// runs the registry's forms.
void registerCoreRoutines(rt::ProcedureRegistry& registry);

// The forms do_form runs; without one do_form is "not available".
void setUtilityFormRunner(rt::FormLauncher* forms);

// A plain table of procedures by name, for callers that have no registry of
// their own (and for tests).
class ProcedureTable : public rt::ProcedureResolver {
public:
    void add(const std::vector<NamedProcedure>& procedures);
    const rt::ProcedureFn* findProcedure(std::string_view upperName) const override;

private:
    std::map<std::string, rt::ProcedureFn, std::less<>> fns_;
};

} // namespace kw::core
