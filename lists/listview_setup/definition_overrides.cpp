/*
 * Keeps the overrides in force in a register that belongs to the current runtime. Building a
 * DefinitionOverride enters its values under the next number and destroying it removes that entry
 * alone, so overrides may end in any order. overrideFor searches from the highest number down,
 * which makes the newest one for a list win.
 */
#include "lists/listview_setup/definition_overrides.h"

#include "lists/listview_setup/definition_text.h"
#include "runtime/ui/runtime.h"

#include <map>

namespace kw::lists {

namespace {

struct Overrides {
    int next = 1;
    std::map<int, ActiveOverride> active;
};

Overrides& overrides() { return rt::Runtime::current().service<Overrides>(); }

} // namespace

DefinitionOverride::DefinitionOverride(std::string list, std::string vendor, std::string application,
                                       std::vector<DefinitionValue> values)
    : number_(overrides().next++)
{
    overrides().active.emplace(
        number_, ActiveOverride{std::move(list), std::move(vendor), std::move(application), std::move(values)});
}

DefinitionOverride::~DefinitionOverride()
{
    // An override may outlive the runtime; the register is then gone and there is nothing to
    // erase.
    if (rt::Runtime* r = rt::Runtime::currentOrNull())
        r->service<Overrides>().active.erase(number_);
}

// The pointer leads into the register and holds only as long as that override lives.
const ActiveOverride* overrideFor(const std::string& list)
{
    Overrides& o = overrides();
    for (auto it = o.active.rbegin(); it != o.active.rend(); ++it)
        if (sameName(it->second.list, list))
            return &it->second;
    return nullptr;
}

} // namespace kw::lists
