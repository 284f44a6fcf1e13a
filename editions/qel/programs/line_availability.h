#pragma once
// xxlavQel, the availability pane of the tag lists: for the product on the
// list's highlighted row (a list box over a table or cursor, or a list
// view) it leaves the cursor yyavlrcrds open and selected, the size scale
// siz on the product's scale and _TALLY the number of cursor rows. The
// edition knows availability only as the catalog line's flags: a line with
// availability data gives one row "Now" with "Yes" or "No" per size; any
// other row gives none (its fields then follow the scale siz stands on).
#include <cstdint>
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

class QObject;

namespace kw::editions::qel {

void lineAvailability(QObject* list);
// The same for row `record` of the table or cursor of that alias.
void rowAvailability(const std::string& alias, uint32_t record);

void registerLineAvailability(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
