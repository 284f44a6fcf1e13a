#pragma once
// xxIWDQel (n), whether date cell n of the size-run grid may be entered:
// only on an unsent order, on an item row, when the working table has the
// cell's date column. The edition's lines carry one date of their own, the
// line's ship date dtl_sdate, which is date cell 1; other numbers name no
// column and are refused.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The column of date cell n; "" when there is none.
std::string dateCellField(int n);
bool dateCellEditable(int n);

void registerDateCells(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
