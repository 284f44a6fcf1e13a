#pragma once
// Comparisons as the language makes them.
#include "runtime/value/value.h"

namespace kw::rt {

enum class TextMatch {
    Prefix,    // `=` with exact comparison off: the left text begins with the whole right one
    Padded,    // `=` with exact comparison on: equal once trailing blanks are ignored
    Identical, // `==`: the same bytes, trailing blanks included
    Shorter,   // `=` in a query with SET ANSI off: equal as far as the shorter text goes
};

// Ordering of two values of compatible kinds: negative, zero or positive.
// Text compares by bytes, the shorter padded with blanks; numbers of any of
// the three numeric kinds compare by value; dates and date-times by instant;
// false orders before true. Incompatible kinds throw data type mismatch (9).
int compareValues(const Value& a, const Value& b);

// Equality as `=` (under the given text match) or `==`. Null on either side
// is not equal to anything; the caller decides what a null comparison yields.
bool equalValues(const Value& a, const Value& b, TextMatch match);

} // namespace kw::rt
