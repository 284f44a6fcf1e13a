#pragma once
// WorkArea: one table open in a numbered work area, with its alias, record
// pointer and filter; its index tags, controlling order and SEEK are its
// AreaOrder's (area_order.h), its relations its AreaRelations'
// (area_relations.h).
//
// Every move of the record pointer honours the hidden deleted rows
// (settings().deleted) and the filter, and repositions the children of the
// area's relations. Every write goes through here so that the tags stay in
// step with the rows.
#include "runtime/expr/evaluator.h"
#include "runtime/table/area_context.h"
#include "runtime/table/area_order.h"
#include "runtime/table/area_relations.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/index_tag.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/table_file.h"
#include "runtime/value/error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kw::rt {

class WorkAreas;

// What LOCATE leaves behind for CONTINUE.
struct LocateMemory {
    bool active = false;
    BoundExpr forCondition;
    BoundExpr whileCondition;
};

class WorkArea {
public:
    WorkArea(WorkAreas& owner, int number, std::unique_ptr<TableFile> table, std::string alias);
    ~WorkArea();
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    int number() const noexcept { return number_; }
    const std::string& alias() const noexcept { return alias_; }
    TableFile& table() noexcept { return *table_; }
    const TableFile& table() const noexcept { return *table_; }
    WorkAreas& owner() const noexcept { return owner_; }

    // --- record pointer
    uint32_t reccount() const noexcept { return table_->recordCount(); } // deleted rows included
    uint32_t recno() const noexcept { return recno_; }                   // reccount() + 1 at the end of the file
    bool eof() const noexcept { return eof_; }
    bool bof() const noexcept { return bof_; }
    bool found() const noexcept { return found_; }
    void setFound(bool on) noexcept { found_ = on; }
    LocateMemory& locateMemory() noexcept { return locate_; }
    void goTop();
    void goBottom();
    void go(uint32_t n); // any row, hidden or not; 5 when out of range
    void skip(int64_t n = 1);
    void goEof();
    // The row passes the deleted switch and the filter.
    bool visible();
    // Puts the pointer on row r (any row, 5 when out of range) and reads it,
    // without moving the children of the relations: for a scan that tests
    // rows on their bytes. The record's bytes, valid until the next move.
    const uint8_t* peekRow(uint32_t r)
    {
        if (r < 1 || r > table_->recordCount()) [[unlikely]]
            load(r); // 5
        recno_ = r;
        eof_ = bof_ = false;
        table_->go(r);
        loaded_ = true;
        return table_->recordBuffer();
    }
    // Reads the current row from the table when a move has not yet done so
    // (moves read rows only when something looks at them).
    void ensureLoaded() const
    {
        if (!loaded_ && !eof_) {
            table_->go(recno_);
            loaded_ = true;
        }
    }

    // --- fields of the current row (blank values at the end of the file)
    int fieldIndex(std::string_view name) const; // 47 when the table has no such field
    Value value(int index) const;
    Value value(std::string_view name) const { return value(fieldIndex(name)); }
    // A text lends the row's bytes (TableFile::fieldView).
    Value view(int index) const;
    bool deleted() const;

    // --- locks of a shared table (RLOCK, FLOCK, UNLOCK). A table opened
    // exclusively, or held in memory, needs none: they always succeed. A
    // lock another program holds (or another open of the file in this one)
    // is tried again as SET REPROCESS says. A row this area locks is read
    // again from the disk. One row at a time: locking a row releases the
    // area's lock of another.
    bool lockRecord(uint32_t n);
    bool lockTable();
    void unlockRecord(uint32_t n);
    void unlock();
    bool recordLocked(uint32_t n) const { return table_->holdsRecordLock(n); }
    bool tableLocked() const { return !table_->shared() || table_->holdsTableLock(); }

    // The lock a write of a shared table needs, for as long as it lives, when
    // the area does not hold it already: the current row's (read again from
    // the disk once locked), or with wholeTable the table's. Another
    // program's lock in the way: 109 for a row, 108 for the table.
    class WriteLock {
    public:
        explicit WriteLock(WorkArea& area, bool wholeTable = false);
        ~WriteLock();
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;

    private:
        WorkArea& area_;
        uint32_t record_ = 0;
        bool table_ = false;
    };

    // --- writes (each takes the lock it needs of a shared table, and writes
    // the row there at once)
    void replace(int index, const Value& v);
    void replace(std::string_view name, const Value& v) { replace(fieldIndex(name), v); }
    void replace(const std::vector<std::pair<int, Value>>& values);
    uint32_t appendBlank();
    void setDeleted(bool on);
    void pack();
    void zap();
    void flush();
    AppendResult appendFrom(const std::string& srcPath, const AppendOptions& options = {});
    AppendResult appendFrom(TableFile& src, const AppendOptions& options = {});
    // Rows appended to the table behind the area's back (from a copy): index them.
    void indexAppendedSince(uint32_t oldCount);

    // --- expressions against this area (its fields are the bare names)
    Evaluator& evaluator();
    CompiledExpr compile(std::string_view text);
    Value evaluate(const CompiledExpr& e);
    bool condition(const CompiledExpr& e);

    // A scan visiting the rows of a tag in its order: the current row must
    // be where its key puts it (114 when not; see AreaOrder::checkRow).
    void checkTagRow(const IndexTag* tag);

    // --- index tags
    // INDEX ON key TAG name [FOR cond] [DESCENDING]: replaces a tag of that
    // name and becomes the controlling order.
    void indexOn(std::string_view keyExpr, std::string_view tagName, bool descending = false,
                 std::string_view forExpr = {});
    // INDEX ON key TO file: a standalone index erased when it is closed.
    void indexToFile(std::string_view keyExpr, const std::string& fileName, bool descending = false,
                     std::string_view forExpr = {});
    void deleteTag(std::string_view tagName); // 1683 when there is none
    void deleteAllTags();
    void closeStandaloneIndexes();
    int tagCount() const noexcept { return order_.tagCount(); }
    std::string tagName(int position) const; // 1-based; "" past the end
    const IndexTag* findTag(std::string_view tagName) const;
    bool hasStructuralIndex() const;
    const std::string& indexPath() const noexcept { return order_.indexPath(); }
    // SET ORDER TO TAG name: "" clears it; 1683 when there is no such tag.
    void setOrder(std::string_view tagName);
    std::string order() const;
    const IndexTag* controllingTag() const;

    // SEEK on the controlling tag or the one named: text by prefix unless
    // SET EXACT is on; soft leaves the row at the next key when none matches.
    bool seek(const Value& key, std::string_view tagName = {}, bool soft = false);

    // --- filter
    void setFilter(const BoundExpr& condition);
    void clearFilter();
    // Puts a condition in front of the filter in force / takes it off again.
    void pushFilter(const BoundExpr& condition);
    void popFilter();
    int filterDepth() const noexcept { return static_cast<int>(filters_.size()); }
    BoundExpr filter() const;
    std::string filterText() const { return filter().text(); }

    // --- relations from this area
    // SET RELATION TO key INTO child [ADDITIVE]; with childTag the child is
    // first ordered on that tag (1683 when it has none of that name).
    void setRelation(std::string_view keyExpr, int childArea, bool additive = true, std::string_view childTag = {});
    void clearRelations();
    void removeRelationsInto(int childArea);
    int relationCount() const noexcept { return relations_.count(); }
    std::string relationExpression(int position) const; // 1-based; "" past the end
    std::string relationTarget(int position) const;
    bool relatesInto(int childArea) const;
    // Moves the children to the rows the current row relates to.
    void refreshRelations();

    // The record numbers in the order in force, from the first row (or from
    // the current row when `fromCurrent`) to the end, hidden rows included.
    std::vector<uint32_t> orderedRecords(bool fromCurrent);
    // With no tag in control the order is 1 to n: n, after what
    // orderedRecords does first (pending writes, rows others appended).
    // Null under a tag.
    std::optional<uint32_t> recordOrderCount();

    // The rows a tag can offer for `key op value` (a superset); empty when no
    // tag without FOR condition has that key expression.
    std::optional<std::vector<uint32_t>> tagCandidates(std::string_view keyExpr, KeyOp op, const Value& v,
                                                       const IndexTag** served = nullptr);

    // Closes the table; writes the index file. Called by the work areas.
    void close();

private:
    friend class AreaOrder;
    friend class AreaRelations;

    // Loads row r without touching the relations; the pointer is on it.
    void load(uint32_t r);
    // A shared table that others wrote to: read as it is now, tags rebuilt.
    void catchUp();
    // The structural index file, when it is due.
    void writeIndex();
    void moved();
    // A child of a relation: to the row the parent's key leads to.
    void relateChild(const Value& key);
    // Walks from a position of the order in a direction to the first
    // visible row; false when there is none.
    bool findVisible(size_t pos, int dir, size_t& out);
    bool visibleAt(size_t pos);
    // Loads the row of an entry and answers whether it is visible, the
    // relations followed first when the filter may read the children.
    bool visibleRow(uint32_t r);

    WorkAreas& owner_;
    int number_;
    std::unique_ptr<TableFile> table_;
    std::string alias_;
    AreaContext ctx_;
    std::unique_ptr<Evaluator> ev_;
    uint64_t evLanguage_ = 0;

    uint32_t recno_ = 1;
    bool eof_ = true;
    bool bof_ = true;
    bool found_ = false;
    mutable bool loaded_ = false;

    std::vector<BoundExpr> filters_; // newest first
    std::vector<CompiledExpr> filterCode_;
    bool closed_ = false;
    LocateMemory locate_;
    AreaOrder order_{*this, *table_};
    AreaRelations relations_{*this};
};

} // namespace kw::rt
