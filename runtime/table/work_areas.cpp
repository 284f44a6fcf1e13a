/*
 * Holds the open tables in one map from area number to WorkArea, and finds them by number, alias,
 * file or folder by searching that map. Opening and attaching settle the area number and alias
 * first, close whatever the area held, and then store the new WorkArea. Every removal goes through
 * close, which also tells the watchers, drops relations from other areas and runs the callback
 * given at attach. Opening and closing move stamp_, so a holder of an older stamp can tell that
 * the layout changed. The selection is just a number, so it may name an area with no table in it.
 */
#include "runtime/table/work_areas.h"

#include "runtime/table/cdx_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace kw::rt {

namespace {
constexpr int kHighestArea = 32767;

std::string folderOf(const std::string& path)
{
    // The canonical form resolves links and dot segments, so two spellings of one folder compare
    // equal.
    return QFileInfo(QString::fromStdString(path)).absoluteDir().canonicalPath().toStdString();
}
} // namespace

std::string defaultAlias(const std::string& path)
{
    // Only the last suffix is dropped: "data/sales.old.dbf" gives "SALES.OLD".
    return upperName(QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString());
}

WorkAreas::WorkAreas() : context_(*this, 0) {}

WorkAreas::~WorkAreas()
{
    try {
        // closeAll rethrows the first failure, and an exception leaving a destructor would end the
        // program.
        closeAll();
    } catch (...) {
    }
}

void WorkAreas::setLanguage(Globals* globals, const ProcedureResolver* procedures)
{
    globals_ = globals;
    procedures_ = procedures;
    // Moves even when the same pointers are set again, so whoever compares stamps must treat a
    // change as a possible new language, not a certain one.
    ++languageStamp_;
}

Globals& WorkAreas::globals()
{
    if (globals_)
        return *globals_;
    // Made on first use and then kept, so setting a store and later setting null again returns to
    // the same private one with its contents.
    if (!ownGlobals_)
        ownGlobals_ = std::make_unique<Globals>();
    return *ownGlobals_;
}

void WorkAreas::checkAlias(int area, const std::string& alias) const
{
    if (alias.empty())
        throw RuntimeError(err::InvalidArgument, "A work area needs an alias");
    const int other = areaOf(alias);
    // The area's own alias is no conflict, because its present table is closed before the new one
    // is stored.
    if (other != 0 && other != area)
        throw RuntimeError(err::AliasInUse, "Alias name '" + alias + "' is already in use");
}

WorkArea& WorkAreas::open(int area, const std::string& path, std::string_view alias, const AreaOpenOptions& options)
{
    // Resolved before the checks below, which compare against the real area number.
    if (area == 0)
        area = lowestFree();
    if (area < 0)
        throw RuntimeError(err::InvalidArgument, "Work area number is invalid");
    const std::string name = alias.empty() ? defaultAlias(path) : upperName(alias);
    checkAlias(area, name);
    // One table in two areas would keep two sets of tags that do not see
    // each other's changes: the platform refuses it too.
    const QString canonical = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    // The target area is left out, so a table can be opened again where it already is. An empty
    // canonical path means the file does not exist; nothing is compared then, and TableFile::open
    // deals with the missing file.
    for (const auto& [n, wa] : areas_)
        if (n != area && !wa->table().inMemory() && !canonical.isEmpty() &&
            QFileInfo(QString::fromStdString(wa->table().path())).canonicalFilePath() == canonical)
            throw RuntimeError(err::FileOpenElsewhere,
                               "File '" + path + "' is in use in work area " + std::to_string(n));
    // The old table must go first, since it may be the very file about to be opened. A failure
    // from here on therefore leaves the area empty.
    close(area);
    auto table = TableFile::open(path, options.mode, options.readOnly);
    if (options.requireIndex && !QFile::exists(QString::fromStdString(structuralIndexPath(table->path()))))
        throw RuntimeError(err::StructuralIndexMissing,
                           "Structural index file of '" + table->path() + "' is not found");
    auto wa = std::make_unique<WorkArea>(*this, area, std::move(table), name);
    // The WorkArea lives on the heap, so this reference survives the move into the map and later
    // changes to the map, until the area is closed.
    WorkArea& ref = *wa;
    areas_[area] = std::move(wa);
    ++stamp_;
    return ref;
}

WorkArea& WorkAreas::attach(int area, std::unique_ptr<TableFile> table, std::string_view alias,
                            std::function<void()> onClose)
{
    if (area == 0)
        area = lowestFree();
    const std::string name = upperName(alias);
    checkAlias(area, name);
    close(area);
    auto wa = std::make_unique<WorkArea>(*this, area, std::move(table), name);
    WorkArea& ref = *wa;
    areas_[area] = std::move(wa);
    // Stored after close(area), which would otherwise run and erase this callback as if it
    // belonged to the previous table.
    if (onClose)
        onClose_[area] = std::move(onClose);
    ++stamp_;
    return ref;
}

void WorkAreas::close(int area)
{
    // Closing an empty area does nothing, which lets open and attach call this without asking
    // first.
    auto it = areas_.find(area);
    if (it == areas_.end())
        return;
    if (!closeWatchers_.empty()) {
        const auto watchers = closeWatchers_; // a watcher may stop watching meanwhile
        for (const auto& [id, watch] : watchers)
            watch(*it->second);
    }
    // Closed while still in its area: catching up with other programs'
    // writes before the index file is written reads its rows.
    std::exception_ptr failed;
    // A failure is held back until the area is removed and its callback has run. If the area
    // stayed in the map, the loop in closeAll would never end.
    try {
        it->second->close();
    } catch (...) {
        failed = std::current_exception();
    }
    std::unique_ptr<WorkArea> wa = std::move(it->second);
    areas_.erase(it);
    ++stamp_;
    // Relations name their target by number, so one left behind would lead into whatever table is
    // opened here next.
    for (auto& [n, other] : areas_)
        other->removeRelationsInto(area);
    if (auto c = onClose_.find(area); c != onClose_.end()) {
        // Taken out of the map before it runs, so a callback that fills the same area again does
        // not lose its new entry. The WorkArea is destroyed first, so the callback finds the table
        // already gone.
        std::function<void()> done = std::move(c->second);
        onClose_.erase(c);
        wa.reset();
        done();
    }
    if (failed)
        std::rethrow_exception(failed);
}

int WorkAreas::watchCloses(CloseWatcher watcher)
{
    const int id = nextWatcher_++;
    closeWatchers_[id] = std::move(watcher);
    return id;
}

void WorkAreas::unwatchCloses(int id) { closeWatchers_.erase(id); }

void WorkAreas::closeAll()
{
    std::exception_ptr first;
    // Starts from the first area each time, because close erases the entry, even when it reports a
    // failure. Later failures are dropped in favour of the first.
    while (!areas_.empty()) {
        try {
            close(areas_.begin()->first);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    selected_ = 1;
    if (first)
        std::rethrow_exception(first);
}

void WorkAreas::closeFolder(const std::string& folder)
{
    const std::string want = QDir(QString::fromStdString(folder)).canonicalPath().toStdString();
    // The numbers are collected first, as close erases from the map this loop walks.
    std::vector<int> hit;
    for (const auto& [n, wa] : areas_)
        if (!wa->table().inMemory() && folderOf(wa->table().path()) == want)
            hit.push_back(n);
    for (int n : hit)
        close(n);
}

bool WorkAreas::used(int area) const noexcept { return areas_.count(area) != 0; }

WorkArea* WorkAreas::find(int area) noexcept
{
    auto it = areas_.find(area);
    return it == areas_.end() ? nullptr : it->second.get();
}

const WorkArea* WorkAreas::find(int area) const noexcept
{
    auto it = areas_.find(area);
    return it == areas_.end() ? nullptr : it->second.get();
}

WorkArea& WorkAreas::at(int area)
{
    if (WorkArea* w = find(area))
        return *w;
    throw RuntimeError(err::NoTableOpen, "No table is open in the current work area", ErrorContext{{}, 0, area, {}});
}

int WorkAreas::areaOf(std::string_view alias) const noexcept
{
    // Aliases are stored in upper case, so raising the wanted name makes the search ignore case.
    const std::string want = upperName(alias);
    for (const auto& [n, wa] : areas_)
        if (wa->alias() == want)
            return n;
    return 0;
}

int WorkAreas::lowestFree() const noexcept
{
    // Relies on the map being sorted. With areas 1, 2 and 4 open, n grows to 3, and 4 > 3 ends the
    // search with 3.
    int n = 1;
    for (const auto& [k, wa] : areas_) {
        if (k > n)
            break;
        if (k == n)
            ++n;
    }
    return n;
}

int WorkAreas::highestFree() const noexcept
{
    // Counts down from the top and gives 0 when no area in the range is free.
    int n = kHighestArea;
    while (n > 0 && used(n))
        --n;
    return n;
}

std::vector<int> WorkAreas::openAreas() const
{
    std::vector<int> out;
    for (const auto& [n, wa] : areas_)
        out.push_back(n);
    return out;
}

void WorkAreas::select(int area)
{
    if (area == 0)
        area = lowestFree();
    if (area < 0)
        throw RuntimeError(err::InvalidArgument, "Work area number is invalid");
    selected_ = area;
}

void WorkAreas::select(std::string_view alias)
{
    const int n = areaOf(alias);
    if (n == 0)
        throw RuntimeError(err::AliasNotFound, "Alias '" + std::string(alias) + "' is not found");
    selected_ = n;
}

SelectionGuard::SelectionGuard(WorkAreas& areas) : areas_(areas), area_(areas.selected())
{
    // With no table open recno_ stays 0, which tells the destructor to restore the selection
    // alone.
    if (const WorkArea* w = areas.find(area_)) {
        recno_ = w->recno();
        eof_ = w->eof();
    }
}

SelectionGuard::~SelectionGuard()
{
    try {
        areas_.select(area_);
        // Looked up again instead of keeping a pointer, since the table may have been closed or
        // replaced meanwhile.
        WorkArea* w = areas_.find(area_);
        if (!w || recno_ == 0)
            return;
        // If row 8 was remembered and the table now has 5 rows, neither branch applies and the row
        // pointer stays where it is.
        if (!eof_ && recno_ <= w->reccount())
            w->go(recno_);
        else if (eof_)
            w->goEof();
    } catch (...) {
        // Putting the row back is a courtesy; a failure here must not hide
        // the error that may be on its way out.
    }
}

namespace {
WorkAreas* currentAreas = nullptr;
} // namespace

WorkAreas& workAreas()
{
    if (!currentAreas)
        throwNotAvailable("The work areas");
    return *currentAreas;
}

WorkAreas* setCurrentWorkAreas(WorkAreas* areas) noexcept
{
    // The previous set is handed back so that the caller can reinstate it later.
    WorkAreas* before = currentAreas;
    currentAreas = areas;
    return before;
}

} // namespace kw::rt
