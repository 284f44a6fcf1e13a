#pragma once
// Ordering a table by a tag that is built from the key-tag dictionaries when
// the table lacks it, and relations by key prefix, which order the target so.
#include <string_view>

namespace kw::core {

// xxsr: relates the parent to the target on <parent prefix>_id, the target
// ordered on <target prefix>_id; a relation already there is kept as it is.
void xxsr(int parentArea, std::string_view parentPrefix, int targetArea, std::string_view targetPrefix);

// setorderto: orders the selected table by the tag, building it from the
// key-tag dictionaries when the table lacks it.
void setorderto(std::string_view tagName);

} // namespace kw::core
