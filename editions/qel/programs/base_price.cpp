/*
 * Answers a row's base price by reading the current working row and, for an item row, asking the
 * unit-price rules again with its x_id and the global oxpcode; nothing is written back.
 */
#include "editions/qel/programs/base_price.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "editions/qel/programs/line_prices.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/work_areas.h"

#include <optional>

namespace kw::editions::qel {

using rt::Value;

double currentBasePrice()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kWorkingLinesArea))
        return 0;
    rt::WorkArea& lines = areas.at(core::kWorkingLinesArea);
    if (lines.eof())
        return 0;
    // Read before the row kind is tested, because it serves both rows whose zord is not "2" and
    // item rows without a rule price: a bprice of 12.50 then answers 12.50.
    const double held = fieldNumber(lines, "bprice");
    if (fieldText(lines, "zord") != "2")
        return held;
    const std::optional<double> price = basePrice(fieldText(lines, "x_id"), core::globalText("oxpcode"));
    // Only a missing price falls back; a price of 0 that was found is answered as 0.
    return price ? *price : held;
}

void registerBasePrice(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxBprQel", rt::adapt([] { return Value::numeric(currentBasePrice(), 2); }, "xxBprQel"));
}

} // namespace kw::editions::qel
