/*
 * Sorts a folder listing by age and hands it to stored code as a global array. filesorter returns
 * before touching the array when nothing is listed; importall uses sortOldestFirst directly on its
 * own listing.
 */
#include "comm/export/file_sorter.h"

#include "core/startup/startup_runtime.h"

namespace kw::comm {

using rt::Value;

namespace {

// Times are compared as text, which follows the clock because hh:mm:ss has a fixed width:
// "09:05:00" sorts before "10:00:00".
bool earlier(const rt::DirEntry& a, const rt::DirEntry& b)
{
    return a.date != b.date ? a.date < b.date : a.time < b.time;
}

} // namespace

void sortOldestFirst(std::vector<rt::DirEntry>& files)
{
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        size_t first = i;
        for (size_t j = i + 1; j < files.size(); ++j)
            if (earlier(files[j], files[first]))
                first = j;
        if (first != i)
            std::swap(files[i], files[first]);
    }
}

int filesorter(std::string_view pattern)
{
    std::vector<rt::DirEntry> files = rt::listFolder(pattern);
    if (files.empty())
        return 0;
    sortOldestFirst(files);
    rt::Globals& g = core::programRuntime().globals;
    const int rows = static_cast<int>(files.size());
    // An existing array is resized in the scope it has; anything else needs the public
    // declaration.
    const rt::Globals::Cell* cell = g.find("xximpfiles");
    if (cell && cell->value.isArray())
        g.dimension("xximpfiles", rows, 5);
    else
        g.dimension("xximpfiles", rows, 5, rt::VarScope::Public);
    for (int r = 1; r <= rows; ++r) {
        // Array rows count from 1, the vector from 0.
        const rt::DirEntry& e = files[static_cast<size_t>(r - 1)];
        g.setElement("xximpfiles", r, 1, Value::character(e.name));
        g.setElement("xximpfiles", r, 2, Value::numeric(static_cast<double>(e.size), 0));
        g.setElement("xximpfiles", r, 3, Value::date(e.date));
        g.setElement("xximpfiles", r, 4, Value::character(e.time));
        g.setElement("xximpfiles", r, 5, Value::character(e.attributes));
    }
    return rows;
}

} // namespace kw::comm
