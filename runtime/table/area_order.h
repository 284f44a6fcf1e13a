#pragma once
// The order of a work area: its index tags - those of the structural index
// file, kept in step with every write and written when the area closes, and
// standalone indexes (INDEX ON ... TO), erased when they are closed - the
// controlling tag, and SEEK on it. Keys are computed against the area's
// current row with the area's evaluator. The area walks its rows through
// the positions of the order in force (record order without a controlling
// tag).
#include "runtime/expr/evaluator.h"
#include "runtime/table/index_tag.h"
#include "runtime/table/table_file.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class WorkArea;

class AreaOrder {
public:
    AreaOrder(WorkArea& area, TableFile& table) : area_(area), table_(table) {}
    AreaOrder(const AreaOrder&) = delete;
    AreaOrder& operator=(const AreaOrder&) = delete;

    // --- the structural index file (none for tables in memory)
    void load(const std::string& cdxPath);
    void writeIndexFileIfNeeded();
    void closeStandaloneIndexes();
    const std::string& indexPath() const noexcept { return cdxPath_; }

    // --- tags (see WorkArea)
    void indexOn(std::string_view keyExpr, std::string_view tagName, bool descending, std::string_view forExpr);
    void indexToFile(std::string_view keyExpr, const std::string& fileName, bool descending, std::string_view forExpr);
    void deleteTag(std::string_view tagName);
    void deleteAllTags();
    int tagCount() const noexcept { return static_cast<int>(tags_.size()); }
    std::string tagName(int position) const;
    const IndexTag* findTag(std::string_view tagName) const;
    bool hasStructuralIndex() const;
    void setOrder(std::string_view tagName);
    std::string order() const;
    const IndexTag* controllingTag() const;
    bool ordered() const noexcept { return current_ >= 0; }

    // --- keeping the tags in step with the rows
    // The keys of the current row in every tag (none where a FOR condition
    // leaves it out), taken before a write and handed to updateKeys after.
    std::vector<std::optional<std::string>> keysOfCurrent();
    void updateKeys(const std::vector<std::optional<std::string>>& before, uint32_t recno);
    // The current row, just appended, in every tag.
    void insertCurrent(uint32_t recno);
    // Rows appended behind the area's back.
    void indexRows(uint32_t from, uint32_t to);
    void clearAll();   // ZAP
    void rebuildAll(); // PACK

    // --- positions in the order in force
    size_t size() const
    {
        return current_ < 0 ? table_.recordCount() : tags_[static_cast<size_t>(current_)].data->size();
    }
    uint32_t recordAt(size_t pos) const
    {
        return current_ < 0 ? static_cast<uint32_t>(pos + 1) : tags_[static_cast<size_t>(current_)].data->at(pos).recno;
    }
    // The position of the current row; onEntry false when the row is not in
    // the order (the end of the file, a row a FOR condition leaves out): the
    // position it would stand at.
    size_t currentPos(bool& onEntry);
    // The area has moved to the row at pos of the order: the row must carry
    // the entry's key. The walks step from the position a move landed on,
    // never from a key read again, so that a tag that disagrees with its
    // rows (a damaged or stale index file, a key that reads a variable) can
    // neither make a walk loop nor end it early; the disagreement itself is
    // error 114 for that tag, which is rebuilt from the rows first. In a
    // shared table that others wrote to, the tags are caught up instead and
    // the walk goes on. Returns the position to go on from.
    size_t landOn(size_t pos);
    // The same check for a row a scan visits in a tag's order.
    void checkRow(const IndexTag* tag);

    // --- SEEK, and the rows the scopes read
    bool seek(const Value& key, std::string_view tagName, bool soft);
    std::vector<uint32_t> orderedRecords(bool fromCurrent);
    std::optional<std::vector<uint32_t>> tagCandidates(std::string_view keyExpr, KeyOp op, const Value& v,
                                                       const IndexTag** served);

private:
    struct Tag {
        std::unique_ptr<IndexTag> data;
        CompiledExpr key;
        CompiledExpr forCond;
        // The key is one field of the table, read without the evaluator: its
        // index, -1 when the key is any other expression, -2 before it is known.
        int plainField = -2;
        // Built here from the rows, on a one-field key without a FOR
        // condition: its entries carry their rows' keys by construction.
        bool builtHere = false;
        bool standalone = false;
        std::string path; // standalone file
    };

    Tag& tagByName(std::string_view name);
    // The current row carries the key of the entry (or, without one, is
    // where its key puts it).
    bool agrees(Tag& t, const TagEntry* entry);
    // A tag disagrees with the current row: caught up when others wrote
    // (true), else rebuilt and reported.
    bool caughtUp();
    [[noreturn]] void disagreement(Tag& t);
    void compileTag(Tag& t);
    std::optional<std::string> keyOf(Tag& t);
    std::string keyOfValue(Tag& t, const Value& v);
    // The current row's key (if any) into a tag being built (compiled).
    void addKey(Tag& t, TagBuilder& built, uint32_t recno);
    void buildTag(Tag& t);
    Tag makeTag(std::string_view keyExpr, std::string_view name, bool descending, std::string_view forExpr);
    // The controlling tag again after the list changed: the one named, if still there.
    void reselect(const std::string& name);

    WorkArea& area_;
    TableFile& table_;
    std::vector<Tag> tags_;
    int current_ = -1; // index into tags_, -1 record order
    std::string cdxPath_;
    bool cdxExisted_ = false;
    bool indexDirty_ = false;
    TableSignature indexSignature_;
    struct PosCache {
        uint64_t gen = ~uint64_t{0};
        uint32_t recno = 0;
        size_t pos = 0;
        bool onEntry = false;
    } posCache_;
};

} // namespace kw::rt
