#pragma once
// A table used for the length of one step: opened through the table
// dictionary, and closed again afterwards only when it was not open before,
// so a table a caller holds open stays open.
#include "runtime/table/work_area.h"

namespace kw::core {

class TableUse {
public:
    // Always: xxopen runs even on an open table (it selects the area and
    // puts the vendor table back on its row); IfClosed leaves it alone.
    enum class Open { IfClosed, Always };

    explicit TableUse(int workArea, Open when = Open::IfClosed);
    ~TableUse();
    TableUse(const TableUse&) = delete;
    TableUse& operator=(const TableUse&) = delete;

    // The open table, or nullptr when its file is missing (the table layer
    // has said so in a wait window).
    rt::WorkArea* area() const;
    bool open() const { return area() != nullptr; }
    // Closes it now when it was not open before.
    void close();

private:
    int workArea_;
    bool closeAfter_ = false;
};

} // namespace kw::core
