#pragma once
// Filling the empty keys of a code list's table, continuing from the
// greatest key it holds.
#include <optional>
#include <string>
#include <string_view>

namespace kw::core {

// xxnextid on the selected table: every row whose key field is empty gets
// the next key. The prefix counts only when it is given without an index
// expression (the two-argument call); the greatest key is taken in the order
// of the index expression, else of the key field itself, over every row,
// deleted ones included, so that no key in use is written again. A table
// without that field shows the wait window _0230Q1ER6 and changes nothing.
// A counter that has no next value is an error, and nothing is written.
void xxnextid(std::string_view keyField, const std::optional<std::string>& prefix = std::nullopt,
              const std::optional<std::string>& indexExpression = std::nullopt);

} // namespace kw::core
