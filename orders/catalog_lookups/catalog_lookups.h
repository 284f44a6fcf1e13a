#pragma once
// Small lookups of the catalog and the postal bar code.
#include <string>
#include <string_view>
#include <vector>

namespace kw::orders {

// The bar-code font's text of a ZIP code: "." + code + check digit + ".",
// the check digit making the digit sum a multiple of 10.
std::string barzip(std::string_view zip);
// The row of the first element of xxgtypes equal to the number; 1 when none.
int findgtypes(double number);
// The names of the catalog line's groups g<p>_id (work area 4) in the groups
// table (area 16), short or long, joined by " - "; groups not found are left
// out. Work area 4 is selected afterwards.
std::string getgroup(const std::vector<int>& positions, bool longNames);
// The edition's base price of the three codes (hook find_bp on the price
// table under "ps"); 0 when the edition has none.
double findbprice(const std::string& a, const std::string& b, const std::string& c);

} // namespace kw::orders
