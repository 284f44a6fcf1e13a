#pragma once
// The customer table's field list and the ship-to-else-sold-to rule.
//
// The editions' customer tables differ, so code asks xxcstflds which fields
// the running vendor's table has: a public array, one row per field in
// table order, columns name (upper case), type, width and decimals. Sold-to
// fields begin with "NX" and ship-to fields with "NS" before the same base
// name (nxname / nsname, nxcity / nscity).
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::management {

// cst_fields: builds xxcstflds from the table in work area 8 (opened when
// it is not) and leaves work area 8 selected.
void cst_fields();

// Whether xxcstflds names the field (upper case).
bool customerHasField(std::string_view upperName);

// cst_sx: the value of "NS" + base of the customer table's current record,
// or of "NX" + base when the table has no ship-to field or its value is
// empty (blank text, zero, empty date); "" when it has neither. The value
// keeps its type. The global values are not read.
rt::Value cst_sx(std::string_view baseName);

} // namespace kw::management
