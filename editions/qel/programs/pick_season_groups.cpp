#include "editions/qel/programs/pick_season_groups.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/programs/season_groups.h"
#include "lists/built/list_definition.h"
#include "lists/built/list_forms.h"
#include "lists/tagging/current_list.h"
#include "runtime/expr/registry.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <set>

namespace kw::editions::qel {

using rt::Value;

namespace {

// Rows as wide as the widest code, so the tags line up.
size_t widthOf(const std::vector<std::string>& groups)
{
    size_t width = 0;
    for (const std::string& g : groups)
        width = std::max(width, g.size());
    return width;
}

// The list's array, pointer and count as the definition names them, the
// chosen groups tagged.
void fillList(const lists::ListDefinition& d, const std::vector<std::string>& groups)
{
    rt::Globals& g = core::programRuntime().globals;
    for (int i = 0; i < 8 && g.find(d.name); ++i)
        g.release(d.name);
    const int rows = static_cast<int>(groups.size());
    g.dimension(d.name, rows, 2, rt::VarScope::Public);
    const std::vector<std::string> chosen = chosenSeasonGroups();
    const std::set<std::string> tagged(chosen.begin(), chosen.end());
    const lists::Marker marker = lists::currentMarker();
    const size_t width = widthOf(groups);
    for (int r = 1; r <= rows; ++r) {
        const std::string& code = groups[static_cast<size_t>(r - 1)];
        std::string text = code + std::string(width - code.size(), ' ');
        if (tagged.count(code))
            text = lists::taggedText(text, false, marker);
        g.setElement(d.name, r, 1, Value::character(text));
        g.setElement(d.name, r, 2, Value::character(code));
    }
    core::setGlobal(d.pointer, Value::numeric(1, 0));
    core::setGlobal(d.count, Value::numeric(rows, 0));
}

std::vector<std::string> taggedGroups(const lists::ListDefinition& d)
{
    std::vector<std::string> groups;
    rt::ArrayValue& a = lists::listArray(d.name);
    const lists::Marker marker = lists::currentMarker();
    for (int r = 1; r <= a.rows(); ++r) {
        const Value text = lists::arrayCell(a, r, 1);
        if (text.isCharacter() && lists::isTagged(text.text(), marker))
            groups.push_back(lists::arrayCell(a, r, 2).text());
    }
    return groups;
}

} // namespace

bool pickSeasonGroups()
{
    const std::vector<std::string> groups = seasonGroups();
    if (groups.empty()) {
        core::messbox("_QEL0NOSEA");
        return false;
    }
    const lists::ListDefinition d = lists::openarray(kSeasonGroupList);
    if (!d.found || d.name.empty() || d.pointer.empty() || d.count.empty())
        throw rt::RuntimeError(rt::err::VariableNotFound, std::string("The season group list ") + kSeasonGroupList +
                                                              " is not in the pick-list dictionary.");
    fillList(d, groups);
    lists::TagListCall call;
    call.id = kSeasonGroupList;
    call.caption = "Season Groups";
    lists::tag_xxx(call);
    const Value oc = core::globalValue("oc");
    if (!oc.isNumber() || oc.number() != 1)
        return false;
    chooseSeasonGroups(taggedGroups(d));
    return true;
}

void registerPickSeasonGroups(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxssgqel", [](rt::ProcedureCall&) { return Value::logical(pickSeasonGroups()); });
}

} // namespace kw::editions::qel
