#include "runtime/table/index_tag.h"

#include "runtime/store/globals.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

namespace {

// A key as a record of fixed width: its first sixteen bytes as two numbers
// that compare as the bytes do, the rest left in a flat buffer.
struct FixedKey {
    uint64_t hi;
    uint64_t lo;
    uint32_t recno;
    uint32_t index;
};

uint64_t bigEndian(const unsigned char* p) noexcept
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

} // namespace

// Text keys compare as if padded with blanks, other keys of one type all
// have one width: so every key padded to the widest one orders by its bytes
// alone, and the sort compares numbers and fixed-width bytes, not strings.
bool IndexTag::sortFixedWidth(std::vector<TagEntry>& entries) const
{
    const size_t n = entries.size();
    if (n < 2)
        return true;
    size_t width = 0;
    for (const TagEntry& e : entries)
        width = std::max(width, e.key.size());
    const bool text = type_ == KeyType::Text;
    if (!text)
        for (const TagEntry& e : entries)
            if (e.key.size() != width)
                return false;
    const size_t stride = std::max<size_t>(width, 16);
    std::vector<unsigned char> bytes(n * stride, text ? ' ' : 0);
    std::vector<FixedKey> keys(n);
    for (size_t i = 0; i < n; ++i) {
        unsigned char* p = bytes.data() + i * stride;
        std::memcpy(p, entries[i].key.data(), entries[i].key.size());
        keys[i] = {bigEndian(p), bigEndian(p + 8), entries[i].recno, static_cast<uint32_t>(i)};
    }
    const size_t rest = width > 16 ? width - 16 : 0;
    const auto keyLess = [&](const FixedKey& a, const FixedKey& b) {
        if (a.hi != b.hi)
            return a.hi < b.hi;
        if (a.lo != b.lo)
            return a.lo < b.lo;
        if (rest == 0)
            return false;
        return std::memcmp(bytes.data() + size_t{a.index} * stride + 16, bytes.data() + size_t{b.index} * stride + 16,
                           rest) < 0;
    };
    if (descending_)
        std::sort(keys.begin(), keys.end(), [&](const FixedKey& a, const FixedKey& b) {
            if (keyLess(b, a))
                return true;
            return !keyLess(a, b) && a.recno < b.recno;
        });
    else
        std::sort(keys.begin(), keys.end(), [&](const FixedKey& a, const FixedKey& b) {
            if (keyLess(a, b))
                return true;
            return !keyLess(b, a) && a.recno < b.recno;
        });
    std::vector<TagEntry> sorted;
    sorted.reserve(n);
    for (const FixedKey& k : keys)
        sorted.push_back(std::move(entries[k.index]));
    entries = std::move(sorted);
    return true;
}

void IndexTag::assign(std::vector<TagEntry> entries)
{
    if (!sortFixedWidth(entries))
        std::sort(entries.begin(), entries.end(), [this](const TagEntry& a, const TagEntry& b) { return less(a, b); });
    entries_ = std::move(entries);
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
