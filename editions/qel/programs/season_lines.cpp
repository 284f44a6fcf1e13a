/*
 * Adds working lines for the products of a season group, or of all groups. addSeasonLines checks
 * the vendor before anything else, takes the group from oxseagrp, has seasonProducts read the file
 * to its end and close it, and only then passes each style and colour to addCatalogLine. Whether
 * ordertotal follows depends on the bunch flags. xxLadQel only turns its four positional arguments
 * into a SeasonSelection and returns the count.
 */
#include "editions/qel/programs/season_lines.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "editions/qel/catalog_screen/catalog_program.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/programs/season_availability.h"
#include "runtime/expr/registry.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error_helpers.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kw::editions::qel {

using rt::Value;

namespace {

using Product = std::pair<std::string, std::string>; // style, colour

// Both ids are compared trimmed and in upper case, so spelling differences of that kind do not
// matter. A blank vendor passes; a different one throws before any line is added.
void checkVendor(const std::string& vendor)
{
    const std::string wanted = rt::upperAscii(rt::trimmed(vendor));
    const std::string active = rt::upperAscii(rt::trimmed(core::vendorText("v_id")));
    if (!wanted.empty() && wanted != active)
        throw rt::RuntimeError(rt::err::InvalidArgument, "Lines are added from the catalog of the active vendor " +
                                                             active + ", not of " + wanted + ".");
}

std::string fileText(const rt::TableFile& t, int field)
{
    if (field < 0)
        return {};
    const Value v = t.value(field);
    return v.isCharacter() ? rt::trimmed(v.text()) : std::string();
}

// The style and colour rows of the file for the group ("" with all groups),
// in file order, each once.
std::vector<Product> seasonProducts(const std::string& group, bool allGroups)
{
    const std::string file = seasonAvailabilityFile();
    // The file is built only when it is missing. If it still cannot be found afterwards, the
    // result is no products, not an error.
    if (!rt::resolveExisting(file))
        runByName("xxyasQel");
    std::vector<Product> products;
    const std::optional<std::string> path = rt::resolveExisting(file);
    if (!path)
        return products;
    auto table = rt::TableFile::open(*path, rt::OpenMode::Shared, true);
    const int fg = table->fieldIndex("GROUP1"), fs = table->fieldIndex("SCODE"), fc = table->fieldIndex("CCODE");
    // Style and colour are indispensable, so their absence throws. A missing GROUP1 does not: the
    // group then reads as blank, and rows are taken only with all groups.
    if (fs < 0 || fc < 0)
        throw rt::RuntimeError(rt::err::FieldNotFound, file + " has no style and colour fields.");
    std::set<Product> seen;
    for (uint32_t r = 1; r <= table->recordCount(); ++r) {
        table->go(r);
        if (table->deleted() || (!allGroups && fileText(*table, fg) != group))
            continue;
        Product p{fileText(*table, fs), fileText(*table, fc)};
        // The set detects repeats while the vector keeps the file order, so a style and colour
        // listed in three dimensions gives one product. A row without a style is dropped, one
        // without a colour is kept. The insert copies p, which is why it can still be moved
        // afterwards.
        if (!p.first.empty() && seen.insert(p).second)
            products.push_back(std::move(p));
    }
    table->close();
    return products;
}

} // namespace

int addSeasonLines(const SeasonSelection& s)
{
    checkVendor(s.vendor);
    const std::string group = rt::trimmed(core::globalText("oxseagrp"));
    int added = 0;
    // With neither a group nor all groups the file is not read at all; a blank group would
    // otherwise match the rows whose GROUP1 is blank.
    if (s.allGroups || !group.empty())
        for (const auto& [style, colour] : seasonProducts(group, s.allGroups))
            if (addCatalogLine(style, colour))
                ++added;
    // Within a run the count is ignored: a call that adds five lines leaves the total to the last
    // call, and the last call totals even if it adds none, because earlier ones may have. Outside
    // a run lastTime has no effect.
    if (s.inBunches ? s.lastTime : added > 0) {
        rt::WorkAreas& areas = rt::workAreas();
        const int was = areas.selected();
        core::callProcedure("ordertotal");
        areas.select(was);
    }
    return added;
}

void registerSeasonLines(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxLadQel", [](rt::ProcedureCall& c) {
        const rt::ProcedureCall& call = c;
        const auto flag = [&call](size_t i) { return call.arg(i).isLogical() && call.arg(i).logical(); };
        SeasonSelection s;
        const Value& vendor = call.arg(0);
        // A logical false stands for no vendor and leaves it blank, which means the active one. A
        // logical true, a number or another type is refused.
        if (vendor.isCharacter())
            s.vendor = vendor.text();
        else if (!vendor.isLogical() || vendor.logical())
            rt::throwInvalidArgument();
        s.lastTime = flag(1);
        s.inBunches = flag(2);
        s.allGroups = flag(3);
        return Value::numeric(addSeasonLines(s), 0);
    });
}

} // namespace kw::editions::qel
