#pragma once
// The quick filters of a grid column (F6, F8, F9 in ingrid). A table's
// filter is a chain of conditions, the newest first; F6 puts "the column's
// source equals the value it has in the current record" in front of it, F8
// takes the newest condition off, F9 clears the chain, the screen's own
// condition included.
//
// The value is bound to the condition, never written into its code: a text
// with an apostrophe, a double quote, the word "and" or a macro sign
// filters on that text, and a number on its own value with its decimals.
#include "runtime/value/value.h"

#include <string>

namespace kw::rt {
class WorkArea;
}

namespace kw::classes {

// F6: false for a value of a kind the filters do not take (only texts,
// numbers, dates and logical values are); the filter is then unchanged.
// A count above 0 compares only that many leading characters of a text,
// below 0 that many trailing ones.
bool addQuickFilter(rt::WorkArea& area, const std::string& source, const rt::Value& current, int count = 0);
// F8.
void dropNewestFilter(rt::WorkArea& area);
// F9.
void clearQuickFilters(rt::WorkArea& area);

} // namespace kw::classes
