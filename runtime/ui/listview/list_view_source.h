#pragma once
// Where a list view's rows come from: the table or cursor open under the
// list's control source (an alias). The list keeps only record numbers and
// reads the fields on demand, putting the area's record pointer back after
// each read, so the program never sees it move.
//
// When the bound table closes, the rows the list shows are copied into a
// table of the list's own first, so that they stay shown (and sortable and
// searchable) until the next re-read binds the list to the data again.
#include "runtime/expr/evaluator.h"
#include "runtime/table/work_areas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

class ListViewSource {
public:
    ListViewSource();
    ~ListViewSource();
    ListViewSource(const ListViewSource&) = delete;
    ListViewSource& operator=(const ListViewSource&) = delete;

    // The work areas the alias is looked up in (the program's unless set);
    // they must outlive the list.
    void setWorkAreas(WorkAreas* areas);
    WorkAreas& workAreas() const;
    void setAlias(std::string alias);
    const std::string& alias() const noexcept { return alias_; }

    // Binds to the area open under the alias and answers the records it
    // shows now, in its order, honouring its filter and the deleted switch.
    // Alias not found (13) when nothing is open under it.
    std::vector<uint32_t> readRecords();
    // Nothing to read from (never bound, or the copy could not be made).
    bool empty() const noexcept { return area_ == nullptr; }
    // Rows are read from the list's own copy of closed data.
    bool detached() const noexcept { return own_ != nullptr; }
    void unbind();

    // Asked, when the bound table is about to close, for the records the
    // list shows; they are copied in that order, so afterwards the row at
    // position i (0-based) is record i + 1. Then `copied` is told.
    void setOnClosing(std::function<std::vector<uint32_t>()> shown, std::function<void()> copied);

    // Reads rows: each go() puts the area's pointer on a record, and the
    // pointer goes back where it was when the reader ends.
    class Reader {
    public:
        explicit Reader(ListViewSource& source);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        // False when there is nothing to read or no such record.
        bool go(uint32_t recno);
        Value evaluate(const CompiledExpr& e);

    private:
        WorkArea* area_;
        uint32_t savedRecno_ = 0;
        bool savedEof_ = true;
        bool moved_ = false;
    };

private:
    void watch();
    void closing(WorkArea& area);
    void copyRows(WorkArea& area, const std::vector<uint32_t>& records);

    WorkAreas* areas_ = nullptr;
    WorkAreas* watched_ = nullptr;
    int watchId_ = 0;
    std::string alias_;
    WorkArea* area_ = nullptr;
    std::unique_ptr<WorkAreas> own_;
    std::function<std::vector<uint32_t>()> shown_;
    std::function<void()> copied_;
};

} // namespace kw::rt
