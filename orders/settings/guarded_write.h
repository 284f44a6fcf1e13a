#pragma once
// The guarded record write: the global values of the current record go
// back into its table only after the key guard has checked that the
// customer and order keys they hold still belong to the current customer
// and order; and the close of a table on request.
#include <string_view>

namespace kw::orders {

// gather_mvm: writes every global value named like a field of the selected
// table (memo fields included) into its current record and forces it to
// disk. Writes into the customers, order headers or cross-vendor customers
// (8, 9, 61) are first checked by the customer guard, writes into the order
// headers and the order's tables (9, 10, 12, 13, 14) by the order guard:
// gather_tst, by name, with the host work area, its key prefix and the
// calling program's name, the global gather_wa holding the work area being
// written. A guard that answers false refuses the write: nothing is written
// and the answer is false. The selected work area and record stay.
bool gather_mvm(std::string_view callingProgram = {});

// okclose: closes the table of the work area when the flag is true.
void okclose(int workArea, bool close);

} // namespace kw::orders
