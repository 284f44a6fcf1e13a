/*
 * Binds a list to the work area open under its alias, answers the visible record numbers and lets
 * a Reader visit them without lasting movement of the record pointer. readRecords() sets area_ and
 * registers a close watch; when that area closes, closing() has copyRows() build a table in own_
 * and points area_ at it. Readers go through area_ either way, so they need not know whether the
 * data is live or copied. The next readRecords() drops the copy and binds again.
 */
#include "runtime/ui/listview/list_view_source.h"

#include "runtime/expr/settings.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

namespace kw::rt {

ListViewSource::ListViewSource() = default;

ListViewSource::~ListViewSource()
{
    if (watched_)
        watched_->unwatchCloses(watchId_);
}

void ListViewSource::setWorkAreas(WorkAreas* areas)
{
    if (areas == areas_)
        return;
    unbind();
    // watchId_ means something only to the work areas that gave it out, so the watch ends before
    // areas_ changes.
    if (watched_) {
        watched_->unwatchCloses(watchId_);
        watched_ = nullptr;
    }
    areas_ = areas;
}

WorkAreas& ListViewSource::workAreas() const { return areas_ ? *areas_ : kw::rt::workAreas(); }

void ListViewSource::setAlias(std::string alias) { alias_ = upperAscii(alias); }

void ListViewSource::setOnClosing(std::function<std::vector<uint32_t>()> shown, std::function<void()> copied)
{
    shown_ = std::move(shown);
    copied_ = std::move(copied);
}

void ListViewSource::unbind()
{
    area_ = nullptr;
    own_.reset();
}

void ListViewSource::watch()
{
    WorkAreas& areas = workAreas();
    if (watched_ == &areas)
        return;
    if (watched_)
        watched_->unwatchCloses(watchId_);
    watched_ = &areas;
    watchId_ = areas.watchCloses([this](WorkArea& a) { closing(a); });
}

std::vector<uint32_t> ListViewSource::readRecords()
{
    WorkAreas& areas = workAreas();
    const int n = alias_.empty() ? 0 : areas.areaOf(alias_);
    // Thrown before anything is rebound, so after a failed read the earlier area or copy is still
    // in place.
    if (n == 0)
        throw RuntimeError(err::AliasNotFound, "Alias '" + alias_ + "' is not found");
    watch();
    own_.reset();
    area_ = &areas.at(n);
    std::vector<uint32_t> records = area_->orderedRecords(false);
    if (area_->filterDepth() == 0 && !settings().deleted)
        return records;
    // Rows that pass are moved forward in the same vector: if record 1 of {4, 1, 9} is not
    // visible, {4, 9} remains, still in order.
    Reader reader(*this);
    size_t kept = 0;
    for (uint32_t r : records)
        if (reader.go(r) && area_->visible())
            records[kept++] = r;
    records.resize(kept);
    return records;
}

void ListViewSource::closing(WorkArea& area)
{
    if (&area != area_ || own_)
        return;
    // Cleared before shown_ is asked, so the source counts as empty until copyRows() has set the
    // copy.
    area_ = nullptr;
    try {
        copyRows(area, shown_ ? shown_() : std::vector<uint32_t>{});
    } catch (...) {
        // The rows cannot be kept: the list shows blank cells until it is
        // read again, which is better than taking the close down with it.
        own_.reset();
        area_ = nullptr;
    }
    // Told after a failed copy too, when area_ is null and no row can be read.
    if (copied_)
        copied_();
}

void ListViewSource::copyRows(WorkArea& area, const std::vector<uint32_t>& records)
{
    TableFile& from = area.table();
    from.commit();
    std::vector<FieldDef> fields;
    for (const FieldDef& f : from.structure())
        fields.push_back(declaredField(f));
    auto copy = TableFile::createInMemory(fields, from.layout());
    bool memo = false;
    for (int i = 0; i < from.fieldCount(); ++i)
        memo = memo || isMemoType(from.fieldDef(i).type);
    // Whole records go across as they are, unless memo pointers would point
    // into the other table's memo file.
    const bool raw = !memo && copy->recordLength() == from.recordLength();
    for (uint32_t r : records) {
        // A number without a record still takes a blank row, so that positions match: {3, 0, 7}
        // gives records 1 to 3 with record 2 blank.
        if (r < 1 || r > from.recordCount()) {
            copy->appendBlank();
            continue;
        }
        from.go(r);
        if (raw) {
            copy->appendRaw(from.recordBuffer());
        } else {
            copy->appendBlank();
            for (int i = 0; i < from.fieldCount(); ++i)
                copy->setValue(i, from.value(i));
        }
    }
    copy->commit();
    // own_ is made only after the rows are copied, and the area in it keeps the number and alias
    // of the closing one.
    own_ = std::make_unique<WorkAreas>();
    own_->setLanguage(&area.owner().globals(), area.owner().procedures());
    area_ = &own_->attach(area.number(), std::move(copy), area.alias());
}

// ---------------------------------------------------------------- reader

ListViewSource::Reader::Reader(ListViewSource& source) : area_(source.area_)
{
    // The area is taken once, here, so a reader must not live on across an unbind() or a new
    // readRecords().
    if (area_) {
        savedRecno_ = area_->recno();
        savedEof_ = area_->eof();
    }
}

ListViewSource::Reader::~Reader()
{
    if (!area_ || !moved_)
        return;
    // The table may have shrunk since, so a saved number past its end goes to end of file instead.
    // Nothing may leave a destructor as an exception, hence the empty catch.
    try {
        if (savedEof_ || savedRecno_ < 1 || savedRecno_ > area_->reccount())
            area_->goEof();
        else
            area_->go(savedRecno_);
    } catch (...) {
    }
}

bool ListViewSource::Reader::go(uint32_t recno)
{
    if (!area_ || recno < 1 || recno > area_->reccount())
        return false;
    moved_ = true;
    area_->go(recno);
    return true;
}

// Needs a go() that returned true first: area_ is used here without a null check.
Value ListViewSource::Reader::evaluate(const CompiledExpr& e) { return area_->evaluate(e); }

} // namespace kw::rt
