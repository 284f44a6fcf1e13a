/*
 * Builds the matrix in memory first and turns it into a cursor afterwards, so the figures can be
 * used without the form. The working lines decide which rows exist and in what order; the catalog
 * supplies style and colour, and the price table supplies both the columns and the cells. Each
 * table is walked once into a set or map, and the rows are joined from those. The registered
 * program runs both steps and then opens the form, which needs the cursor to be there.
 */
#include "editions/qel/programs/pricing_matrix.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/programs/line_prices.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace kw::editions::qel {

using rt::Value;

namespace {

std::string text(rt::WorkArea& w, const char* field) { return rt::trimmed(w.value(field).text()); }

// Walks every live record of the area and puts the pointer back where it
// was.
template <typename F>
void eachRecord(rt::WorkArea& w, F each)
{
    // The pointer is restored only if it stood on a real record. Callbacks must leave the pointer
    // alone, as the walk steps on from where it stands.
    const uint32_t was = w.recno();
    for (w.goTop(); !w.eof(); w.skip(1))
        if (!w.deleted())
            each();
    if (was >= 1 && was <= w.reccount())
        w.go(was);
}

// Right-aligned to the cent, as the column shows it.
std::string shownPrice(double price)
{
    // 12.5 becomes "12.50" with five blanks in front, ten characters in all, which is the width of
    // the price columns.
    char out[32];
    std::snprintf(out, sizeof out, "%10.2f", price);
    return out;
}

} // namespace

PricingMatrix pricingMatrix()
{
    rt::WorkAreas& areas = rt::workAreas();
    PricingMatrix m;
    // The order's styles, in the order of its lines, each once.
    core::xxopen(core::kWorkingLinesArea);
    std::vector<std::string> lines;
    rt::WorkArea& itt = areas.at(core::kWorkingLinesArea);
    eachRecord(itt, [&] {
        const std::string line = text(itt, "x_id");
        // The vector is searched for repeats instead of using a set, because it has to keep the
        // order of first appearance.
        if (text(itt, "zord") == "2" && !line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    });
    // With no item line the result has neither rows nor classes, and the cursor made from it has
    // just the two style columns.
    if (lines.empty())
        return m;
    const std::set<std::string> wanted(lines.begin(), lines.end());

    core::xxopen(core::kCatalogLinesArea);
    rt::WorkArea& lin = areas.at(core::kCatalogLinesArea);
    std::map<std::string, std::pair<std::string, std::string>> styles;
    eachRecord(lin, [&] {
        const std::string line = text(lin, "x_id");
        // If the catalog holds a line twice, the first live record counts.
        if (wanted.count(line))
            styles.emplace(line, std::make_pair(text(lin, "scode"), text(lin, "ccode")));
    });

    core::xxopen(kPricesArea);
    rt::WorkArea& prc = areas.at(kPricesArea);
    std::map<std::pair<std::string, std::string>, double> prices;
    std::set<std::string> classes;
    eachRecord(prc, [&] {
        const std::string line = text(prc, "x_id");
        // Prices of lines not on the order are skipped before their class is noted, so they add no
        // column.
        if (!wanted.count(line))
            return;
        const std::string cls = text(prc, "pcode");
        // The first price of a line and class is kept. The blank class is stored as well but gets
        // no column of its own here.
        prices.emplace(std::make_pair(line, cls), prc.value("price").isNumber() ? prc.value("price").number() : 0.0);
        if (!cls.empty())
            classes.insert(cls);
    });
    // The set hands the classes over sorted, which fixes the order of the columns.
    m.classes.assign(classes.begin(), classes.end());
    // A single blank class keeps one column in place, so prices stored only for every class still
    // show.
    if (m.classes.empty())
        m.classes.push_back("");

    for (const std::string& line : lines) {
        PricingMatrix::Row row;
        row.line = line;
        // A line missing from the catalog keeps its row, with blank style and colour.
        const auto style = styles.find(line);
        if (style != styles.end()) {
            row.style = style->second.first;
            row.colour = style->second.second;
        }
        for (const std::string& cls : m.classes) {
            // With classes A and B and a line priced 10.00 for A and 8.00 for blank, the cells are
            // 10.00 and 8.00. Without the blank price, B would hold no value.
            auto found = prices.find({line, cls});
            if (found == prices.end())
                found = prices.find({line, ""});
            row.prices.push_back(found == prices.end() ? std::nullopt : std::optional<double>(found->second));
        }
        m.rows.push_back(std::move(row));
    }
    return m;
}

std::string priceColumn(const std::string& priceClass) { return "P_" + (priceClass.empty() ? "ALL" : priceClass); }

void pricingMatrixCursor(const PricingMatrix& matrix)
{
    std::vector<rt::FieldDef> fields = {{"SCODE", 'C', 20}, {"CCODE", 'C', 10}};
    for (const std::string& cls : matrix.classes)
        fields.push_back({priceColumn(cls), 'C', 10});
    std::vector<std::vector<Value>> rows;
    for (const PricingMatrix::Row& r : matrix.rows) {
        // The values follow the field list above: style, colour, then one cell per class in the
        // same order as m.classes gave the columns.
        std::vector<Value> values = {Value::character(r.style), Value::character(r.colour)};
        // A class without a price stays blank, not a price of nothing.
        for (const std::optional<double>& p : r.prices)
            values.push_back(Value::character(p ? shownPrice(*p) : std::string()));
        rows.push_back(std::move(values));
    }
    rt::WorkAreas& areas = rt::workAreas();
    // The caller's selected area is noted before the old cursor is closed and selected again at
    // the end.
    const int was = areas.selected();
    if (const int open = areas.areaOf(kPricingMatrixCursor))
        areas.close(open);
    rt::cursorFromRows(areas, 0, kPricingMatrixCursor, fields, rows);
    areas.select(was);
}

void registerPricingMatrix(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxCPRqel", rt::adapt(
                                        [] {
                                            pricingMatrixCursor(pricingMatrix());
                                            core::callProcedure("do_form", {Value::character("xxcprqel")});
                                        },
                                        "xxCPRqel"));
}

} // namespace kw::editions::qel
