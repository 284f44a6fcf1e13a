#pragma once
// Looking a code up in a built list or in any global array. A code is
// matched against the code column only - never against any column, so a
// typed text that equals another row's description is not taken for a code.
#include "runtime/value/value.h"

#include <string_view>

namespace kw::comm {

// findxxline: makes the definition current and moves its list pointer to
// the row of the code held by the expression `codeExpression` ("m.o_id").
// An empty list leaves the pointer 0. An array list is searched in the code
// column - the one given, else column 3 (the record key) when the list has
// three columns or more, else column 1 - and the pointer becomes the first
// matching row, or `absentRow` when none matches. A cursor list is searched
// in f3 (or f<codeColumn>): found, the pointer is that record's number and
// the cursor stands on it; not found, the pointer stays 0. Texts match
// exactly (trailing blanks aside). The redisplay modes (0, 1, 2) redraw
// fields of older screen sets only; on the forms they change nothing.
void findxxline(std::string_view id, std::string_view codeExpression, int redisplay = 0, int absentRow = 1,
                int codeColumn = 0);

// findcodnm2: the element in `column` of the first row of the named global
// array whose code column (column 1 unless given) holds the code; "" when
// no row does.
rt::Value findcodnm2(std::string_view arrayName, const rt::Value& code, int column, int codeColumn = 1);

// Do two values name the same code? Texts exactly, trailing blanks aside;
// numbers by value; values of other kinds when they are the same.
bool sameCode(const rt::Value& a, const rt::Value& b);

} // namespace kw::comm
