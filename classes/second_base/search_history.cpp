/*
 * Keeps the search texts of each source as one tab-separated string in the settings store. Reading
 * splits that string into a sorted list without duplicates; adding reads the list, puts the new
 * text in its sorted place and writes the whole string back. Both go through the same store object
 * and the same source naming, so what one writes the other finds.
 */
#include "classes/second_base/search_history.h"
#include "runtime/value/text_trim.h"

#include "core/utilities/utilities_text.h"
#include "runtime/store/settings_store.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <memory>

namespace kw::classes::xxbase {

namespace {

struct HistoryStore {
    std::unique_ptr<rt::SettingsStore> store;
};

rt::SettingsStore& store()
{
    HistoryStore& s = rt::Runtime::current().service<HistoryStore>();
    // The settings store is made on first use and then kept in the runtime's service for later
    // calls.
    if (!s.store)
        s.store = std::make_unique<rt::SettingsStore>();
    return *s.store;
}

constexpr const char* kKey = "SOFTWARE\\Kwanta Corporation\\Kwanta\\AutoComplete";

// One value per source; entries apart by tabs, which a search text never
// holds (they are taken out).
std::string sourceName(std::string_view source)
{
    // Reading and adding both name the value here, so a blank source means "general" for both.
    const std::string name = rt::trimmed(source);
    return name.empty() ? std::string("general") : name;
}

} // namespace

std::vector<std::string> searchHistory(std::string_view source)
{
    std::vector<std::string> out;
    const auto saved = store().readString(kKey, sourceName(source));
    if (!saved)
        return out;
    size_t from = 0;
    // The test is <= because a saved string ending in a tab leaves from equal to size(), where
    // substr still gives an empty entry. For "a\tb" the first pass takes "a" and sets from to 2;
    // the second finds no tab, takes "b" and stops.
    while (from <= saved->size()) {
        const size_t tab = saved->find('\t', from);
        const std::string entry = saved->substr(from, tab == std::string::npos ? std::string::npos : tab - from);
        if (!entry.empty())
            out.push_back(entry);
        if (tab == std::string::npos)
            break;
        from = tab + 1;
    }
    // unique only removes neighbours, so the sort must come first; addToSearchHistory also relies
    // on this order for its binary search. Comparison is by byte, so "Zebra" comes before "apple".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void addToSearchHistory(std::string_view source, std::string_view entry)
{
    std::string text = rt::trimmed(entry);
    // A tab inside the text would split it into two entries on the next read, so "a\tb" is kept as
    // "ab".
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    if (text.empty())
        return;
    std::vector<std::string> entries = searchHistory(source);
    // A text already in the list leaves the settings untouched.
    if (std::binary_search(entries.begin(), entries.end(), text))
        return;
    entries.insert(std::lower_bound(entries.begin(), entries.end(), text), text);
    std::string joined;
    for (const std::string& e : entries) {
        if (!joined.empty())
            joined += '\t';
        joined += e;
    }
    rt::SettingsStore& s = store();
    s.openOrCreateKey(kKey);
    s.setString(kKey, sourceName(source), joined);
    s.sync();
}

} // namespace kw::classes::xxbase
