#pragma once
// Macro substitution: `&name` (and `&name.`, whose period only ends the name)
// is replaced by the text held in the global value `name` before the text is
// parsed. Substitution happens outside text literals only, so a stored
// literal holding "&" is never rewritten by whatever a value holds.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

struct MacroRef {
    size_t begin = 0; // position of '&'
    size_t end = 0;   // one past the name (and its closing period)
    std::string name; // upper case
};

// The macro references of a text, in order.
std::vector<MacroRef> findMacros(std::string_view text);

// The text with each reference replaced by valueOf(name).
std::string substituteMacros(std::string_view text, const std::vector<MacroRef>& refs,
                             const std::function<std::string(const std::string&)>& valueOf);

} // namespace kw::rt
