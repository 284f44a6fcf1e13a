/*
 * Connects the query engine to the program's work areas. A FROM name is tried as an alias, then as
 * a file that some area already has open, and only then opened in an area of its own; AreaTable
 * wraps the area found and cleans up after the query in its destructor. Results go the other way:
 * a cursor is a table in memory, INTO TABLE writes a file, and both are attached to an area and
 * selected.
 */
#include "runtime/lang/sql_work_areas.h"

#include "runtime/lang/sql_exec.h"
#include "runtime/lang/sql_parser.h"
#include "runtime/os/paths.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/table_file.h"

#include <QFile>

#include <atomic>

namespace kw::rt {

namespace {

char keyLetter(KeyType t)
{
    // Currency keys are searched as numbers. Unset leaves the switch and gets 'C', the same
    // default that SqlTag has.
    switch (t) {
    case KeyType::Text: return 'C';
    case KeyType::Number:
    case KeyType::Currency: return 'N';
    case KeyType::Date: return 'D';
    case KeyType::DateTime: return 'T';
    case KeyType::Logical: return 'L';
    case KeyType::Unset: break;
    }
    return 'C';
}

std::string withExtension(std::string_view name)
{
    std::string s(name);
    const size_t slash = s.find_last_of("\\/");
    const size_t dot = s.rfind('.');
    // A dot counts as an extension only in the last path part: "data.v1\orders" becomes
    // "data.v1\orders.dbf", while "orders.txt" stays as it is.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        s += ".dbf";
    return s;
}

// A work area's table read by record number. The area's own record pointer
// is put back when the query is done with it; a table opened for the query
// is closed.
class AreaTable final : public SqlTable {
public:
    // The position is saved here, before the query's first read moves the record.
    AreaTable(WorkAreas& areas, WorkArea& area, bool owned)
        : areas_(areas), area_(area), inner_(area.table()), owned_(owned), recno_(area.recno()), eof_(area.eof())
    {
        tags_.reserve(static_cast<size_t>(area.tagCount()));
        keyTexts_.reserve(static_cast<size_t>(area.tagCount()));
        for (int i = 1; i <= area.tagCount(); ++i) {
            const IndexTag* t = area.findTag(area.tagName(i));
            // Skipping before either push keeps tags_ and keyTexts_ the same length, which seek()
            // relies on.
            if (!t)
                continue;
            tags_.push_back(SqlTag{t->name(), normalizeSqlExpr(t->keyExpression()), keyLetter(t->keyType()),
                                   !t->forExpression().empty()});
            keyTexts_.push_back(t->keyExpression());
        }
    }
    ~AreaTable() override
    {
        // A destructor must not let an exception out: it is noexcept by default, so the program
        // would end.
        try {
            if (owned_)
                areas_.close(area_.number());
            else if (!eof_ && recno_ >= 1 && recno_ <= area_.table().recordCount())
                area_.table().go(recno_);
        } catch (...) {
            // The query's own error (if any) is the one to report.
        }
    }
    const std::vector<SqlField>& fields() const override { return inner_.fields(); }
    uint32_t recordCount() const override { return inner_.recordCount(); }
    bool deleted(uint32_t rec) override { return inner_.deleted(rec); }
    Value value(uint32_t rec, int field) override { return inner_.value(rec, field); }
    Value view(uint32_t rec, int field) override { return inner_.view(rec, field); }
    bool text(uint32_t rec, int field, std::string_view& out) override { return inner_.text(rec, field, out); }
    std::vector<SqlTag> tags() const override { return tags_; }
    const void* storage() const override { return inner_.storage(); }
    const TableFile* file() const override { return inner_.file(); }
    const uint8_t* record(uint32_t rec) override { return inner_.record(rec); }
    std::optional<std::vector<uint32_t>> seek(const SqlTag& tag, const Value& key) override
    {
        // The query knows the tag with its normalized expression; the search needs the text as the
        // index holds it, found at the same position in keyTexts_.
        for (size_t i = 0; i < tags_.size(); ++i)
            if (tags_[i].name == tag.name)
                return area_.tagCandidates(keyTexts_[i], KeyOp::Eq, key);
        return std::nullopt;
    }

private:
    WorkAreas& areas_;
    WorkArea& area_;
    SqlTableFile inner_;
    bool owned_;
    uint32_t recno_;
    bool eof_;
    std::vector<SqlTag> tags_;
    std::vector<std::string> keyTexts_; // as the tags hold them, beside tags_
};

// One counter for the whole process; being atomic, it gives two threads different numbers.
std::atomic<int> hiddenAliases{0};

} // namespace

std::unique_ptr<SqlTable> SqlWorkAreas::openSource(std::string_view name)
{
    if (const int a = areas_.areaOf(name); a > 0)
        return std::make_unique<AreaTable>(areas_, areas_.at(a), false);
    const std::string file = withExtension(name);
    const auto native = resolveExisting(file, files_);
    // Paths are compared in their resolved form below, so different spellings that resolve to one
    // path find the same open area.
    if (!native)
        throw RuntimeError(err::FileNotFound, "File '" + file + "' does not exist.");
    // A file some area has open already is read there (it may be held
    // exclusively, so a second open would fail).
    for (int a : areas_.openAreas())
        if (areas_.at(a).table().path() == *native)
            return std::make_unique<AreaTable>(areas_, areas_.at(a), false);
    // The number keeps hidden aliases apart when one query opens several files: _SQLFROM1,
    // _SQLFROM2 and so on.
    const std::string alias = "_SQLFROM" + std::to_string(++hiddenAliases);
    WorkArea& w = areas_.open(0, *native, alias, AreaOpenOptions{OpenMode::Shared, true, false});
    return std::make_unique<AreaTable>(areas_, w, true);
}

void SqlWorkAreas::storeCursor(std::string_view alias, const SqlResult& r)
{
    int area = areas_.areaOf(alias);
    if (area == 0)
        area = areas_.lowestFree();
    // The new table is complete before attach() is entered, so a failure while building it leaves
    // a cursor already open under the alias in place.
    WorkArea& w = areas_.attach(area, sqlResultTable(r), alias);
    areas_.select(area);
    w.goTop();
}

void SqlWorkAreas::storeTable(std::string_view path, const SqlResult& r)
{
    const std::string file = withExtension(path);
    const std::string native = resolveForCreate(file, files_);
    const std::string alias = aliasOf(path);
    int area = areas_.areaOf(alias);
    // Areas that show the target file are closed before it is written again. The new table goes to
    // the area of its alias if that is open, else to the first area closed here: with the alias in
    // area 3 and the file in area 5, area 5 is closed and the table lands in 3.
    for (int a : areas_.openAreas())
        if (areas_.at(a).table().path() == native) {
            areas_.close(a);
            if (area == 0 || area == a)
                area = a;
        }
    if (area > 0)
        areas_.close(area);
    else
        area = areas_.lowestFree();
    // The old table's index would not match the new rows (and would stop
    // the next open with "index does not match").
    const QString cdx = QString::fromStdString(structuralIndexPath(native));
    if (QFile::exists(cdx))
        QFile::remove(cdx);
    auto t = TableFile::create(native, sqlFieldDefs(r));
    sqlFillTable(*t, r);
    // Flushed while this function still owns the table; the next line hands it to the area.
    t->flush();
    WorkArea& w = areas_.attach(area, std::move(t), alias);
    areas_.select(area);
    w.goTop();
}

int runSelect(std::string_view statement, Evaluator& ev, WorkAreas& areas, Containment files)
{
    SqlWorkAreas catalog(areas, files);
    // The catalog argument selects the engine's overload, so this does not call itself.
    return runSelect(statement, ev, catalog);
}

} // namespace kw::rt
