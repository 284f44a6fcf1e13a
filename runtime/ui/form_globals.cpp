/*
 * Keeps values in a map whose lookups and writes all pass the name through key(), so different
 * spellings of one name share an entry.
 */
#include "runtime/ui/form_globals.h"

#include "runtime/value/error.h"

#include <cctype>

namespace kw::rt {

namespace {
std::string key(std::string_view name)
{
    std::string k(name);
    for (char& c : k)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "m.oc" becomes "M.OC" and then "OC". The size test leaves a bare "M." alone, which would
    // otherwise become an empty key.
    if (k.size() > 2 && k[0] == 'M' && k[1] == '.')
        k.erase(0, 2); // m.oc and oc are one value
    return k;
}
} // namespace

bool MapFormGlobals::has(std::string_view name) const { return values_.count(key(name)) != 0; }

Value MapFormGlobals::get(std::string_view name) const
{
    auto it = values_.find(key(name));
    if (it == values_.end())
        throw RuntimeError(err::VariableNotFound, "Variable '" + std::string(name) + "' is not found");
    return it->second;
}

void MapFormGlobals::set(std::string_view name, const Value& v) { values_[key(name)] = v; }

} // namespace kw::rt
