#pragma once
// A control table used for the length of one step: opened through the
// table dictionary when it is not open yet, and closed again afterwards
// only in that case, so a table a caller holds open stays open.
#include "runtime/table/work_area.h"

namespace kw::lists {

class TableUse {
public:
    explicit TableUse(int workArea);
    ~TableUse();
    TableUse(const TableUse&) = delete;
    TableUse& operator=(const TableUse&) = delete;

    // The open table, or nullptr when its file is missing (the table layer
    // has said so in a wait window): the step then reads no rows.
    rt::WorkArea* area() const;
    // Closes it now when it was opened here.
    void close();

private:
    int workArea_;
    bool opened_ = false;
};

} // namespace kw::lists
