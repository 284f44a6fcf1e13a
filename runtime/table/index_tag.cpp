#include "runtime/table/index_tag.h"

#include "runtime/store/globals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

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

TagBuilder::TagBuilder(size_t expected) { shorts_.reserve(expected); }

void TagBuilder::add(std::string_view key, uint32_t recno)
{
    if (!spilled_ && (key.size() > kShortKey || recno < lastRecno_))
        spill();
    lastRecno_ = recno;
    if (spilled_) {
        entries_.push_back(TagEntry{std::string(key), recno});
        return;
    }
    Short& s = shorts_.emplace_back();
    std::memset(s.key, ' ', kShortKey);
    if (!key.empty())
        std::memcpy(s.key, key.data(), key.size());
    s.recno = recno;
    s.len = static_cast<uint8_t>(key.size());
    widest_ = std::max(widest_, key.size());
}

void TagBuilder::spill()
{
    if (spilled_)
        return;
    entries_.reserve(std::max(shorts_.capacity(), shorts_.size() + 1));
    for (const Short& s : shorts_)
        entries_.push_back(TagEntry{std::string(reinterpret_cast<const char*>(s.key), s.len), s.recno});
    shorts_ = {};
    spilled_ = true;
}

namespace {

using Short = TagBuilder::Short;

// Bytes [from, digits) of the keys, then the record number; in descending
// tags the bytes the other way round.
struct ShortLess {
    size_t from;
    size_t digits;
    bool descending;
    bool operator()(const Short& a, const Short& b) const noexcept
    {
        const int c = std::memcmp(a.key + from, b.key + from, digits - from);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.recno < b.recno;
    }
};

// Offsets of the buckets in the order the tag wants them.
template <size_t N>
void bucketStarts(const uint32_t* counts, uint32_t* at, bool descending)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < N; ++i) {
        const size_t b = descending ? N - 1 - i : i;
        at[b] = sum;
        sum += counts[b];
    }
}

// Sorts a[0, n) by bytes [from, digits), stable; the result lands in out
// (of n records; a and out are both used as scratch).
void sortTail(Short* a, Short* out, size_t n, size_t from, size_t digits, bool descending)
{
    if (from >= digits || n < 2) {
        std::copy(a, a + n, out);
        return;
    }
    if (n < 256) {
        std::sort(a, a + n, ShortLess{from, digits, descending});
        std::copy(a, a + n, out);
        return;
    }
    std::array<std::array<uint32_t, 256>, TagBuilder::kShortKey + 1> counts{};
    for (size_t i = 0; i < n; ++i)
        for (size_t d = from; d < digits; ++d)
            ++counts[d][a[i].key[d]];
    Short* src = a;
    Short* dst = out;
    for (size_t d = digits; d-- > from;) {
        const std::array<uint32_t, 256>& c = counts[d];
        if (std::find(c.begin(), c.end(), static_cast<uint32_t>(n)) != c.end())
            continue; // one value: nothing moves
        std::array<uint32_t, 256> at;
        bucketStarts<256>(c.data(), at.data(), descending);
        for (size_t i = 0; i < n; ++i)
            dst[at[src[i].key[d]]++] = src[i];
        std::swap(src, dst);
    }
    if (src != out)
        std::copy(src, src + n, out);
}

} // namespace

// A radix sort over the key bytes: one pass on the first two bytes in which
// keys differ, into buckets small enough to sort in the cache, byte by byte
// from the last (a byte all of a bucket's keys share costs no pass). Text
// keys are padded with blanks, as they compare; other keys compare as
// bytes, a key before a longer one it begins (null before any value): zero
// padding, then the length as one more byte.
bool IndexTag::radixSort(std::vector<TagBuilder::Short>& keys, size_t widest) const
{
    const size_t n = keys.size();
    size_t digits = widest;
    if (type_ != KeyType::Text) {
        if (widest >= TagBuilder::kShortKey)
            return false;
        for (Short& s : keys) {
            std::memset(s.key + s.len, 0, TagBuilder::kShortKey - s.len);
            s.key[widest] = s.len;
        }
        digits = widest + 1;
    }
    if (n < 2)
        return true;
    size_t first = digits;
    const Short& k0 = keys[0];
    for (const Short& s : keys)
        for (size_t d = 0; d < first; ++d)
            if (s.key[d] != k0.key[d]) {
                first = d;
                break;
            }
    if (first == digits)
        return true; // all keys equal: record order
    std::unique_ptr<Short[]> spare(new Short[n]);
    if (first + 1 == digits) {
        sortTail(keys.data(), spare.get(), n, first, digits, descending_);
        std::copy(spare.get(), spare.get() + n, keys.data());
        return true;
    }
    const auto pair = [first](const Short& s) { return size_t{s.key[first]} << 8 | s.key[first + 1]; };
    std::vector<uint32_t> counts(65536, 0);
    for (const Short& s : keys)
        ++counts[pair(s)];
    std::vector<uint32_t> at(65536);
    bucketStarts<65536>(counts.data(), at.data(), descending_);
    const std::vector<uint32_t> starts = at;
    for (const Short& s : keys)
        spare[at[pair(s)]++] = s;
    for (size_t b = 0; b < 65536; ++b)
        if (counts[b] > 0)
            sortTail(spare.get() + starts[b], keys.data() + starts[b], counts[b], first + 2, digits, descending_);
    return true;
}

void IndexTag::assign(TagBuilder&& built)
{
    if (!built.spilled_ && radixSort(built.shorts_, built.widest_)) {
        std::vector<TagEntry> entries(built.shorts_.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const TagBuilder::Short& s = built.shorts_[i];
            entries[i].key.assign(reinterpret_cast<const char*>(s.key), s.len);
            entries[i].recno = s.recno;
        }
        built.shorts_ = {};
        entries_ = std::move(entries);
        ++generation_;
        return;
    }
    built.spill();
    assign(std::move(built.entries_));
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
