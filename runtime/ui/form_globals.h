#pragma once
// The global values a form reads and writes: the outcome (oc, src), the
// variable named by NAME, the one named by TO. The global store plugs in
// through this interface; MapFormGlobals serves until it does, and in tests.
#include "runtime/value/value.h"

#include <map>
#include <string>
#include <string_view>

namespace kw::rt {

class FormGlobals {
public:
    virtual ~FormGlobals() = default;
    // Names are matched without regard to case, as the language does.
    virtual bool has(std::string_view name) const = 0;
    // Throws variable-not-found (12) for a name never set.
    virtual Value get(std::string_view name) const = 0;
    virtual void set(std::string_view name, const Value& v) = 0;
};

class MapFormGlobals final : public FormGlobals {
public:
    bool has(std::string_view name) const override;
    Value get(std::string_view name) const override;
    void set(std::string_view name, const Value& v) override;

private:
    std::map<std::string, Value> values_; // upper-case names
};

} // namespace kw::rt
