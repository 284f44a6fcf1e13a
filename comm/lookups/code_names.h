#pragma once
// Another column of a code's row in a built list: its description.
#include "runtime/value/value.h"

#include <string_view>

namespace kw::comm {

// findcodnam: the element in `column` of the row of the array list `id`
// that holds the code the expression gives ("m.o_id"), found by findxxline
// with the absent row 0; "" when the code is not in the list. The selected
// work area stays as it was. A cursor list is an error: it has no array.
rt::Value findcodnam(std::string_view id, std::string_view codeExpression, int column = 4);

} // namespace kw::comm
