/*
 * Turns a copy key into a call of the common fieldFamily, handing it the fields to move, a name
 * for the copy, a message and a test for the rows that may take part. The three functions differ
 * in how they find the field: from the grid's current cell, as a fixed column, or from a global
 * that names it. Each returns early without working lines or a matching column.
 */
#include "editions/qel/programs/cell_copy_keys.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "orders/copy_keys/copy_families.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QObject>
#include <QVariant>

#include <string>
#include <vector>

namespace kw::editions::qel {

namespace {

rt::WorkArea* lines()
{
    rt::WorkAreas& areas = rt::workAreas();
    return areas.used(core::kWorkingLinesArea) ? &areas.at(core::kWorkingLinesArea) : nullptr;
}

// Columns the table lacks are dropped and the order of the rest is kept.
std::vector<std::string> present(const rt::WorkArea& itt, const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (hasField(itt, n))
            out.push_back(n);
    return out;
}

bool spreadItem(const rt::WorkArea& row) { return fieldText(row, "SCL_ZORD") == "2"; }

// The customization cell last entered, from the grid.
int customizationCell()
{
    // A missing grid and a property that is no whole number both give 0, which fkeyemb takes as no
    // cell.
    QObject* grid = rt::toQObject(core::globalValue("osizerun"));
    if (!grid)
        return 0;
    bool ok = false;
    const int n = grid->property("itt_emb").toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void fkeyemb(int key)
{
    rt::WorkArea* itt = lines();
    const int n = customizationCell();
    if (!itt || n < 1)
        return;
    const std::string c = std::to_string(n);
    // For cell 2 the names become ITT_EMB2, EMB_TP2 and EMB2_KB1, and the copy is named keyemb2,
    // so each cell has a copy name of its own.
    const std::string shown = "ITT_EMB" + c;
    const std::vector<std::string> fields =
        present(*itt, {shown, "EMB_TP" + c, "EMB_PC" + c, "EMB_CD" + c, "EMB" + c + "_KB1", "EMB" + c + "_KB2",
                       "EMB" + c + "_KB3"});
    if (fields.empty())
        return;
    const auto customizable = [shown](rt::WorkArea& row) {
        return !spreadItem(row) && fieldText(row, shown) != "N/A";
    };
    // Refuses F3 on an item row that cannot be customized, with its own message; rows that are not
    // items go on to fieldFamily.
    if (key == 3 && fieldText(*itt, "ZORD") == "2" && !customizable(*itt)) {
        core::messbox("_QEL0EMBNA");
        return;
    }
    orders::fieldFamily(key, {fields, "keyemb" + c, "_QEL0NOEMB", customizable});
}

void fkeyleg(int key)
{
    rt::WorkArea* itt = lines();
    if (!itt || !hasField(*itt, "LEG"))
        return;
    orders::fieldFamily(key, {{"LEG"}, "keyleg", "_QEL0NOLEG", [](rt::WorkArea& row) {
                                  return !spreadItem(row) && fieldFlag(row, "LEGCHANGE");
                              }});
}

void fkeydat(int key)
{
    rt::WorkArea* itt = lines();
    // Upper case finds the column and lower case names the copy, so "Dtl_sdate " and "DTL_SDATE"
    // both lead to keydatdtl_sdate.
    const std::string field = rt::upperAscii(rt::trimmed(core::globalText("datevar")));
    if (!itt || field.empty() || !hasField(*itt, field))
        return;
    orders::fieldFamily(key, {{field}, "keydat" + rt::lowerAscii(field), "_QEL0NODAT",
                              [](rt::WorkArea& row) { return !spreadItem(row); }});
}

void registerCellCopyKeys(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxfkeqel", rt::adapt([](rt::WholeArg key) { fkeyemb(key); }, "xxfkeqel"));
    registry.addProgram("xxfklqel", rt::adapt([](rt::WholeArg key) { fkeyleg(key); }, "xxfklqel"));
    registry.addProgram("xxFKDQel", rt::adapt([](rt::WholeArg key) { fkeydat(key); }, "xxFKDQel"));
}

} // namespace kw::editions::qel
