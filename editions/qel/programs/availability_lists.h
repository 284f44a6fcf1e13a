#pragma once
// The QEL availability programs behind F6 of the size form and the entry
// points of the edition's availability browser.
// xxfavqel: the availability of the size form's line (the working lines'
// current row, found as the tag lists' pane finds it) shown in the one-list
// form xxavrxxx: one row per availability date, a column per size of the
// line's scale under the scale's size labels.
// xxPasQel: the status bar names the current product-availability row
// (style, colour, dimension) and says when it is excluded from ordering.
// xxpapQel (preview flag, season group) prints or previews the product-
// availability rows of that season group (every row when it is empty);
// xxppbQel does the same for the style-colour rows only. The season group
// is compared as a value, never run as an expression.
#include "runtime/value/value.h"

#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void showLineAvailability();
std::string availabilityStatus();
void printAvailability(bool preview, const rt::Value& seasonGroup, bool styleColourRowsOnly);

void registerAvailabilityLists(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
