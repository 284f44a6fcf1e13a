#pragma once
// The sort bars of the reassign and orphan screens: one bar of the popup
// sortcustom for each codes-table row (work area 36) of the screen's code
// type, in table order. The bars carry prompts only; what choosing one does
// is the screen's menu program's.
#include <set>
#include <string>
#include <string_view>

namespace kw::management {

// The prompt of a bar from the row's name: the first character not yet a
// hot key of the popup (same case) gets the hot-key mark "\<" and is noted
// in `used`; a "-" met before it puts "\" in front of the rest (a name "-"
// becomes "\-", a separator line). Trimmed.
std::string sortBarPrompt(std::string_view name, std::set<char>& used);

// The bars for the code type ("#^" reassign, "#o" orphans) added to
// sortcustom, defining the popup when it is missing.
void addSortBars(std::string_view codeType);

} // namespace kw::management
