#pragma once
// The search box's words as a predicate kept as data: every word must be
// found in the product's search text, a word being one or more alternatives
// cut at the separator, any of which will do. Nothing typed is ever turned
// into condition text, so brackets, quotes and operators are plain words.
#include <string>
#include <string_view>
#include <vector>

namespace kw::orders {

struct SearchPredicate {
    std::vector<std::vector<std::string>> words; // AND of ORs of "contains"
    bool empty() const { return words.empty(); }
};

// Blanks next to the separator are dropped, the text is cut at blanks into
// words and each word at the separator into alternatives; empty words and
// alternatives are skipped. A text of separators and blanks only gives an
// empty predicate, which matches nothing.
SearchPredicate parseSearch(std::string_view text, char separator = ',');
// Case-sensitive: the search text holds its words in upper case.
bool matchesSearch(const SearchPredicate& p, std::string_view searchText);

// The search of the box while its list is built; sherlock_has answers by it.
void setActiveSearch(const SearchPredicate& p);
void clearActiveSearch();
bool activeSearchMatches(std::string_view searchText);

// The condition the search list's definition reads through gcsherlock: a
// fixed call, never the typed words.
inline constexpr const char* kSearchCondition = "sherlock_has(sherlock)";

} // namespace kw::orders
