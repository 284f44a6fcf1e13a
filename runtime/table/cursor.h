#pragma once
// Cursors: temporary writable tables, in memory or in a temporary folder,
// open in any work area under an alias and gone when that area closes.
#include "runtime/table/work_areas.h"

#include <string_view>
#include <vector>

namespace kw::rt {

enum class CursorPlace { Memory, TempFolder };

// CREATE CURSOR alias (fields): an empty cursor in the area (0: the lowest
// free one), which becomes the selected area.
WorkArea& createCursor(WorkAreas& areas, int area, std::string_view alias, const std::vector<FieldDef>& fields,
                       CursorPlace place = CursorPlace::Memory);
// A cursor holding rows (a query result); each row has one value per field.
WorkArea& cursorFromRows(WorkAreas& areas, int area, std::string_view alias, const std::vector<FieldDef>& fields,
                         const std::vector<std::vector<Value>>& rows, CursorPlace place = CursorPlace::Memory);
// An empty cursor with the structure of another area's table.
WorkArea& cursorLike(WorkAreas& areas, int area, std::string_view alias, const WorkArea& source,
                     CursorPlace place = CursorPlace::Memory);

// The folder that cursors on disk are written to (created on demand).
std::string cursorFolder();

} // namespace kw::rt
