#pragma once
// The QEL programs the header form runs by name: xxHsrQel, the enable
// answer of a key (an open order may be edited; the product-list buttons
// only when the list brings what they add), and xxLupQel, the last sales
// program the customer's orders used.
#include <string_view>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

bool headerKeyEnabled(std::string_view key);
void lastUsedProgram();

void registerHeaderPrograms(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
