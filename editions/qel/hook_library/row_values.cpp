/*
 * Gives hooks access to the current row's fields by name, without moving the record pointer. The
 * typed readers go through fieldValue and fall back to an empty text, false or 0 when the value
 * has another type, so a caller cannot tell a missing field from an empty one.
 */
#include "editions/qel/hook_library/row_values.h"

#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

namespace kw::editions::qel {

using rt::Value;

bool hasField(const rt::WorkArea& area, std::string_view field) { return area.table().fieldIndex(field) >= 0; }

Value fieldValue(const rt::WorkArea& area, std::string_view field)
{
    const int i = area.table().fieldIndex(field);
    // The index is negative for a field the table lacks; at end of file there is no row to read,
    // so both cases give false.
    return i >= 0 && !area.eof() ? area.value(i) : Value::logical(false);
}

std::string fieldText(const rt::WorkArea& area, std::string_view field)
{
    const Value v = fieldValue(area, field);
    return v.isCharacter() ? core::trimmed(v.text()) : std::string{};
}

bool fieldFlag(const rt::WorkArea& area, std::string_view field)
{
    const Value v = fieldValue(area, field);
    return v.isLogical() && v.logical();
}

double fieldNumber(const rt::WorkArea& area, std::string_view field)
{
    const Value v = fieldValue(area, field);
    return v.isNumber() ? v.number() : 0.0;
}

void setField(rt::WorkArea& area, std::string_view field, const Value& v)
{
    const int i = area.table().fieldIndex(field);
    if (i >= 0)
        area.replace(i, v);
}

rt::WorkArea& workingLines() { return rt::workAreas().at(core::kWorkingLinesArea); }

int plainBox(const std::string& text, int boxType, const std::string& title)
{
    return rt::ui().showMessageBox({text, boxType, title, 0});
}

} // namespace kw::editions::qel
