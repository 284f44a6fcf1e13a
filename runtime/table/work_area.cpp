/*
 * Moves one record pointer through a table, in record order or in a tag's order, and keeps the
 * index entries in step with the rows it writes. goTop(), goBottom() and skip() commit pending
 * writes, walk the order's positions until a row passes the deleted switch and the filters, then
 * reposition the children of the relations. A move as a rule only sets recno_ and clears loaded_;
 * the bytes are read when something looks at them. Changes to a row take its keys first and pass
 * them to the order afterwards, under a lock when the table is shared.
 */
#include "runtime/table/work_area.h"

#include "runtime/expr/settings.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/lock_retry.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/compare.h"

namespace kw::rt {

// order_ and relations_ are built by their initialisers in the class; order_ refers to *table_, so
// table_ must stay declared before it.
WorkArea::WorkArea(WorkAreas& owner, int number, std::unique_ptr<TableFile> table, std::string alias)
    : owner_(owner), number_(number), table_(std::move(table)), alias_(upperName(alias)), ctx_(owner, number)
{
    // The tags have to be loaded before goTop(), which walks the order. A table in memory gets no
    // structural index from disk.
    if (!table_->inMemory())
        order_.load(structuralIndexPath(table_->path()));
    goTop();
}

WorkArea::~WorkArea()
{
    // An exception must not leave a destructor, so errors of the last commit or index write are
    // lost here; only a direct call of close() reports them.
    try {
        close();
    } catch (...) {
    }
}

void WorkArea::close()
{
    if (closed_)
        return;
    // Set before the work starts, so that after a close() that threw the destructor does not try
    // it again.
    closed_ = true;
    try {
        table_->commit();
        writeIndex();
    } catch (...) {
        // A structural index that could not be written is found stale on
        // the next open and rebuilt; the table itself must still be closed.
        order_.closeStandaloneIndexes();
        table_->close();
        throw;
    }
    order_.closeStandaloneIndexes();
    table_->close();
}

// ---------------------------------------------------------------- language

Evaluator& WorkArea::evaluator()
{
    // A new language stamp replaces the evaluator, so a reference returned earlier must not be
    // kept across such a change.
    if (!ev_ || evLanguage_ != owner_.languageStamp()) {
        ev_ = std::make_unique<Evaluator>(owner_.globals(), &ctx_);
        ev_->addFunctions(&boundValueFunctions());
        ev_->setProcedures(owner_.procedures());
        evLanguage_ = owner_.languageStamp();
    }
    return *ev_;
}

CompiledExpr WorkArea::compile(std::string_view text) { return evaluator().compile(text); }
Value WorkArea::evaluate(const CompiledExpr& e) { return evaluator().evaluate(e); }
bool WorkArea::condition(const CompiledExpr& e) { return evaluator().condition(e); }

// ---------------------------------------------------------------- fields

int WorkArea::fieldIndex(std::string_view name) const
{
    const int i = table_->fieldIndex(name);
    if (i < 0)
        throw RuntimeError(err::FieldNotFound, "Field '" + std::string(name) + "' is not found in " + alias_);
    return i;
}

Value WorkArea::value(int index) const
{
    const FieldDef& f = table_->fieldDef(index);
    if (eof_)
        return blankValue(f.type, f.width, f.decimals);
    ensureLoaded();
    return table_->value(index);
}

Value WorkArea::view(int index) const
{
    if (eof_) {
        const FieldDef& f = table_->fieldDef(index);
        return blankValue(f.type, f.width, f.decimals);
    }
    ensureLoaded();
    return table_->fieldView(index);
}

bool WorkArea::deleted() const
{
    if (eof_)
        return false;
    ensureLoaded();
    return table_->deleted();
}

// ---------------------------------------------------------------- pointer

void WorkArea::load(uint32_t r)
{
    if (r < 1 || r > table_->recordCount())
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    // Staying on the same row keeps the bytes already read. Coming from the end of the file they
    // are dropped, since no row was current there.
    if (r != recno_ || eof_)
        loaded_ = false;
    recno_ = r;
    eof_ = bof_ = false;
}

void WorkArea::goEof()
{
    table_->commit();
    // One past the last row: 6 in a table of 5 rows. bof_ is set here only for a table without
    // rows; goTop() and goBottom() set it too when rows exist but none is visible.
    recno_ = table_->recordCount() + 1;
    eof_ = true;
    bof_ = table_->recordCount() == 0;
    moved();
}

void WorkArea::moved()
{
    if (!relations_.empty())
        relations_.refresh();
}

bool WorkArea::visible()
{
    if (eof_)
        return false;
    if (settings().deleted && deleted())
        return false;
    // filterCode_ is the compiled form of filters_, built on first use. Only the sizes are
    // compared, so whatever changes filters_ must clear filterCode_: a pop followed by a push
    // would give equal sizes with a different condition.
    if (filterCode_.size() != filters_.size()) {
        filterCode_.clear();
        for (const BoundExpr& f : filters_)
            filterCode_.push_back(compile(f.text()));
    }
    for (const CompiledExpr& c : filterCode_)
        if (!condition(c))
            return false;
    return true;
}

bool WorkArea::visibleRow(uint32_t r)
{
    load(r);
    // A filter may read fields of the child areas, so they must follow this row before it is
    // tested. Without a filter they wait for moved(), once the final row is known.
    if (!relations_.empty() && !filters_.empty())
        relations_.refresh();
    return visible();
}

bool WorkArea::visibleAt(size_t pos) { return visibleRow(order_.recordAt(pos)); }

// Each row tested becomes the current one, so on false the pointer is left on a hidden row and the
// caller must place it elsewhere. With entries 0 and 1 hidden out of 4, a walk forward from 0
// lands on 2, while one backward from 1 fails with the pointer on the row of entry 0.
bool WorkArea::findVisible(size_t pos, int dir, size_t& out)
{
    const size_t n = order_.size();
    while (pos < n) {
        if (visibleAt(pos)) {
            out = order_.landOn(pos);
            return true;
        }
        if (dir < 0) {
            // pos is unsigned: stepping below 0 would wrap round instead of ending the walk.
            if (pos == 0)
                return false;
            --pos;
        } else {
            ++pos;
        }
    }
    return false;
}

void WorkArea::goTop()
{
    table_->commit();
    catchUp();
    size_t at = 0;
    if (findVisible(0, 1, at)) {
        moved();
        return;
    }
    goEof();
    // goEof() sets bof_ only when the table has no rows; here there may be rows, all of them
    // hidden.
    bof_ = true;
}

void WorkArea::goBottom()
{
    table_->commit();
    catchUp();
    const size_t n = order_.size();
    size_t at = 0;
    // The test of n comes first because n - 1 would wrap in an empty order.
    if (n > 0 && findVisible(n - 1, -1, at)) {
        moved();
        return;
    }
    goEof();
    bof_ = true;
}

void WorkArea::go(uint32_t n)
{
    if (n < 1 || n > table_->recordCount())
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    load(n);
    moved();
}

void WorkArea::skip(int64_t n)
{
    // SKIP 0 stays on the row, but load() clears bof_ and moved() brings the children to it again.
    if (n == 0) {
        if (!eof_)
            load(recno_);
        moved();
        return;
    }
    if (n > 0 && eof_)
        throw RuntimeError(err::EndOfFile, "End of file encountered");
    // An area at both ends at once, with no visible row, is not refused here; going backwards it
    // ends in goTop() again.
    if (n < 0 && bof_ && !eof_)
        throw RuntimeError(err::BeginningOfFile, "Beginning of file encountered");
    table_->commit();
    bool onEntry = false;
    size_t pos = order_.currentPos(onEntry);
    if (n > 0) {
        // A row without an entry in the order, such as one a tag's FOR condition leaves out, has
        // only an insertion point. For insertion point 3, pos becomes 2 and the first candidate is
        // 3. For 0 it wraps, and pos + 1 wraps back to 0. Going backwards needs no such step, as
        // pos - 1 is already the entry before.
        if (!onEntry)
            --pos; // the row stands just before the insertion point
        for (int64_t i = 0; i < n; ++i) {
            size_t at = 0;
            if (pos + 1 >= order_.size() || !findVisible(pos + 1, 1, at)) {
                goEof();
                return;
            }
            pos = at;
        }
        moved();
        return;
    }
    // Backwards; from the end of the file the first step lands on the last row.
    for (int64_t i = 0; i < -n; ++i) {
        size_t at = 0;
        if (pos == 0 || !findVisible(pos - 1, -1, at)) {
            // The failed walk left the pointer on a hidden row or did not move it. goTop() puts it
            // on the first visible row and clears bof_, which is therefore set afterwards. From
            // the second visible row, skip(-3) takes one step, finds no second, and ends on the
            // first row with bof_ on.
            goTop();
            bof_ = true;
            return;
        }
        pos = at;
    }
    moved();
}

// ---------------------------------------------------------------- writes

void WorkArea::replace(int index, const Value& v) { replace({{index, v}}); }

void WorkArea::replace(const std::vector<std::pair<int, Value>>& values)
{
    if (eof_)
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    // Comes before the row is looked at: a lock newly taken reads the row again from the disk, and
    // both the old keys and the new values must build on those bytes. It lives to the end of the
    // method, so the commit happens under it.
    WriteLock lock(*this);
    ensureLoaded();
    // Taken before the first setValue(), because afterwards the row no longer holds the values its
    // old keys came from.
    const auto before = order_.keysOfCurrent();
    try {
        for (const auto& [index, v] : values)
            table_->setValue(index, v);
    } catch (...) {
        // The fields set before the one refused stay set: the tags follow them.
        order_.updateKeys(before, recno_);
        if (table_->shared())
            table_->commit();
        throw;
    }
    order_.updateKeys(before, recno_);
    if (table_->shared())
        table_->commit();
}

uint32_t WorkArea::appendBlank()
{
    table_->appendBlank();
    // The table already stands on the new row with its bytes in the buffer, hence loaded_ is true.
    // The pointer must be set before the tags and the children follow. The new row becomes current
    // even when the filter hides it.
    recno_ = table_->recno();
    eof_ = bof_ = false;
    loaded_ = true;
    order_.insertCurrent(recno_);
    moved();
    return recno_;
}

void WorkArea::setDeleted(bool on)
{
    if (eof_)
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    WriteLock lock(*this);
    ensureLoaded();
    // The keys are followed here too, since a tag may depend on the deletion mark.
    const auto before = order_.keysOfCurrent();
    table_->setDeleted(on);
    order_.updateKeys(before, recno_);
    if (table_->shared())
        table_->commit();
}

// ---------------------------------------------------------------- locks

bool WorkArea::lockRecord(uint32_t n)
{
    if (n < 1 || n > table_->recordCount())
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    if (!table_->shared())
        return true;
    table_->commit();
    // A copy, because the loop releases locks while it walks the list. The other rows stay
    // released even when the lock on n is then refused.
    const std::vector<uint32_t> others = table_->lockedRecords();
    for (const uint32_t r : others)
        if (r != n)
            table_->unlockRecord(r);
    // Asked before locking: a row this area had already locked cannot have been changed by others
    // and is not read again.
    const bool fresh = !table_->holdsRecordLock(n);
    if (!retryLock([&] { return table_->tryLockRecord(n); }))
        return false;
    if (fresh && !table_->holdsTableLock()) {
        table_->reread(n);
        // reread() fills the table's single row buffer with row n. With the pointer on row 3 and
        // row 7 locked, the buffer no longer holds the current row, so the next look at a field
        // must read row 3 again.
        loaded_ = !eof_ && recno_ == n;
    }
    return true;
}

bool WorkArea::lockTable()
{
    if (!table_->shared() || table_->holdsTableLock())
        return true;
    table_->commit();
    if (!retryLock([&] { return table_->tryLockTable(); }))
        return false;
    // What others wrote before is all there is now.
    table_->refresh();
    // The row in the buffer was read before the lock was held and may be out of date.
    loaded_ = false;
    return true;
}

void WorkArea::unlockRecord(uint32_t n)
{
    // Pending writes have to reach the file while the lock still keeps others off the row.
    table_->commit();
    table_->unlockRecord(n);
}

void WorkArea::unlock()
{
    table_->commit();
    table_->unlockAll();
}

// record_ and table_ are set only for a lock taken here, so the destructor leaves alone those the
// area held before. Record numbers start at 1, which lets 0 mean none. At the end of the file
// there is no row to lock.
WorkArea::WriteLock::WriteLock(WorkArea& area, bool wholeTable) : area_(area)
{
    TableFile& t = *area.table_;
    if (!t.shared() || t.holdsTableLock())
        return;
    if (wholeTable) {
        if (!area.lockTable())
            throw RuntimeError(err::FileInUse, "File is in use by another user.");
        table_ = true;
        return;
    }
    if (area.eof_)
        return;
    const uint32_t n = area.recno_;
    if (t.holdsRecordLock(n))
        return;
    t.commit();
    if (!retryLock([&] { return t.tryLockRecord(n); }))
        throw RuntimeError(err::RecordInUse, "Record is in use by another user.");
    record_ = n;
    t.reread(n);
    area.loaded_ = true;
}

WorkArea::WriteLock::~WriteLock()
{
    TableFile& t = *area_.table_;
    if (record_)
        t.unlockRecord(record_);
    if (table_)
        t.unlockTable();
}

void WorkArea::catchUp()
{
    if (!table_->changedElsewhere())
        return;
    table_->catchUp();
    loaded_ = false;
    // The end of the file moves with the row count: when others append 2 rows to 5, recno_ goes
    // from 6 to 8. On a row, the number stays as it is.
    if (eof_)
        recno_ = table_->recordCount() + 1;
    order_.rebuildAll();
}

void WorkArea::checkTagRow(const IndexTag* tag) { order_.checkRow(tag); }

void WorkArea::pack()
{
    table_->pack();
    loaded_ = false;
    // Packing renumbers the rows, so entries holding the old record numbers are of no use and
    // every tag is built anew.
    order_.rebuildAll();
    goTop();
}

void WorkArea::zap()
{
    table_->zap();
    loaded_ = false;
    order_.clearAll();
    goTop();
}

void WorkArea::flush()
{
    table_->flush();
    writeIndex();
}

void WorkArea::writeIndex()
{
    // Without sharing no other program can write meanwhile, and without a structural index there
    // is no signature to match, so the hold is not needed.
    if (!table_->shared() || !order_.hasStructuralIndex()) {
        order_.writeIndexFileIfNeeded();
        return;
    }
    // No other program writes between catching up and writing, so the
    // index file holds every row of the table its signature names.
    struct Hold {
        TableFile& t;
        ~Hold() { t.releaseWrites(); }
    };
    table_->holdWrites();
    // Built only after holdWrites() has succeeded, so a hold that failed is not released; one that
    // was obtained is released even when the index write throws.
    Hold hold{*table_};
    catchUp();
    order_.writeIndexFileIfNeeded();
}

void WorkArea::indexAppendedSince(uint32_t oldCount)
{
    const uint32_t n = table_->recordCount();
    if (n <= oldCount)
        return;
    // Record numbers are 1-based: a table grown from 10 to 13 rows indexes 11 to 13.
    order_.indexRows(oldCount + 1, n);
}

AppendResult WorkArea::appendFrom(const std::string& srcPath, const AppendOptions& options)
{
    table_->commit();
    // Counted after the commit and before the copy, as it marks where the new rows begin. The copy
    // works on the table directly, so its buffer may hold another row afterwards and loaded_ is
    // cleared. The pointer ends on the last visible row of the order in force, which need not be
    // an appended one.
    const uint32_t before = table_->recordCount();
    AppendResult r = kw::rt::appendFrom(*table_, srcPath, options);
    loaded_ = false;
    indexAppendedSince(before);
    goBottom();
    return r;
}

AppendResult WorkArea::appendFrom(TableFile& src, const AppendOptions& options)
{
    table_->commit();
    const uint32_t before = table_->recordCount();
    AppendResult r = kw::rt::appendFrom(*table_, src, options);
    loaded_ = false;
    indexAppendedSince(before);
    goBottom();
    return r;
}

// ---------------------------------------------------------------- order

void WorkArea::indexOn(std::string_view keyExpr, std::string_view tagName, bool descending, std::string_view forExpr)
{
    order_.indexOn(keyExpr, tagName, descending, forExpr);
    // The new tag is in control now, so the pointer goes to the first visible row in its order.
    // setOrder(), by contrast, leaves the pointer on its row, and the next skip() goes on from
    // that row's place in the new order.
    goTop();
}

void WorkArea::indexToFile(std::string_view keyExpr, const std::string& fileName, bool descending,
                           std::string_view forExpr)
{
    order_.indexToFile(keyExpr, fileName, descending, forExpr);
    goTop();
}

void WorkArea::deleteTag(std::string_view tagName) { order_.deleteTag(tagName); }
void WorkArea::deleteAllTags() { order_.deleteAllTags(); }
void WorkArea::closeStandaloneIndexes() { order_.closeStandaloneIndexes(); }
std::string WorkArea::tagName(int position) const { return order_.tagName(position); }
const IndexTag* WorkArea::findTag(std::string_view tagName) const { return order_.findTag(tagName); }
bool WorkArea::hasStructuralIndex() const { return order_.hasStructuralIndex(); }

void WorkArea::setOrder(std::string_view tagName)
{
    table_->commit();
    order_.setOrder(tagName);
}

std::string WorkArea::order() const { return order_.order(); }
const IndexTag* WorkArea::controllingTag() const { return order_.controllingTag(); }

bool WorkArea::seek(const Value& key, std::string_view tagName, bool soft)
{
    table_->commit();
    // Rows written by others must be in the tags before the key is looked up.
    catchUp();
    return order_.seek(key, tagName, soft);
}

std::vector<uint32_t> WorkArea::orderedRecords(bool fromCurrent)
{
    table_->commit();
    catchUp();
    return order_.orderedRecords(fromCurrent);
}

std::optional<uint32_t> WorkArea::recordOrderCount()
{
    table_->commit();
    catchUp();
    if (order_.controllingTag())
        return std::nullopt;
    return static_cast<uint32_t>(order_.size());
}

std::optional<std::vector<uint32_t>> WorkArea::tagCandidates(std::string_view keyExpr, KeyOp op, const Value& v,
                                                             const IndexTag** served)
{
    table_->commit();
    catchUp();
    return order_.tagCandidates(keyExpr, op, v, served);
}

// ---------------------------------------------------------------- filter

void WorkArea::setFilter(const BoundExpr& condition)
{
    // The old filter goes first, so a condition that does not compile leaves the area without one.
    // pushFilter() compiles before it changes anything and keeps the filters in force on such an
    // error.
    filters_.clear();
    filterCode_.clear();
    if (!condition.empty()) {
        compile(condition.text()); // syntax errors now, not at the next move
        filters_.push_back(condition);
    }
}

void WorkArea::clearFilter()
{
    filters_.clear();
    filterCode_.clear();
}

void WorkArea::pushFilter(const BoundExpr& condition)
{
    if (condition.empty())
        return;
    compile(condition.text());
    // In front means tested first by visible(), and taken off first by popFilter().
    filters_.insert(filters_.begin(), condition);
    filterCode_.clear();
}

void WorkArea::popFilter()
{
    if (!filters_.empty())
        filters_.erase(filters_.begin());
    filterCode_.clear();
}

BoundExpr WorkArea::filter() const
{
    BoundExpr all;
    // Goes from the oldest condition to the newest, putting each in front of the result so far.
    // With C, B, A stored newest first it builds A, then B and A, then C and B and A, the order in
    // which visible() tests them.
    for (auto it = filters_.rbegin(); it != filters_.rend(); ++it)
        all = BoundExpr::conjunction(*it, all);
    return all;
}

// ---------------------------------------------------------------- relations

void WorkArea::setRelation(std::string_view keyExpr, int childArea, bool additive, std::string_view childTag)
{
    relations_.set(keyExpr, childArea, additive, childTag);
}

void WorkArea::clearRelations() { relations_.clear(); }
void WorkArea::removeRelationsInto(int childArea) { relations_.removeInto(childArea); }
std::string WorkArea::relationExpression(int position) const { return relations_.expression(position); }
std::string WorkArea::relationTarget(int position) const { return relations_.target(position); }
bool WorkArea::relatesInto(int childArea) const { return relations_.into(childArea); }
void WorkArea::refreshRelations() { relations_.refresh(); }

void WorkArea::relateChild(const Value& key)
{
    if (!order_.ordered()) {
        // Without an order the key is a record number.
        found_ = false;
        // A fraction is cut off: 3.7 leads to row 3 in a table of 5 rows. A key that is no number,
        // lies out of range or names a hidden row sends the child to the end of the file with
        // found_ off.
        if (key.isNumber() && key.number() >= 1 && key.number() <= table_->recordCount()) {
            // load() rather than go(), so that this area's own children move only once the row has
            // proved visible.
            load(static_cast<uint32_t>(key.number()));
            if (visible()) {
                found_ = true;
                moved();
                return;
            }
        }
        goEof();
        return;
    }
    seek(key);
}

} // namespace kw::rt
