#pragma once
// WorkAreas: the numbered work areas of the program. Any positive number is
// an area (1-999, 1000 + n, 2000 + n ...); each open area has an alias; one
// area is selected. The program's set is reached through workAreas().
#include "runtime/expr/procedures.h"
#include "runtime/store/globals.h"
#include "runtime/table/area_context.h"
#include "runtime/table/work_area.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

struct AreaOpenOptions {
    OpenMode mode = OpenMode::Exclusive;
    bool readOnly = false;
    // The table must have its structural index: 1707 when it is missing.
    bool requireIndex = false;
};

class WorkAreas {
public:
    WorkAreas();
    ~WorkAreas();
    WorkAreas(const WorkAreas&) = delete;
    WorkAreas& operator=(const WorkAreas&) = delete;

    // --- the language the areas evaluate their expressions in. Without a
    // store of its own the work areas keep a private one.
    void setLanguage(Globals* globals, const ProcedureResolver* procedures = nullptr);
    Globals& globals();
    const ProcedureResolver* procedures() const noexcept { return procedures_; }
    uint64_t languageStamp() const noexcept { return languageStamp_; }

    // --- opening and closing
    // Opens a table in the area (0: the lowest free one), closing what was
    // open there; alias defaults to the file's base name. The area is not
    // selected. Errors: those of TableFile::open, 24 alias in use elsewhere,
    // 114 index does not match the table, 1707 structural index missing.
    WorkArea& open(int area, const std::string& path, std::string_view alias = {}, const AreaOpenOptions& options = {});
    // Puts a table already open (a cursor, a table in memory) in the area;
    // onClose runs after the area closed it.
    WorkArea& attach(int area, std::unique_ptr<TableFile> table, std::string_view alias,
                     std::function<void()> onClose = {});
    void close(int area);
    void closeAll();
    // Closes every area whose table lies in that folder.
    void closeFolder(const std::string& folder);

    // --- finding areas
    bool used(int area) const noexcept;
    WorkArea* find(int area) noexcept;
    const WorkArea* find(int area) const noexcept;
    WorkArea& at(int area);                            // 52 when no table is open there
    int areaOf(std::string_view alias) const noexcept; // 0 when none
    int lowestFree() const noexcept;
    int highestFree() const noexcept;
    std::vector<int> openAreas() const;

    // --- the selected area
    int selected() const noexcept { return selected_; }
    void select(int area);               // any positive number, open or not
    void select(std::string_view alias); // 13 when no area has it
    WorkArea& current() { return at(selected_); }

    // Changes whenever a table is opened or closed in any area.
    uint64_t layoutStamp() const noexcept { return stamp_; }

    // Told just before an area's table closes, while its rows can still be
    // read: a list that goes on showing them takes its own copy then. A
    // watcher must not throw.
    using CloseWatcher = std::function<void(WorkArea&)>;
    int watchCloses(CloseWatcher watcher); // an id for unwatchCloses
    void unwatchCloses(int id);
    // The data context that follows the selected area.
    DataContext& data() noexcept { return context_; }

private:
    void checkAlias(int area, const std::string& alias) const;

    std::map<int, std::unique_ptr<WorkArea>> areas_;
    std::map<int, std::function<void()>> onClose_;
    std::map<int, CloseWatcher> closeWatchers_;
    int nextWatcher_ = 1;
    int selected_ = 1;
    uint64_t stamp_ = 1;
    AreaContext context_;
    std::unique_ptr<Globals> ownGlobals_;
    Globals* globals_ = nullptr;
    const ProcedureResolver* procedures_ = nullptr;
    uint64_t languageStamp_ = 1;
};

// The program's work areas: those of the runtime installed (runtime/ui/
// runtime.h); "not available" while none is.
WorkAreas& workAreas();
// Makes the work areas the program's; returns those they replace. The
// runtime object calls it.
WorkAreas* setCurrentWorkAreas(WorkAreas* areas) noexcept;

// Remembers the selected area and its row, and puts both back when it goes
// out of scope, as routines that visit other areas do. The row comes back
// only when the area is still open and the row still lies in the table.
class SelectionGuard {
public:
    explicit SelectionGuard(WorkAreas& areas);
    ~SelectionGuard();
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

private:
    WorkAreas& areas_;
    int area_;
    uint32_t recno_ = 0;
    bool eof_ = true;
};

// The alias a table gets by default: its file's base name, upper case.
std::string defaultAlias(const std::string& path);

} // namespace kw::rt
