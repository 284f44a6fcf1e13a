#pragma once
// Reading a condition's text for the plan: its conjuncts, the tables it
// reads, and the `key = value` form that an index tag can serve.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kw::rt {

// The parts of a condition joined by AND at its top level; the whole text
// when an OR stands beside them.
std::vector<std::string> sqlConjuncts(const std::string& text);

// The highest table number a text reads, -1 when none: `alias.name` by the
// alias (aliasSource), a bare name by the first table with such a field
// (fieldSource); names of functions and `m.` values read no table.
int sqlLastSource(const std::string& text, const std::function<int(const std::string&)>& aliasSource,
                  const std::function<int(const std::string&)>& fieldSource);

// The two sides of a condition that is one `=` or `==` and nothing else at
// its top level (no AND, OR, NOT or other comparison); `padded` tells `==`.
std::optional<std::pair<std::string, std::string>> sqlEqualitySides(const std::string& text, bool* padded = nullptr);

// A normalized expression without "ALIAS." and "ALIAS->" qualifiers.
std::string sqlStripAlias(const std::string& norm, const std::string& alias);

} // namespace kw::rt
