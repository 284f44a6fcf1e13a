#include "lists/listview_setup/table_use.h"

#include "core/tables/table_open.h"
#include "runtime/table/work_areas.h"

namespace kw::lists {

TableUse::TableUse(int workArea) : workArea_(workArea)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (areas.used(workArea))
        return;
    core::xxopen(workArea);
    opened_ = areas.used(workArea);
}

TableUse::~TableUse()
{
    try {
        close();
    } catch (...) {
        // Closing a table only read cannot lose data; nothing to report.
    }
}

rt::WorkArea* TableUse::area() const { return rt::workAreas().find(workArea_); }

void TableUse::close()
{
    if (!opened_)
        return;
    opened_ = false;
    rt::workAreas().close(workArea_);
}

} // namespace kw::lists
