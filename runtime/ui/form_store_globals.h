#pragma once
// The form runner's view of the global values (NAME and TO variables, the
// outcome values) over the language's store.
#include "runtime/store/globals.h"
#include "runtime/ui/form_globals.h"

namespace kw::rt {

class StoreFormGlobals final : public FormGlobals {
public:
    explicit StoreFormGlobals(Globals& g) : g_(g) {}
    bool has(std::string_view name) const override { return g_.exists(name); }
    Value get(std::string_view name) const override { return g_.get(name); }
    void set(std::string_view name, const Value& v) override { g_.assign(name, v); }

private:
    Globals& g_;
};

} // namespace kw::rt
