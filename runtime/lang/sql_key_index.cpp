/*
 * Sorts the values of one expression together with their row numbers, then answers equality
 * lookups by binary search or hash rather than by comparing row after row. Keys come in through
 * add(), finish() sorts them and builds the tables for text lookups, and find() and contains()
 * rely on that order. Texts and numeric keys sit in separate vectors, but an index serves a single
 * kind: a key of another kind marks it as mixed, and lookups check that mark before they search.
 */
#include "runtime/lang/sql_key_index.h"

#include <algorithm>

namespace kw::rt {

namespace {

// Only spaces count, not tabs, and a text of nothing but spaces becomes empty. The result is a
// view into the caller's text and lives no longer than that text.
std::string_view withoutTrailingBlanks(std::string_view t)
{
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

} // namespace

SqlKeyIndex::Kind SqlKeyIndex::kindOf(const Value& v)
{
    if (v.isCharacter())
        return Kind::Text;
    if (v.isNumber())
        return Kind::Number;
    // Dates and date-times share a kind, so either finds the other when both stand for the same
    // instant.
    if (v.isDate() || v.isDateTime())
        return Kind::Moment;
    if (v.isLogical())
        return Kind::Logical;
    return Kind::None;
}

double SqlKeyIndex::numericKey(const Value& v)
{
    if (v.isNumber())
        return v.number();
    if (v.isLogical())
        return v.logical() ? 1.0 : 0.0;
    // Callers have already dealt with texts and values of no kind, so a date or date-time is left
    // here.
    return static_cast<double>(v.dateTimeMs());
}

void SqlKeyIndex::add(const Value& key, uint32_t row)
{
    // Leaving a null out also keeps it from marking the index as mixed.
    if (key.isNull())
        return;
    const Kind k = kindOf(key);
    // The first usable key fixes the kind. A key of another kind is not stored and mixed_ stays
    // set: after the keys 1, 2 and 'A' there are two entries, and find() for 1 answers false.
    if (k == Kind::None || (kind_ != Kind::None && k != kind_)) {
        mixed_ = true;
        return;
    }
    kind_ = k;
    switch (k) {
    case Kind::Text: {
        // With SET ANSI on trailing blanks never decide: the key drops them.
        const std::string_view t = ansi_ ? withoutTrailingBlanks(key.text()) : std::string_view(key.text());
        texts_.push_back({std::string(t), row});
        break;
    }
    case Kind::Number:
    case Kind::Moment:
    case Kind::Logical: values_.push_back({numericKey(key), row}); break;
    case Kind::None: break;
    }
}

void SqlKeyIndex::finish()
{
    std::sort(texts_.begin(), texts_.end(), [](const TextEntry& a, const TextEntry& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.row < b.row;
    });
    std::sort(values_.begin(), values_.end(),
              [](const ValueEntry& a, const ValueEntry& b) { return a.key != b.key ? a.key < b.key : a.row < b.row; });
    textLengths_.clear();
    runs_.clear();
    // Needs the sort above, as equal keys are neighbours only then. runs_ holds views of the
    // strings in texts_, so the entries must not move or change afterwards. Keys A, A, B give A
    // the run [0, 2) and B the run [2, 3).
    for (size_t i = 0; i < texts_.size();) {
        size_t j = i + 1;
        while (j < texts_.size() && texts_[j].key == texts_[i].key)
            ++j;
        runs_.emplace(std::string_view(texts_[i].key), std::make_pair(i, j));
        textLengths_.push_back(texts_[i].key.size());
        i = j;
    }
    std::sort(textLengths_.begin(), textLengths_.end());
    // A length listed twice would make visitTextRuns() look up the same prefix twice and
    // findText() append its rows twice.
    textLengths_.erase(std::unique(textLengths_.begin(), textLengths_.end()), textLengths_.end());
}

std::pair<size_t, size_t> SqlKeyIndex::exactRun(std::string_view k) const
{
    const auto it = runs_.find(k);
    // The empty run (0, 0) stands for no match; visitTextRuns() skips it without calling visit.
    return it == runs_.end() ? std::make_pair(size_t{0}, size_t{0}) : it->second;
}

template <class Visit>
bool SqlKeyIndex::visitTextRuns(std::string_view k, Visit visit) const
{
    const auto run = [&](std::pair<size_t, size_t> r) { return r.first < r.second && visit(r.first, r.second); };
    if (ansi_)
        return run(exactRun(withoutTrailingBlanks(k)));
    // Off: every key that begins with the value, and every shorter key the
    // value begins with.
    const size_t longest = textLengths_.empty() ? 0 : textLengths_.back();
    // Keys that begin with the value are neighbours in sorted order, from the first key not below
    // it. With keys A, AB, ABC, B and the value AB, this run covers AB and ABC, and the loop over
    // shorter lengths adds A.
    if (longest > k.size()) {
        const auto from = std::lower_bound(texts_.begin(), texts_.end(), k, [](const TextEntry& e, std::string_view t) {
            return std::string_view(e.key) < t;
        });
        auto to = from;
        while (to != texts_.end() && std::string_view(to->key).starts_with(k))
            ++to;
        if (run({static_cast<size_t>(from - texts_.begin()), static_cast<size_t>(to - texts_.begin())}))
            return true;
    } else if (longest == k.size() && run(exactRun(k))) {
        return true;
    }
    // Stops before the value's own length, because an equal key was visited above and would be
    // reported twice.
    for (size_t len : textLengths_) {
        if (len >= k.size())
            break;
        if (run(exactRun(k.substr(0, len))))
            return true;
    }
    return false;
}

void SqlKeyIndex::findText(std::string_view k, std::vector<uint32_t>& rows) const
{
    const size_t before = rows.size();
    visitTextRuns(k, [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            rows.push_back(texts_[i].row);
        // Answering false keeps the walk going through the remaining runs.
        return false;
    });
    // Rows of several keys go back into row order.
    const auto from = rows.begin() + static_cast<std::ptrdiff_t>(before);
    // Only the rows appended here are sorted; what the caller already had stays in place. AB in
    // rows 1 and 4 and ABC in row 2 arrive as 1, 4, 2 and leave as 1, 2, 4.
    if (!std::is_sorted(from, rows.end()))
        std::sort(from, rows.end());
}

bool SqlKeyIndex::find(const Value& v, std::vector<uint32_t>& rows) const
{
    if (v.isNull() || empty())
        return true;
    const Kind k = kindOf(v);
    if (mixed_ || k != kind_)
        return false;
    if (k == Kind::Text) {
        findText(v.text(), rows);
        return true;
    }
    const double key = numericKey(v);
    auto it =
        std::lower_bound(values_.begin(), values_.end(), key, [](const ValueEntry& e, double x) { return e.key < x; });
    for (; it != values_.end() && it->key == key; ++it)
        rows.push_back(it->row);
    return true;
}

bool SqlKeyIndex::contains(const Value& v, bool& comparable) const
{
    comparable = true;
    if (v.isNull() || empty())
        return false;
    const Kind k = kindOf(v);
    if (mixed_ || k != kind_) {
        comparable = false;
        return false;
    }
    if (k != Kind::Text) {
        const double key = numericKey(v);
        const auto it = std::lower_bound(values_.begin(), values_.end(), key,
                                         [](const ValueEntry& e, double x) { return e.key < x; });
        return it != values_.end() && it->key == key;
    }
    // One accepted run settles the answer, so the walk stops at the first.
    return visitTextRuns(v.text(), [](size_t, size_t) { return true; });
}

} // namespace kw::rt
