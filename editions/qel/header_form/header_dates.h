#pragma once
// xxHsdQel, the QEL program of the header values that follow others:
//   GetDates "LOAD"     an unsent order without a start date starts today;
//   GETADDVALS word     after a pick: the order type's code is the order's
//                       type, a sales program brings its level, discount
//                       and terms, a product list its name, submission
//                       date, notes, P.O. number and request date; after a
//                       start date, empty ship-by and promise dates take it;
//   GETADDDESC word     no description of this edition depends on a date;
//   GOTFOCUS word       "LISTDATE" (Add Customer Request Date): the list's
//                       request date becomes the start date.
#include <string_view>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void headerLoadDates();
bool headerAddValues(std::string_view word);
void headerGotFocus(std::string_view word);

void registerHeaderDates(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
