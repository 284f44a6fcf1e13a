/*
 * Saves or reloads the record of a code-list screen by way of global values. srcxx loads the
 * list's definition and the dictionary row of its source table, selects that table, and branches
 * on src: 1 writes the globals to the record, anything else fills them from it. The list's array,
 * pointer and count are reached through the names in the definition. On a save the source must
 * stay on the same record from the append to the evaluation of fc, which reads it.
 */
#include "lists/built/code_list_save.h"

#include "core/keys/key_counter.h"
#include "core/keys/system_key.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "lists/built/list_definition.h"
#include "lists/built/list_errors.h"
#include "lists/built/list_rows.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"

namespace kw::lists {

using rt::Value;

namespace {

// The table dictionary's row of the list's source, as global values.
core::DictionaryRow loadDictionaryRow(const ListDefinition& d)
{
    core::DictionaryRow row;
    if (!core::dictionaryRow(d.workArea, row))
        definitionError(d.id, "wa", rt::err::NoTableOpen,
                        "the table dictionary has no row for work area " + std::to_string(d.workArea) + ".");
    // Replaces the global wa that openarray has just set, so srcxx keeps working from its own copy
    // of the definition.
    core::setGlobal("wa", Value::numeric(row.wa, 0));
    core::setGlobal("al", Value::character(row.al));
    core::setGlobal("db", Value::character(row.db));
    core::setGlobal("dl", Value::numeric(row.dl, 0));
    core::setGlobal("id", Value::character(row.id));
    core::setGlobal("db1_backup", Value::logical(row.backup));
    return row;
}

std::string newKey(const CodeListSave& how)
{
    // systemKey wins: with it set, inBunches and withComputerCode have no effect.
    if (how.systemKey)
        return core::xxb36sys();
    return how.inBunches ? core::xxb36inc(how.withComputerCode) : core::xxbase36(how.withComputerCode);
}

// Anything but a number gives 0, so a src that is not numeric takes the reload path and such a
// count starts from 0.
int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

} // namespace

void srcxx(std::string_view id, const CodeListSave& how, std::string_view callingProgram)
{
    const ListDefinition d = openarray(id);
    const core::DictionaryRow row = loadDictionaryRow(d);
    const std::string keyName = row.id + "_id";
    rt::WorkAreas& areas = rt::workAreas();
    core::xxopen(d.workArea);
    if (!areas.used(d.workArea))
        definitionError(d.id, "wa", rt::err::NoTableOpen,
                        "the table of work area " + std::to_string(d.workArea) + " is missing.");
    areas.select(d.workArea);
    rt::WorkArea& w = areas.at(d.workArea);
    rt::Globals& g = core::programRuntime().globals;
    const bool isNew = core::globalFlag("new");

    if (whole(core::globalValue("src")) != 1) {
        rt::scatterMemvar(w, g, true, isNew);
        return;
    }
    if (isNew) {
        w.appendBlank();
        core::setGlobal("v_id", Value::character(core::activeVendorCode()));
        const std::string key = newKey(how);
        core::setGlobal(keyName, Value::character(key));
        const int count = whole(core::globalValue(d.count)) + 1;
        core::setGlobal(d.count, Value::numeric(count, 0));
        rt::ArrayValue& a = g.array(d.name);
        // The first item takes over row 1, where an empty list keeps its "none" text. Otherwise
        // the array grows: with a count of 5 and a blank row on top it has 6 rows, so the count
        // becomes 6 and the new row is 7.
        const int at = count == 1 ? 1 : a.rows() + 1;
        core::setGlobal(d.pointer, Value::numeric(at, 0));
        if (at > a.rows())
            a.redimension(at, a.twoDimensional() ? a.cols() : 0);
        a.at(at, 2) = Value::numeric(w.recno(), 0);
        a.at(at, 3) = Value::character(key);
    }
    core::callProcedure("gather_mvm", {Value::character(std::string(callingProgram))});
    if (!how.updateList)
        return;
    // fc is evaluated against the selected table, so the source is selected again after the called
    // procedure.
    areas.select(d.workArea);
    rt::ArrayValue& a = g.array(d.name);
    const int at = whole(core::globalValue(d.pointer));
    // A pointer outside the array leaves column 1 as it is; the sort still runs.
    if (at >= 1 && at <= a.rows())
        a.at(at, 1) = inDefinitionField(d.id, "fc",
                                        [&] { return core::programRuntime().interpreter.evaluator().evaluate(d.fc); });
    // Sorting can move the edited row away from the pointer, which is why the key is looked up
    // again afterwards.
    sortRowsByFirstColumn(a);
    core::callProcedure("findxxline", {Value::character(d.id), Value::character(keyName), Value::numeric(0, 0)});
    areas.select(d.workArea);
}

} // namespace kw::lists
