#pragma once
// Recently run SELECT texts and their parsed form. A parse depends on the
// text alone (tables, variables and settings are looked at when the
// statement runs), so a text seen again is not parsed again.
#include "runtime/lang/sql_ast.h"

#include <memory>
#include <string_view>

namespace kw::rt {

// The parsed statement; syntax errors are raised as parseSelect raises them
// (and nothing is kept).
std::shared_ptr<const SqlSelect> cachedSelect(std::string_view statement);

} // namespace kw::rt
