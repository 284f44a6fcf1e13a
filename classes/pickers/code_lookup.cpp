/*
 * Decides which of two screens shows a code list, runs it and reduces the result to whether a row
 * was chosen. chooseListScreen searches the list-view table for a definition under either of two
 * names, the active vendor's rows before those without a vendor. runCodeLookup calls tagger_xxx
 * when there is one and pick_xxx otherwise; the first answers with a text, the second through the
 * global oc.
 */
#include "classes/pickers/code_lookup.h"
#include "runtime/value/text_trim.h"

#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "runtime/lang/interpreter.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <vector>

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kTaggerArguments = 60;
constexpr const char* kApplication = "KWANTA";

// The text comes back trimmed and in upper case, so whatever is compared with it must be too. A
// missing field, or one that is not text, reads as empty.
std::string fieldText(const rt::WorkArea& w, const char* field)
{
    const int i = w.fieldIndex(field);
    if (i < 0)
        return {};
    const Value v = w.value(i);
    return v.isCharacter() ? rt::upperAscii(rt::trimmed(v.text())) : std::string();
}

// The first row of the application with that vendor whose list name is one
// of the two names.
bool hasDefinition(rt::WorkArea& w, const std::string& vendor, const std::string& name1, const std::string& name2)
{
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        if (w.deleted() || fieldText(w, "lv_app") != kApplication || fieldText(w, "lv_ven") != vendor)
            continue;
        const std::string name = fieldText(w, "lv_lvname");
        // An empty name is left out of the comparison, as it would otherwise match a row whose
        // lv_lvname is blank.
        if ((!name1.empty() && name == name1) || (!name2.empty() && name == name2))
            return true;
    }
    return false;
}

} // namespace

ListScreen chooseListScreen(const std::string& arrayName, const std::string& listViewName)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::SelectionGuard keep(areas);
    if (!areas.used(core::kListViewArea) && !core::xxopen(core::kListViewArea))
        return {};
    rt::WorkArea& lvi = areas.at(core::kListViewArea);
    // The table may have been open already and the search moves its record pointer, so the
    // position is noted here and put back before returning.
    const uint32_t recno = lvi.recno();
    const bool eof = lvi.eof();
    const std::string name1 = rt::upperAscii(rt::trimmed(arrayName));
    const std::string name2 = rt::upperAscii(rt::trimmed(listViewName));
    const std::string vendor = rt::upperAscii(rt::trimmed(core::activeVendorCode()));
    ListScreen screen;
    // Upper case serves the comparison only; the vendor is returned trimmed, in its own letter
    // case.
    if (!vendor.empty() && hasDefinition(lvi, vendor, name1, name2))
        screen = {true, rt::trimmed(core::activeVendorCode())};
    else if (hasDefinition(lvi, "", name1, name2))
        screen = {true, ""};
    // Only a record number from 1 to reccount is handed to go; any other position, as in an empty
    // table, becomes end of file.
    if (eof || recno < 1 || recno > lvi.reccount())
        lvi.goEof();
    else
        lvi.go(recno);
    return screen;
}

bool runCodeLookup(const CodeLookup& lookup)
{
    const ListScreen screen = chooseListScreen(lookup.arrayName, lookup.listViewName);
    if (!screen.tagger) {
        core::callProcedure("pick_xxx",
                            {Value::character(lookup.id), Value::character(lookup.title),
                             Value::character(lookup.valueName), Value::numeric(lookup.pictureColumn, 0),
                             Value::numeric(lookup.statusColumn, 0), Value::character(""),
                             Value::numeric(lookup.waitWindowColumn, 0), Value::numeric(lookup.pictureLocation, 0),
                             Value::numeric(lookup.colourColumn, 0)});
        const Value oc = core::globalValue("oc");
        return oc.isNumber() && oc.number() == 1;
    }

    // The tagger's arguments as values, in its order; the ones not named
    // here are empty.
    std::vector<Value> args;
    for (int i = 1; i <= kTaggerArguments; ++i) {
        const bool flag = i == 12 || i == 13 || i == 29 || i == 31 || (i >= 32 && i <= 39) || i == 46 || i == 48;
        const bool number = i == 15;
        args.push_back(flag ? Value::logical(false) : number ? Value::numeric(0, 0) : Value::character(""));
    }
    // Argument numbers count from 1, so set(12, ...) writes args[11] over the blank value the loop
    // put there.
    const auto set = [&args](int n, Value v) { args[static_cast<size_t>(n - 1)] = std::move(v); };
    // A list-view name takes precedence as the list's name, while argument 2 still carries the
    // array name.
    const std::string listName =
        lookup.listViewName.empty() ? lookup.arrayName : rt::upperAscii(rt::trimmed(lookup.listViewName));
    set(1, Value::character(listName));
    set(2, Value::character(lookup.arrayName));
    set(3, Value::character("PRIMARYKEY"));
    set(4, Value::character(lookup.initialValue));
    set(5, Value::character("DO makearray WITH " + rt::quoteText(lookup.id)));
    set(8, Value::character(lookup.title.empty() ? core::globalText("formcap") : lookup.title));
    set(9, Value::character(screen.vendor));
    set(10, Value::character(kApplication));
    set(12, Value::logical(true));
    // A column of 0 means the list has none, and its arguments keep their blanks from the loop.
    if (lookup.pictureColumn > 0) {
        set(14, Value::character("JPGFNAME"));
        set(15, Value::numeric(lookup.pictureLocation, 0));
    }
    if (lookup.statusColumn > 0)
        set(17, Value::character("STATUSCOL"));
    if (lookup.waitWindowColumn > 0)
        set(18, Value::character("WAITWINDOW"));
    set(29, Value::logical(true));
    set(30, Value::character(lookup.id));
    set(32, Value::logical(true));

    rt::SelectionGuard keep(rt::workAreas());
    const Value result = core::callProcedure("tagger_xxx", std::move(args));
    // Any text beginning with OK counts as chosen: "OK 12" does, "NOT OK" does not, nor does a
    // result that is not text.
    const bool chosen = result.isCharacter() && result.text().rfind("OK", 0) == 0;
    // Sets the outcome here so that 1 means chosen, the same value that is tested after pick_xxx.
    setOutcome("oc", chosen ? 1 : 2);
    return chosen;
}

} // namespace kw::classes
