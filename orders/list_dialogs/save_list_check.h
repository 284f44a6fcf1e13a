#pragma once
// What Save does with the name typed in the save dialog. Only the saved
// lists' names count as taken: a description or a date that happens to read
// like the typed name is no list of that name.
#include <string>
#include <string_view>
#include <vector>

namespace kw::orders {

enum class SaveListStep { AskForName, AskOverwrite, Save };

// typed: the box's text (trimmed, upper case); current: the caller's list
// name; names: column 2 of the saved lists.
SaveListStep saveListStep(std::string_view typed, std::string_view current, const std::vector<std::string>& names);

} // namespace kw::orders
