/*
 * Builds the text that describes the size-run grid's columns and the status text of its size
 * cells. The two programs hand their results back through their arguments: xxItfQel replaces the
 * first, xxItSQel the third, and the logical they return carries no result. For a status the
 * current working row supplies the scale, and sizeName finds that scale's row in the size scales
 * table.
 */
#include "editions/qel/programs/size_run_columns.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <algorithm>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr int kMostSizes = 30; // the working lines hold nz1 .. nz30

std::string textOf(const Value& v) { return v.isCharacter() ? rt::trimmed(v.text()) : std::string{}; }

// A number is cut to its whole part. A text counts only if it is one to three digits, which also
// keeps stoi within range: "12" gives 12, while "-1", "1234" and blank give 0.
int wholeOf(const Value& v)
{
    if (v.isNumber())
        return static_cast<int>(v.number());
    const std::string t = textOf(v);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) && t.size() < 4
               ? std::stoi(t)
               : 0;
}

// The name of size `cell` of the scale `scale`; "" when the scale or the
// size is unknown.
std::string sizeName(const std::string& scale, int cell)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (scale.empty() || !areas.used(core::kSizeScalesArea))
        return {};
    rt::WorkArea& sizes = areas.at(core::kSizeScalesArea);
    // Size 3 is read from column z3; a cell number beyond the columns of the scales table gives no
    // name.
    const std::string field = "z" + std::to_string(cell);
    if (sizes.table().fieldIndex(field) < 0)
        return {};
    const uint32_t was = sizes.recno();
    std::string name;
    for (sizes.goTop(); !sizes.eof(); sizes.skip(1))
        if (!sizes.deleted() && textOf(sizes.value("z_id")) == scale) {
            name = textOf(sizes.value(field));
            break;
        }
    // The search moves the row of a shared work area, so it is put back, unless it stood past the
    // last row.
    if (was >= 1 && was <= sizes.reccount())
        sizes.go(was);
    return name;
}

} // namespace

std::string sizeRunColumns(int sizes)
{
    // At least one size column is built even if zmax is 0 or unreadable, and a zmax of 45 is held
    // to 30, the last size field there is.
    sizes = std::clamp(sizes, 1, kMostSizes);
    std::string list = "scode :R :H=\"Style\", ccode :R :H=\"Color\"";
    for (int n = 1; n <= sizes; ++n) {
        const std::string i = std::to_string(n);
        // For n = 3 this adds: nz3 :5 :H="3" :W=iwsz(3) :V=ivsz(3), so heading, entry rule and
        // validation all carry the same size number.
        list += ", nz" + i + " :5 :H=\"" + i + "\" :W=iwsz(" + i + ") :V=ivsz(" + i + ")";
    }
    list += ", nztu :R :H=\"Units\", uprice :R :H=\"Price\", nztp :R :H=\"Total\"";
    return list;
}

std::string sizeRunStatus(const std::string& region, int cell)
{
    // The size cells ask with no region.
    if (!region.empty() || cell < 1 || cell > kMostSizes)
        return {};
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kWorkingLinesArea))
        return {};
    rt::WorkArea& itt = areas.at(core::kWorkingLinesArea);
    // Only item rows stand for real sizes; other rows, or no current row, get an empty status.
    if (itt.eof() || textOf(itt.value("zord")) != "2")
        return {};
    const std::string name = sizeName(textOf(itt.value("z_id")), cell);
    return name.empty() ? std::string{} : "Size " + name;
}

void registerSizeRunColumns(rt::ProcedureRegistry& r)
{
    r.addProgram("xxItfQel", [](rt::ProcedureCall& c) {
        c.arg(0) = Value::character(sizeRunColumns(wholeOf(core::globalValue("zmax"))));
        return Value::logical(true);
    });
    r.addProgram("xxItSQel", [](rt::ProcedureCall& c) {
        const std::string region = textOf(c.arg(0));
        c.arg(2) = Value::character(sizeRunStatus(region, wholeOf(c.arg(1))));
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
