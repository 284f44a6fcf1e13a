/*
 * Keeps up to sixteen parsed SELECT statements per thread, matched by exact text. A hit moves to
 * the front, so the entry dropped from the back is the one unused longest.
 */
#include "runtime/lang/sql_statement_cache.h"

#include "runtime/lang/sql_parser.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kw::rt {

namespace {

constexpr size_t kKept = 16;

struct Entry {
    std::string text;
    std::shared_ptr<const SqlSelect> parsed;
};

} // namespace

std::shared_ptr<const SqlSelect> cachedSelect(std::string_view statement)
{
    // Per thread, newest first: a program runs its few statements in loops.
    thread_local std::vector<Entry> kept;
    const auto it = std::find_if(kept.begin(), kept.end(), [&](const Entry& e) { return e.text == statement; });
    if (it != kept.end()) {
        std::rotate(kept.begin(), it, it + 1);
        return kept.front().parsed;
    }
    // Parsing comes before the eviction, so a syntax error leaves the list unchanged.
    auto parsed = std::make_shared<const SqlSelect>(parseSelect(statement));
    if (kept.size() == kKept)
        kept.pop_back();
    kept.insert(kept.begin(), Entry{std::string(statement), parsed});
    return parsed;
}

} // namespace kw::rt
