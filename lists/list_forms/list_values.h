#pragma once
// Small readings of values that the list forms share: arguments as the
// forms take them and the cells of a list array as text.
#include "runtime/value/text_trim.h"
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::rt {
class ArrayValue;
}

namespace kw::lists {

// An argument as text ("" unless a text) and as a whole number (0 unless a number).
std::string textOf(const rt::Value& v);
int wholeOf(const rt::Value& v);
// EMPTY(): blank text, zero, an empty date, false.
bool isEmptyValue(const rt::Value& v);
// A value as a list shows it.
std::string valueText(const rt::Value& v);
// A cell of a list array as text; a one-dimensional array has column 1 only;
// "" outside the array.
std::string cellText(const rt::ArrayValue& a, int row, int column);

} // namespace kw::lists
