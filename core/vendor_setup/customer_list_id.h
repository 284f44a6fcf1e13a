#pragma once
// The definition the customer list is built from: the sort order the
// representative chose in the customer pick, kept as the vendor's stored
// preference prfp08_arr (group "prf*"), else the vendor row's varr_p08.
// The choice is never written into the vendor table, which update packages
// replace.
#include <string>

namespace kw::core {

inline constexpr const char* kCustomerListPreference = "prfp08_arr";

std::string customerListId();

} // namespace kw::core
