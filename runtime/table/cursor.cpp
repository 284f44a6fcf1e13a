/*
 * Creates temporary tables and opens them in a work area. cursorFromRows and cursorLike both go
 * through createCursor, which builds the table in memory or as files in a folder per process,
 * attaches it under the alias and selects its area. For a cursor on disk, the closing function
 * handed to the area deletes its files.
 */
#include "runtime/table/cursor.h"

#include "runtime/table/cdx_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kw::rt {

namespace {

// Leaves out system fields, so that a structure taken from an open table describes user fields
// only.
std::vector<FieldDef> cleanDefs(const std::vector<FieldDef>& fields)
{
    std::vector<FieldDef> out;
    for (const FieldDef& f : fields) {
        if (!f.system)
            out.push_back(declaredField(f));
    }
    return out;
}

} // namespace

std::string cursorFolder()
{
    const QString dir = QDir::temp().filePath(QString("kwanta-cursors-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    return dir.toStdString();
}

WorkArea& createCursor(WorkAreas& areas, int area, std::string_view alias, const std::vector<FieldDef>& fields,
                       CursorPlace place)
{
    if (area == 0)
        area = areas.lowestFree();
    const std::vector<FieldDef> defs = cleanDefs(fields);
    std::unique_ptr<TableFile> t;
    std::function<void()> onClose;
    if (place == CursorPlace::Memory) {
        t = TableFile::createInMemory(defs);
    } else {
        // The serial keeps cursors of one alias apart within the process, as the process id in the
        // folder name does between processes: alias Totals may give totals_1.dbf and later
        // totals_2.dbf.
        static uint64_t serial = 0;
        const std::string path =
            QDir(QString::fromStdString(cursorFolder()))
                .filePath(QString("%1_%2.dbf").arg(QString::fromStdString(upperName(alias)).toLower()).arg(++serial))
                .toStdString();
        t = TableFile::create(path, defs);
        const std::string memo = t->memoPath();
        const std::string cdx = structuralIndexPath(path);
        // Captures the paths by value because it runs after this function has returned.
        onClose = [path, memo, cdx] {
            QFile::remove(QString::fromStdString(path));
            if (!memo.empty())
                QFile::remove(QString::fromStdString(memo));
            QFile::remove(QString::fromStdString(cdx));
        };
    }
    WorkArea& w = areas.attach(area, std::move(t), alias, std::move(onClose));
    areas.select(w.number());
    return w;
}

WorkArea& cursorFromRows(WorkAreas& areas, int area, std::string_view alias, const std::vector<FieldDef>& fields,
                         const std::vector<std::vector<Value>>& rows, CursorPlace place)
{
    // All rows are checked before the cursor exists, so a row of the wrong size throws without
    // leaving a half-filled cursor open.
    for (const auto& row : rows)
        if (row.size() != cleanDefs(fields).size())
            throw RuntimeError(err::InvalidArgument, "A row of the query result does not fit the cursor");
    WorkArea& w = createCursor(areas, area, alias, fields, place);
    const int n = w.table().fieldCount();
    for (const auto& row : rows) {
        w.appendBlank();
        std::vector<std::pair<int, Value>> values;
        for (int i = 0; i < n; ++i)
            values.emplace_back(i, row[static_cast<size_t>(i)]);
        w.replace(values);
    }
    w.goTop();
    return w;
}

WorkArea& cursorLike(WorkAreas& areas, int area, std::string_view alias, const WorkArea& source, CursorPlace place)
{
    return createCursor(areas, area, alias, source.table().structure(), place);
}

} // namespace kw::rt
