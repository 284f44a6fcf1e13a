#pragma once
// What the search boxes offer as completions: the texts searched before,
// kept per source name ("general" unless a host names another, as the
// size-run toolbar's "SizeRun") in the user's settings, from one run to the
// next, in alphabetical order.
#include <string>
#include <string_view>
#include <vector>

namespace kw::classes::xxbase {

// The source's entries, alphabetical, each once.
std::vector<std::string> searchHistory(std::string_view source);
// Adds an entry (trimmed; an empty one is not kept).
void addToSearchHistory(std::string_view source, std::string_view entry);

} // namespace kw::classes::xxbase
