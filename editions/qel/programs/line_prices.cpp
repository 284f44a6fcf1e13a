/*
 * Prices item rows from a map read out of the price table. Both entry points share the same map
 * and the same lookup, so a single query and a whole scope agree on the fallback to the blank
 * class. The scope run reads the price class and the map once, then scans the working lines and
 * writes base and unit price into each row it can price. Keys are trimmed on both sides, so
 * padding in the tables does not matter.
 */
#include "editions/qel/programs/line_prices.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "orders/recalc/scope_steps.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <map>
#include <string>
#include <utility>

namespace kw::editions::qel {

using rt::Value;

namespace {

// Anything that is not a number counts as 0, so an unset discount takes nothing off.
double number(const Value& v) { return v.isNumber() ? v.number() : 0.0; }

// Catalog line and class -> price, read once per call: the table is small
// and every row of the scope asks.
std::map<std::pair<std::string, std::string>, double> priceList()
{
    // On duplicate line and class pairs the first record read wins, because emplace does not
    // overwrite. The table's pointer is put back if it stood on a record.
    core::xxopen(kPricesArea);
    rt::WorkArea& prc = rt::workAreas().at(kPricesArea);
    std::map<std::pair<std::string, std::string>, double> out;
    const uint32_t was = prc.recno();
    for (prc.goTop(); !prc.eof(); prc.skip(1))
        out.emplace(std::make_pair(rt::trimmed(prc.value("x_id").text()), rt::trimmed(prc.value("pcode").text())),
                    number(prc.value("price")));
    if (was >= 1 && was <= prc.reccount())
        prc.go(was);
    return out;
}

using PriceList = std::map<std::pair<std::string, std::string>, double>;

std::optional<double> lookUp(const PriceList& prices, const std::string& line, const std::string& priceClass)
{
    // The line's own class is tried first, then its blank class. Nothing is returned when both
    // miss, which differs from a price of 0.
    auto found = prices.find({line, priceClass});
    if (found == prices.end())
        found = prices.find({line, ""});
    if (found == prices.end())
        return std::nullopt;
    return found->second;
}

} // namespace

std::optional<double> basePrice(const std::string& line, const std::string& priceClass)
{
    return lookUp(priceList(), rt::trimmed(line), rt::trimmed(priceClass));
}

void unitPrices()
{
    // Without a scope clause in scanner no row is touched.
    const Value clause = core::globalValue("scanner");
    if (!clause.isCharacter() || rt::trimmed(clause.text()).empty())
        return;
    const auto prices = priceList();
    const std::string priceClass = rt::trimmed(core::globalText("oxpcode"));
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    core::xxopen(core::kWorkingLinesArea);
    areas.select(core::kWorkingLinesArea);
    rt::WorkArea& itt = areas.at(core::kWorkingLinesArea);
    rt::scanRows(itt, rt::scanScope(clause.text()), [&] {
        // Returning true moves on to the next row, so rows other than zord 2 and rows without a
        // price are passed over unchanged.
        if (rt::trimmed(itt.value("zord").text()) != "2")
            return true;
        const std::string line = rt::trimmed(itt.value("x_id").text());
        const std::optional<double> found = lookUp(prices, line, priceClass);
        if (!found)
            return true;
        const double base = *found;
        itt.replace("bprice", Value::numeric(base, 2));
        // A base of 20.00 with idsc 15 gives 20.00 * 85 / 100 = 17.00. It starts from the base
        // price, so a repeated run does not discount twice.
        itt.replace("uprice", Value::numeric(orders::toCents(base * (100.0 - number(itt.value("idsc"))) / 100.0), 2));
        return true;
    });
    areas.select(was);
}

void registerLinePrices(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxuprQel", rt::adapt([] { unitPrices(); }, "xxuprQel"));
}

} // namespace kw::editions::qel
