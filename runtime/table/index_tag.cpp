#include "runtime/table/index_tag.h"

#include "runtime/store/globals.h"

#include <algorithm>

namespace kw::rt {

IndexTag::IndexTag(std::string name, std::string keyExpr, std::string forExpr, bool descending)
    : name_(upperName(name)), keyExpr_(std::move(keyExpr)), forExpr_(std::move(forExpr)), descending_(descending)
{
}

bool IndexTag::less(const TagEntry& a, const TagEntry& b) const noexcept
{
    int c = compareKeys(type_, a.key, b.key);
    if (descending_)
        c = -c;
    if (c != 0)
        return c < 0;
    return a.recno < b.recno;
}

void IndexTag::assign(std::vector<TagEntry> entries)
{
    entries_ = std::move(entries);
    std::sort(entries_.begin(), entries_.end(), [this](const TagEntry& a, const TagEntry& b) { return less(a, b); });
    ++generation_;
}

bool IndexTag::assignSorted(std::vector<TagEntry> entries)
{
    for (size_t i = 1; i < entries.size(); ++i)
        if (!less(entries[i - 1], entries[i]))
            return false;
    entries_ = std::move(entries);
    ++generation_;
    return true;
}

void IndexTag::clear()
{
    entries_.clear();
    ++generation_;
}

size_t IndexTag::lowerBound(std::string_view key, uint32_t recno) const
{
    TagEntry probe{std::string(key), recno};
    return static_cast<size_t>(std::lower_bound(entries_.begin(), entries_.end(), probe,
                                                [this](const TagEntry& a, const TagEntry& b) { return less(a, b); }) -
                               entries_.begin());
}

void IndexTag::insert(std::string key, uint32_t recno)
{
    const size_t at = lowerBound(key, recno);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), TagEntry{std::move(key), recno});
    ++generation_;
}

bool IndexTag::erase(std::string_view key, uint32_t recno)
{
    const size_t at = lowerBound(key, recno);
    if (at >= entries_.size() || entries_[at].recno != recno)
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    ++generation_;
    return true;
}

// First position whose key, in tag direction, is not before the sought key
// (strict: is after it).
size_t IndexTag::partition(std::string_view key, bool prefix, bool strict) const
{
    const int sign = descending_ ? -1 : 1;
    auto it = std::partition_point(entries_.begin(), entries_.end(), [&](const TagEntry& e) {
        const int c = sign * (prefix ? comparePrefix(e.key, key) : compareKeys(type_, e.key, key));
        return strict ? c <= 0 : c < 0;
    });
    return static_cast<size_t>(it - entries_.begin());
}

size_t IndexTag::seek(std::string_view key, bool prefix, bool& found) const
{
    const size_t at = partition(key, prefix, false);
    found = at < entries_.size() &&
            (prefix ? comparePrefix(entries_[at].key, key) : compareKeys(type_, entries_[at].key, key)) == 0;
    return at;
}

void IndexTag::candidateRange(KeyOp op, std::string_view key, size_t& first, size_t& last) const
{
    const bool prefix = type_ == KeyType::Text;
    const size_t lo = partition(key, prefix, false);
    const size_t hi = partition(key, prefix, true);
    const size_t n = entries_.size();
    // In descending tags the smaller keys lie after the equal ones.
    const bool below = op == KeyOp::Lt || op == KeyOp::Le;
    if (op == KeyOp::Eq) {
        first = lo;
        last = hi;
    } else if (below != descending_) {
        first = 0;
        last = hi;
    } else {
        first = lo;
        last = n;
    }
}

} // namespace kw::rt
