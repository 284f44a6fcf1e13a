/*
 * Keeps the global values of the size-run browse and writes single size cells of the working line
 * table. itt_public releases the globals and can set them up again. sku_prior finds its cell
 * through the globals zrecno and nz, writes mark and quantity as one text and, when given a
 * quantity, runs the total routines by name. Both reach the table through workingLines, which
 * opens it when needed.
 */
#include "core/size_run/size_run_values.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/table/work_areas.h"

#include <cmath>
#include <string>

namespace kw::core {

using rt::Value;

namespace {

rt::WorkAreas& areas() { return rt::workAreas(); }

// The working line table, opened when needed; the selection stays.
rt::WorkArea& workingLines()
{
    if (!areas().used(kWorkingLinesArea)) {
        const int was = areas().selected();
        openRequiredTable(kWorkingLinesArea);
        areas().select(was);
    }
    return areas().at(kWorkingLinesArea);
}

// A quantity as a cell holds it: whole, without blanks, nothing for 0.
std::string quantityText(const Value& v)
{
    if (v.isCharacter())
        return trimmed(v.text());
    if (!v.isNumber())
        return {};
    // Rounds halves away from zero: 2.5 gives "3" and -2.5 gives "-3", while 0.4 rounds to 0 and
    // so gives an empty text.
    const long long n = std::llround(v.number());
    return n == 0 ? std::string{} : std::to_string(n);
}

// The first character, or a blank when there is none, so that the mark always fills the first
// position and the digits start at the second.
std::string markOf(const Value& v)
{
    if (!v.isCharacter() || v.text().empty())
        return " ";
    return v.text().substr(0, 1);
}

// Drops the fraction (3.9 gives 3); a value that is not a number gives 0.
int wholeGlobal(const char* name)
{
    const Value v = globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

// The number of sizes of the line's scale: siz stands on it through the
// relations the edition sets; without the size scales the line's own count.
Value sizesOfLine(rt::WorkArea& itt)
{
    if (rt::WorkArea* siz = areas().find(kSizeScalesArea))
        return siz->value("znums");
    return itt.value("znums");
}

} // namespace

void itt_public(bool declare)
{
    rt::Globals& g = programRuntime().globals;
    for (const char* name : kBrowseValueNames)
        g.release(name);
    if (!declare)
        return;
    for (const char* name : kBrowseValueNames)
        g.declarePublic(name);
    const rt::TableFile& itt = workingLines().table();
    for (const char* name : {"nztu", "uprice", "pt", "nztp"}) {
        const int i = itt.fieldIndex(name);
        // A field the table lacks is passed over, and its global stays as declared, without a
        // typed blank.
        if (i >= 0) {
            const rt::FieldDef& f = itt.fieldDef(i);
            g.assign(name, rt::blankValue(f.type, f.width, f.decimals));
        }
    }
    g.assign("browtitle", callProcedure("itemttitle"));
    g.assign("altu", Value::integer(0));
    g.assign("noed", Value::character(globalFlag("o_notsent") ? "" : "noedit"));
}

void sku_prior(std::optional<double> quantity)
{
    rt::WorkArea& itt = workingLines();
    // Callers must expect the selected work area to change: it moves to the working line table and
    // is not put back at the end.
    areas().select(kWorkingLinesArea);
    const uint32_t row = static_cast<uint32_t>(wholeGlobal("zrecno"));
    itt.go(row);
    const std::string cell = trimmed(globalText("nz"));
    if (!quantity) {
        // With sizeprefix "N" and sizevalue 12 the cell gets "N12"; with sizevalue 0 it gets "N"
        // alone.
        itt.replace(cell, Value::character(markOf(globalValue("sizeprefix")) + quantityText(globalValue("sizevalue"))));
        return;
    }
    itt.replace(cell, Value::character(" " + quantityText(Value::numeric(*quantity))));
    callProcedure("ivcoltu", {Value::integer(wholeGlobal("sizecell"))});
    // ivcoltu runs by name and may leave another area or row current, so both are set again before
    // the number of sizes is read and the row and block totals follow.
    areas().select(kWorkingLinesArea);
    itt.go(row);
    setGlobal("znums", sizesOfLine(itt));
    callProcedure("ivscanner", {Value::integer(1)});
    callProcedure("ivrowtu");
    callProcedure("ivsubtu");
}

} // namespace kw::core
