/*
 * Turns the text of a search box into words with alternatives and tests a product's search text
 * against them. setActiveSearch keeps a copy of one search for the whole process, which
 * activeSearchMatches consults until clearActiveSearch drops it. With no search set,
 * activeSearchMatches answers false.
 */
#include "orders/line_search/search_predicate.h"

#include <algorithm>
#include <optional>

namespace kw::orders {

namespace {

// Empty pieces are skipped: ",A,,B" cut at a comma gives A and B.
std::vector<std::string> cut(std::string_view text, char at)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(at, start), text.size());
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<SearchPredicate>& active()
{
    static std::optional<SearchPredicate> search;
    return search;
}

} // namespace

SearchPredicate parseSearch(std::string_view text, char separator)
{
    // Blanks around a separator join the alternatives of one word.
    std::string joined;
    // With a comma as separator, "RED , BLUE BOX" becomes "RED,BLUE BOX", which gives two words:
    // RED or BLUE, and BOX.
    for (const char ch : text) {
        if (ch == ' ' && !joined.empty() && joined.back() == separator)
            continue;
        if (ch == separator)
            while (!joined.empty() && joined.back() == ' ')
                joined.pop_back();
        joined += ch;
    }
    SearchPredicate p;
    for (const std::string& word : cut(joined, ' ')) {
        std::vector<std::string> alternatives = cut(word, separator);
        if (!alternatives.empty())
            p.words.push_back(std::move(alternatives));
    }
    return p;
}

bool matchesSearch(const SearchPredicate& p, std::string_view searchText)
{
    // all_of over no words is true, so without this test an empty search would match every
    // product.
    if (p.empty())
        return false;
    return std::all_of(p.words.begin(), p.words.end(), [&](const std::vector<std::string>& word) {
        return std::any_of(word.begin(), word.end(), [&](const std::string& alternative) {
            return searchText.find(alternative) != std::string_view::npos;
        });
    });
}

void setActiveSearch(const SearchPredicate& p) { active() = p; }
void clearActiveSearch() { active().reset(); }
bool activeSearchMatches(std::string_view searchText) { return active() && matchesSearch(*active(), searchText); }

} // namespace kw::orders
