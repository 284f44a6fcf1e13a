#pragma once
// The table guard under its older home, for code not moved over yet; new
// code includes core/tables/table_use.h.
#include "core/tables/table_use.h"

namespace kw::lists {

using TableUse = core::TableUse;

} // namespace kw::lists
