/*
 * Copies the list globals into a ListSettings value, so callers work with plain names and numbers.
 * A value of an unexpected kind becomes an empty name or 0 instead of an error.
 */
#include "comm/lookups/list_settings.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/expr/registry_adapt.h"

namespace kw::comm {

using rt::Value;

namespace {

std::string bare(const Value& v)
{
    std::string n = v.isCharacter() ? core::trimmed(v.text()) : std::string{};
    // The names serve as keys of global values, so the prefix has to go: "m.abc" gives "abc". The
    // length test leaves a lone "m." as it is.
    if (n.size() > 2 && (n[0] == 'm' || n[0] == 'M') && n[1] == '.')
        n = n.substr(2);
    return n;
}

int whole(const Value& v) { return v.isNumber() ? rt::wholeNumber(v.number()) : 0; }

} // namespace

ListSettings currentListSettings()
{
    ListSettings s;
    s.name = bare(core::globalValue("arr"));
    s.pointer = bare(core::globalValue("xx"));
    s.count = bare(core::globalValue("nv"));
    s.columns = whole(core::globalValue("nc"));
    s.workArea = whole(core::globalValue("wa"));
    s.intoCursor = core::globalFlag("intocursor");
    return s;
}

ListSettings openListSettings(std::string_view id)
{
    core::callProcedure("openarray", {Value::character(std::string(id))});
    return currentListSettings();
}

int wholeGlobal(const std::string& name) { return name.empty() ? 0 : whole(core::globalValue(name)); }

} // namespace kw::comm
