#pragma once
// xxCPRqel, the pricing matrix of the current order: one row per style and
// colour on the order's working lines, one column per price class found in
// the price table (prc) for them. A price for every class (blank class)
// fills the classes the line has no price of its own for, as it does when
// unit prices are set; a line without any price shows blank cells.
#include <optional>
#include <string>
#include <vector>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

struct PricingMatrix {
    struct Row {
        std::string line; // catalog line (x_id)
        std::string style;
        std::string colour;
        std::vector<std::optional<double>> prices; // one per class
    };
    std::vector<std::string> classes; // "" alone when only prices for every class exist
    std::vector<Row> rows;
};

PricingMatrix pricingMatrix();

// The matrix as the cursor the form shows: SCODE, CCODE, then one price
// column per class (P_<class>, P_ALL for the blank class) holding the
// price as shown, blank where the line has none.
inline constexpr const char* kPricingMatrixCursor = "cprmatrix";
void pricingMatrixCursor(const PricingMatrix& matrix);
std::string priceColumn(const std::string& priceClass);

void registerPricingMatrix(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
