#pragma once
// DO FORM by name: forms are registered under their names with a factory,
// and doForm runs one with the clauses of the command
//   DO FORM name [NAME var] [WITH args] [TO var] [NOSHOW].
#include "runtime/expr/form_launcher.h"
#include "runtime/value/value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

class Form;
class FormGlobals;
class FormTestHook;

class FormRunner final : public FormLauncher {
public:
    // Makes a new form; the runner names it and runs its life cycle.
    using Factory = std::function<Form*()>;

    explicit FormRunner(FormGlobals& globals);

    // Names are matched without regard to case; registering again replaces.
    void registerForm(const std::string& name, Factory factory);
    bool hasForm(const std::string& name) const;

    // Creates the form, holds it in the NAME variable (or one of its own
    // name), runs Load and Init with the WITH arguments and, unless NOSHOW,
    // shows it. A modal form returns once released, with what its Unload
    // answered (also stored in the TO variable); a modeless form, a form
    // created NOSHOW and a form whose Init refused return false.
    // An unregistered name is a "not available" error.
    Value doForm(const std::string& name, DoFormOptions options = {}) override;

    // While set, modal forms are driven by the hook (see form_test_hook.h).
    void setTestHook(FormTestHook* hook) { hook_ = hook; }
    // Forms a program creates itself (dialogs that are classes) take it too.
    FormTestHook* testHook() const noexcept { return hook_; }

    FormGlobals& globals() noexcept { return globals_; }

private:
    FormGlobals& globals_;
    std::map<std::string, Factory> factories_; // upper-case names
    FormTestHook* hook_ = nullptr;
};

} // namespace kw::rt
