#pragma once
// The tagger's older calling form: one parameter text holding the argument
// list written out, "\"CUSTOMERS\", \"xxclients\", \"\", m.lcinit, lcdeopen,
// ..., ven.v_id, .T., 0". It is read, never run: each item must be a text
// in quotes ("", '' or []), .T. or .F., a number, an empty item, or the name
// of a value of the caller (a global value, or alias.field of an open
// table). Anything else - a call, an operator, a macro - is refused with a
// syntax error naming the item, so nothing in the text can run code.
#include "runtime/value/value.h"

#include <string_view>
#include <vector>

namespace kw::lists {

// True for a call that passes the parameter text: one text holding a comma
// or beginning with a quote.
bool isTaggerParameterText(const std::vector<rt::Value>& args);

std::vector<rt::Value> readTaggerParameterText(std::string_view text);

} // namespace kw::lists
