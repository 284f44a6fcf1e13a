#pragma once
// A work cursor whose fields are the union of several tables' fields.
#include <string_view>
#include <vector>

namespace kw::comm {

// makxcursor: opens each work area's table in the order given (xxopen) and
// makes an empty cursor of that name with every field name once, described
// as in the first table that has it, in first-seen order. The cursor takes
// the area of a cursor of that name, else the lowest free one, so no source
// table is closed; it is left selected and its work area answered. One to
// ten work areas; a table that cannot be opened is an error.
int makxcursor(std::string_view name, const std::vector<int>& workAreas);

} // namespace kw::comm
