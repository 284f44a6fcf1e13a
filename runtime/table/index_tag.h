#pragma once
// One index tag: its definition (name, key expression, FOR condition,
// direction) and its entries kept sorted by key, then by record number.
// The tag is data only; the work area evaluates the expressions and keeps
// the entries up to date as rows change.
#include "runtime/table/index_key.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

struct TagEntry {
    std::string key;
    uint32_t recno = 0;
};

// The comparisons a condition can put between a tag's key and a value.
enum class KeyOp { Eq, Lt, Le, Gt, Ge };

// The entries of a tag being built, gathered in record order for
// IndexTag::assign. Keys of up to eleven bytes (C fields up to 11, numbers,
// dates, logicals) go into 16-byte records that a radix sort orders by
// their bytes (stable, so equal keys keep the record order); a longer key,
// or records out of order, turn the lot into entries sorted by comparison.
class TagBuilder {
public:
    explicit TagBuilder(size_t expected = 0);
    void add(std::string_view key, uint32_t recno);
    size_t size() const noexcept { return spilled_ ? entries_.size() : shorts_.size(); }

    static constexpr size_t kShortKey = 11;
    struct Short {
        unsigned char key[kShortKey]; // padded with blanks
        uint8_t len;
        uint32_t recno;
    };

private:
    friend class IndexTag;
    void spill();

    std::vector<Short> shorts_;
    std::vector<TagEntry> entries_;
    bool spilled_ = false;
    uint32_t lastRecno_ = 0;
    size_t widest_ = 0;
};

class IndexTag {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    IndexTag(std::string name, std::string keyExpr, std::string forExpr, bool descending);

    const std::string& name() const noexcept { return name_; } // upper case
    const std::string& keyExpression() const noexcept { return keyExpr_; }
    const std::string& forExpression() const noexcept { return forExpr_; }
    bool descending() const noexcept { return descending_; }
    KeyType keyType() const noexcept { return type_; }
    void setKeyType(KeyType t) noexcept { type_ = t; }

    size_t size() const noexcept { return entries_.size(); }
    const TagEntry& at(size_t i) const { return entries_.at(i); }
    const std::vector<TagEntry>& entries() const noexcept { return entries_; }
    // Goes up with every change of the entries.
    uint64_t generation() const noexcept { return generation_; }

    // Replaces every entry; sorts them.
    void assign(std::vector<TagEntry> entries);
    void assign(TagBuilder&& built);
    // Entries already sorted (read back from an index file); false when they
    // are not in order.
    bool assignSorted(std::vector<TagEntry> entries);
    void clear();
    void insert(std::string key, uint32_t recno);
    bool erase(std::string_view key, uint32_t recno);

    // Position of the entry of that key and record, or where it would go.
    size_t lowerBound(std::string_view key, uint32_t recno) const;

    // The first entry in tag order whose key equals the sought key (with
    // `prefix`, whose key begins with it); `found` says whether it does.
    // When not found the position is that of the next key (size() at the end).
    size_t seek(std::string_view key, bool prefix, bool& found) const;

    // A range [first, last) of positions that holds every entry whose key can
    // stand in that relation to the value (text compared by prefix, so the
    // range may hold more than the condition keeps).
    void candidateRange(KeyOp op, std::string_view key, size_t& first, size_t& last) const;

    // Sorted by key then record number in the tag's direction?
    bool less(const TagEntry& a, const TagEntry& b) const noexcept;

private:
    // Sorts entries as fixed-width records when their keys allow it.
    bool sortFixedWidth(std::vector<TagEntry>& entries) const;
    // Orders short records by key bytes, in the tag's direction; false when
    // a key does not fit the record form of the tag's type.
    bool radixSort(std::vector<TagBuilder::Short>& keys, size_t widest) const;
    size_t partition(std::string_view key, bool prefix, bool strict) const;

    std::string name_;
    std::string keyExpr_;
    std::string forExpr_;
    bool descending_ = false;
    KeyType type_ = KeyType::Unset;
    std::vector<TagEntry> entries_;
    uint64_t generation_ = 0;
};

} // namespace kw::rt
