#pragma once
// A control's source (ControlSource): the global value or the field whose
// value the control shows and writes back. "m.name" names a global value,
// "alias.field" a field of the table open under that alias; a bare name is
// a field of the selected table when it has one, else a global value, as
// the language resolves names.
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::classes {

// The source's value now; a source naming nothing is variable not found (12).
rt::Value readControlSource(std::string_view source);
// Stores into the source; a global value that does not exist yet becomes a
// private of the running routine, as an assignment would make it.
void writeControlSource(std::string_view source, const rt::Value& v);

// The empty value of the platform (EMPTY()): a blank text, zero, the empty
// date, false, null.
bool isEmptyValue(const rt::Value& v);

// Values equal as `=` compares them under exact comparison (trailing blanks
// do not count); values of kinds that do not compare are not equal.
bool sameValue(const rt::Value& a, const rt::Value& b);

} // namespace kw::classes
