#pragma once
// xxuprQel, the QEL unit prices: each item row of the size run's scope
// (m.scanner) takes its catalog line's price from the price table (prc,
// work area 18) at the order's price class (m.oxpcode), else the line's
// price for every class (blank class), as its base price; its line
// discount (idsc) comes off to the cent. A row whose line has no price
// keeps the prices it has.
#include <optional>
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

inline constexpr int kPricesArea = 18; // xxprices (prc)

void unitPrices();

// The base price of catalog line `line` at price class `priceClass`: the
// class's price in the price table, else the line's price for every class;
// nothing when the table has neither.
std::optional<double> basePrice(const std::string& line, const std::string& priceClass);

void registerLinePrices(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
