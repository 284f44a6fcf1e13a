/*
 * The constructor notes whether the area was in use before it calls xxopen, and close(), called
 * directly or by the destructor, goes by that note alone.
 */
#include "core/tables/table_use.h"

#include "core/tables/table_open.h"
#include "runtime/table/work_areas.h"

namespace kw::core {

TableUse::TableUse(int workArea, Open when) : workArea_(workArea)
{
    const bool wasOpen = rt::workAreas().used(workArea);
    if (!wasOpen || when == Open::Always)
        xxopen(workArea);
    closeAfter_ = !wasOpen;
}

TableUse::~TableUse()
{
    try {
        close();
    } catch (...) {
        // Closing must not hide the error that ended the step.
    }
}

rt::WorkArea* TableUse::area() const { return rt::workAreas().find(workArea_); }

void TableUse::close()
{
    if (!closeAfter_)
        return;
    // Cleared first, so a later call, the destructor's included, does nothing even if the close
    // below throws.
    closeAfter_ = false;
    if (rt::workAreas().used(workArea_))
        rt::workAreas().close(workArea_);
}

} // namespace kw::core
