#pragma once
// xxDtrQel, the QEL program behind the discounts form: the discount code
// and percent of the current working line.
//   FormInit(form)        the line's code and percent become m.dtl_dcode and
//                         m.dtl_dpcnt, and the form's orig_dcode/orig_dpcnt;
//   (form, code)          whether the control of that code may be used: only
//                         Cancel on an order that can no longer be edited;
//   DTLGETADDVALS word    "DTLDISCS": the picked discount's percent;
//   FormSave(code, form)  SAVE writes both onto the line and closes the
//                         form; REFRESH and CANCEL go back to the values the
//                         form opened with.
#include "runtime/value/value.h"

#include <string_view>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void discountFormInit(const rt::Value& form);
bool discountEnabled(std::string_view code);
bool discountAddValues(std::string_view word);
void discountFormSave(std::string_view code, const rt::Value& form);

void registerDiscountProgram(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
