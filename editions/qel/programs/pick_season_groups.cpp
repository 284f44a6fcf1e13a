/*
 * Lets the user choose season groups by tagging rows of a list array. The array is built from the
 * stored list, rows already chosen are marked in it, the form changes the marks, and the marks are
 * read back as codes. Tags live in the text of column 1 while the code sits in column 2, so the
 * steps before and after the form must see the same array and row count. The choice is stored only
 * after the form was confirmed.
 */
#include "editions/qel/programs/pick_season_groups.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/programs/season_groups.h"
#include "lists/built/list_build.h"
#include "lists/built/list_forms.h"
#include "lists/tagging/current_list.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <set>

namespace kw::editions::qel {

using rt::Value;

namespace {

// The stored list over the season file; the file is closed again unless
// someone had it open, as xxyasQel may later write it anew.
lists::ListDefinition buildList()
{
    rt::WorkAreas& areas = rt::workAreas();
    const bool wasOpen = areas.used(kSeasonArea);
    lists::ListDefinition d = lists::makearray(kSeasonGroupList);
    if (!wasOpen)
        areas.close(kSeasonArea);
    return d;
}

// Trimmed, so that codes compare equal to the stored choice whatever the padding.
std::string code(rt::ArrayValue& a, int row) { return rt::trimmed(lists::arrayCell(a, row, 2).text()); }

// The groups chosen so far arrive tagged.
void tagChosen(rt::ArrayValue& a, int rows)
{
    const std::vector<std::string> chosen = chosenSeasonGroups();
    const std::set<std::string> tagged(chosen.begin(), chosen.end());
    const lists::Marker marker = lists::currentMarker();
    for (int r = 1; r <= rows; ++r) {
        Value& text = lists::arrayCell(a, r, 1);
        // A text that already carries the marker is left alone, so it is not marked twice.
        if (tagged.count(code(a, r)) && text.isCharacter() && !lists::isTagged(text.text(), marker))
            text = Value::character(lists::taggedText(text.text(), false, marker));
    }
}

std::vector<std::string> taggedGroups(rt::ArrayValue& a, int rows)
{
    std::vector<std::string> groups;
    const lists::Marker marker = lists::currentMarker();
    for (int r = 1; r <= rows; ++r) {
        // Rows are read top to bottom, so the groups come back in list order.
        const Value text = lists::arrayCell(a, r, 1);
        if (text.isCharacter() && lists::isTagged(text.text(), marker))
            groups.push_back(code(a, r));
    }
    return groups;
}

} // namespace

bool pickSeasonGroups()
{
    // The list routines select the dictionary; the caller keeps its table.
    const rt::SelectionGuard back(rt::workAreas());
    // Both ways of having nothing to choose, no season file and an empty list, give the same
    // message and leave the choice untouched.
    if (!seasonFile()) {
        core::messbox("_QEL0NOSEA");
        return false;
    }
    const lists::ListDefinition d = buildList();
    const int rows = lists::globalWhole(d.count);
    if (rows <= 0) {
        core::messbox("_QEL0NOSEA");
        return false;
    }
    tagChosen(lists::listArray(d.name), rows);
    lists::TagListCall call;
    call.id = kSeasonGroupList;
    call.caption = "Season Groups";
    lists::tag_xxx(call);
    // The form's outcome is read from oc, and just the number 1 counts as confirmed. Confirming
    // with no tag set stores an empty choice.
    const Value oc = core::globalValue("oc");
    if (!oc.isNumber() || oc.number() != 1)
        return false;
    chooseSeasonGroups(taggedGroups(lists::listArray(d.name), rows));
    return true;
}

void registerPickSeasonGroups(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxssgqel", [](rt::ProcedureCall&) { return Value::logical(pickSeasonGroups()); });
}

} // namespace kw::editions::qel
