#pragma once
// DO FORM from stored code reaches the forms run by name through this door,
// which the procedure registry holds; the form runner (runtime/ui) is the
// one that opens it.
#include "runtime/value/value.h"

#include <string>
#include <vector>

namespace kw::rt {

struct DoFormOptions {
    std::string nameVar;     // NAME: the global that holds the form; empty: the form's own name
    std::vector<Value> args; // WITH: handed to Init
    std::string toVar;       // TO: receives what Unload answers
    bool noShow = false;     // NOSHOW: created, not shown (Show later)
};

class FormLauncher {
public:
    virtual ~FormLauncher() = default;
    // Runs the form registered under the name (see FormRunner::doForm).
    virtual Value doForm(const std::string& name, DoFormOptions options = {}) = 0;
};

} // namespace kw::rt
