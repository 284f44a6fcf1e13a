/*
 * Reads one export definition out of its table. findExportDefinition walks the rows from the top
 * and has fromRow copy the first match into a struct of plain values, which stays usable after the
 * table is closed. A field of an unexpected type reads as "" or 0, and format and field names are
 * put in upper case so that later comparisons can be exact.
 */
#include "comm/export/export_definitions.h"

#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <cmath>

namespace kw::comm {

using rt::Value;

namespace {

std::string text(const rt::WorkArea& w, const char* field)
{
    const Value v = w.value(field);
    return v.isCharacter() ? core::trimmed(v.text()) : std::string();
}

int whole(const rt::WorkArea& w, const char* field)
{
    const Value v = w.value(field);
    // Rounds instead of cutting off, so 41.9999 reads as 42.
    return v.isNumber() ? static_cast<int>(std::lround(v.number())) : 0;
}

std::vector<std::string> fieldList(const std::string& listed)
{
    std::vector<std::string> out;
    size_t from = 0;
    // Blank parts are dropped: "name, ,qty" gives NAME and QTY. An empty text makes one pass and
    // adds nothing.
    while (from <= listed.size()) {
        size_t comma = listed.find(',', from);
        if (comma == std::string::npos)
            comma = listed.size();
        const std::string name = core::trimmed(listed.substr(from, comma - from));
        if (!name.empty())
            out.push_back(rt::upperAscii(name));
        from = comma + 1;
    }
    return out;
}

ExportDefinition fromRow(const rt::WorkArea& w)
{
    ExportDefinition d;
    d.workArea = whole(w, "EXP_WAN");
    d.kind = whole(w, "EXP_EXT");
    d.memoLinesArea = whole(w, "EXP_MEMWAN");
    d.memoField = rt::upperAscii(text(w, "EXP_MEMMEM"));
    d.lineField = rt::upperAscii(text(w, "EXP_MEMFLD"));
    d.fixedName = text(w, "EXP_FNAME");
    d.description = text(w, "EXP_DESC");
    d.format = rt::upperAscii(text(w, "EXP_TYPE"));
    d.fields = fieldList(text(w, "EXP_FIELDS"));
    d.numberField = rt::upperAscii(text(w, "EXP_SEQFLD"));
    d.numberKey = rt::upperAscii(text(w, "EXP_SEQKEY"));
    return d;
}

} // namespace

std::optional<ExportDefinition> findExportDefinition(int workArea, int kind, int memoLinesArea)
{
    rt::WorkAreas& areas = rt::workAreas();
    // Declared before the table use, so it is destroyed after it and the selection is restored
    // last.
    rt::SelectionGuard keep(areas);
    const core::TableUse use(core::kExportDefinitionsArea);
    rt::WorkArea* w = use.area();
    if (!w)
        return std::nullopt; // no definitions table in this installation
    for (w->goTop(); !w->eof(); w->skip(1)) {
        if (whole(*w, "EXP_WAN") != workArea || whole(*w, "EXP_EXT") != kind)
            continue;
        // Without a memo-lines area from the caller, the first kind-3 row of the work area is
        // taken, whichever area it names.
        if (kind == 3 && memoLinesArea > 0 && whole(*w, "EXP_MEMWAN") != memoLinesArea)
            continue;
        return fromRow(*w);
    }
    return std::nullopt;
}

} // namespace kw::comm
