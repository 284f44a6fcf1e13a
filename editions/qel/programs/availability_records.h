#pragma once
// xxavrQel: the availability values of the current working line - the
// quantity available per size wz<i>, the further quantity that may be
// ordered as backorder per size ez<i> and the number of availability
// records noavrecs. The line is known by the global values scode, ccode and
// dcode (the line's own fields where a global is not there) and the order's
// season group m.oxseagrp.
//
// The records are the style-colour rows (type "2") of the product
// availability in work area 55 for that style, colour and dimension, of the
// order's season group (of any group while the order has none), when the
// table carries quantities per size (WZ<i>, and EZ<i> for backorders); the
// figures of several records add up. The table is used when it is open, or
// opened for the line when the installation's table dictionary names it and
// its file is there.
//
// Without such records - the demo installation has no product availability
// at all; its availability is the catalog's yes/no flags per size, which
// the line and size marks read themselves - every figure is 0 and noavrecs
// 0, so the quantity tests stay off and figures a line carried from before
// do not linger.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The figures written into the current working line; false when the table
// is on no line.
bool loadLineAvailability();

void registerAvailabilityRecords(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
