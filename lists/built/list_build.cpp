/*
 * Turns a stored definition into a global array with its pointer and count. makearray makes the
 * definition current, checks that it names all three globals, declares them as an empty list, and
 * hands the filling to the query or the scan builder, whose result becomes the count. The guard on
 * the selected work area spans the whole build.
 */
#include "lists/built/list_build.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/list_build_kinds.h"
#include "lists/built/list_errors.h"
#include "lists/built/list_rows.h"
#include "runtime/table/work_areas.h"

#include <algorithm>

namespace kw::lists {

using rt::Value;

namespace {

// The values of the active vendor that stored expressions may use.
void setVendorValues()
{
    rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    // With no vendor table open, or with it past its last record, the three globals keep their
    // earlier values.
    if (!ven || ven->eof())
        return;
    core::setPublic("av_id", ven->value("v_id"));
    core::setPublic("avn_id", ven->value("vn_id"));
    core::setPublic("avp_id", ven->value("vp_id"));
}

// A fresh array of one row of empty columns under the list's name.
void declareArray(const std::string& name, int columns)
{
    rt::Globals& g = core::programRuntime().globals;
    // Releasing one variable may uncover another of the same name, so this repeats until none is
    // found, eight times at most.
    for (int i = 0; i < 8 && g.find(name); ++i)
        g.release(name);
    g.dimension(name, 1, std::max(columns, 1), rt::VarScope::Public);
}

} // namespace

void openSource(const ListDefinition& d)
{
    rt::WorkAreas& areas = rt::workAreas();
    // xxopen runs inside the wrapper as well, so its own run-time errors also name the list and
    // the field wa.
    inDefinitionField(d.id, "wa", [&] {
        core::xxopen(d.workArea);
        if (d.workArea <= 0 || !areas.used(d.workArea))
            throw rt::RuntimeError(rt::err::NoTableOpen, "work area " + std::to_string(d.workArea) +
                                                             " has no table (the dictionary has no row for it, "
                                                             "or its table is missing).");
    });
    areas.select(d.workArea);
}

ListDefinition makearray(std::string_view id, bool blankRow)
{
    rt::WorkAreas& areas = rt::workAreas();
    // Has to come before openarray, which selects the dictionary's work area: the guard records
    // the selection as it finds it.
    SelectionOnFailure back(areas);
    // Set before openarray, which may already evaluate a caption expression.
    setVendorValues();
    ListDefinition d = openarray(id);
    // The message uses the argument because d.id is blank when no row was found.
    if (!d.found)
        throw rt::RuntimeError(rt::err::VariableNotFound,
                               kDefinitionErrorLead + std::string(id) + " is not in the pick-list dictionary.");
    if (d.name.empty())
        definitionError(d.id, "arr", rt::err::Syntax, "the list has no name.");
    if (d.pointer.empty())
        definitionError(d.id, "xx", rt::err::Syntax, "the list pointer has no name.");
    if (d.count.empty())
        definitionError(d.id, "nv", rt::err::Syntax, "the list count has no name.");

    // Set before the build, so a build that fails leaves an empty list: pointer 1, count 0.
    core::setGlobal(d.pointer, Value::numeric(1, 0));
    core::setGlobal(d.count, Value::numeric(0, 0));
    declareArray(d.name, d.columns);

    const int count = d.query ? buildQueryList(d, blankRow) : buildScannedList(d);
    core::setGlobal(d.count, Value::numeric(count, 0));
    // The blank row is not added to the count: 12 items found stay 12.
    if (blankRow)
        insertBlankRow(core::programRuntime().globals.array(d.name), count);
    return d;
}

} // namespace kw::lists
