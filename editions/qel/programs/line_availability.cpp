/*
 * Turns one list row into a small availability cursor. The list entry point resolves the
 * highlighted row to an alias and record and hands them to the alias-based one, which finds the
 * catalog line, positions the size scale, and builds the rows before it replaces the cursor. The
 * helpers pass their results partly through work area pointers: the catalog search and the scale
 * search leave their tables on the match, and later steps read from there. The cursor is rebuilt
 * on every call, also when no product was found, so its columns can differ from one call to the
 * next.
 */
#include "editions/qel/programs/line_availability.h"

#include "classes/base_controls/list_box.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kCursor = "yyavlrcrds";

// An empty alias or record 0 means no usable row; rowAvailability then skips the whole search.
struct ListRow {
    std::string alias;
    uint32_t record = 0;
};

// A list box only counts when it is filled from a cursor and has a selection. A null or other
// object matches neither cast and ends in the error.
ListRow highlighted(QObject* list)
{
    if (auto* box = qobject_cast<classes::ListBox*>(list)) {
        if (!box->isCursorList() || box->listIndex() < 1)
            return {};
        return {rt::fromQString(box->rowSource()), box->recordOf(box->listIndex())};
    }
    if (auto* view = qobject_cast<rt::ListView*>(list)) {
        const int row = view->highlightedRow();
        if (row < 1)
            return {};
        // A negative record number is clamped to 0 before the cast, as it would otherwise wrap to
        // a huge unsigned record.
        return {rt::fromQString(view->controlSource()), static_cast<uint32_t>(std::max(0, view->recordNumber(row)))};
    }
    throw rt::RuntimeError(rt::err::InvalidArgument, "The availability needs a list box or a list view.");
}

// The catalog line of the row: by its line id, else by style and colour.
bool findLine(rt::WorkArea& source, rt::WorkArea& lin)
{
    // The id wins when the row has one, and a miss by id does not fall back to style and colour. A
    // row without the CCODE field matches only a catalog line with a blank colour.
    const bool byId = hasField(source, "X_ID") && !fieldText(source, "X_ID").empty();
    const std::string id = byId ? fieldText(source, "X_ID") : "";
    const std::string style = hasField(source, "SCODE") ? fieldText(source, "SCODE") : "";
    const std::string colour = hasField(source, "CCODE") ? fieldText(source, "CCODE") : "";
    if (!byId && style.empty())
        return false;
    // The pointer stays on the matching line; the caller reads the scale and the flags from it.
    for (lin.goTop(); !lin.eof(); lin.skip(1))
        if (byId ? fieldText(lin, "X_ID") == id : fieldText(lin, "SCODE") == style && fieldText(lin, "CCODE") == colour)
            return true;
    return false;
}

// siz on the scale; its number of sizes (0 when the scale is not there).
int placeScale(const std::string& scale)
{
    // Leaving siz on the scale is part of the result, as the pane reads it afterwards. A miss
    // leaves siz at its end.
    core::xxopen(core::kSizeScalesArea);
    rt::WorkArea& siz = rt::workAreas().at(core::kSizeScalesArea);
    for (siz.goTop(); !siz.eof(); siz.skip(1))
        if (fieldText(siz, "Z_ID") == scale)
            return static_cast<int>(fieldNumber(siz, "ZNUMS"));
    return 0;
}

} // namespace

void lineAvailability(QObject* list)
{
    const ListRow row = highlighted(list);
    rowAvailability(row.alias, row.record);
}

void rowAvailability(const std::string& alias, uint32_t record)
{
    const ListRow row{alias, record};
    rt::WorkAreas& areas = rt::workAreas();
    int sizes = 0;
    bool found = false;
    std::vector<std::vector<Value>> rows;
    const int sourceArea = row.alias.empty() ? 0 : areas.areaOf(row.alias);
    if (sourceArea && row.record >= 1) {
        rt::WorkArea& source = areas.at(sourceArea);
        // Moving the source to the wanted record disturbs whoever displays it, so its position is
        // kept for the way out.
        const uint32_t at = source.recno();
        source.go(row.record);
        core::xxopen(core::kCatalogLinesArea);
        rt::WorkArea& lin = areas.at(core::kCatalogLinesArea);
        // When the source is the catalog itself, the go above has already put it on the line and
        // no search is needed.
        found = sourceArea == core::kCatalogLinesArea || findLine(source, lin);
        if (found) {
            sizes = placeScale(fieldText(lin, "Z_ID"));
            if (fieldFlag(lin, "XLAV")) {
                std::vector<Value> cells{Value::character("Now")};
                // With three sizes and only XLZ1 and XLZ3 set, the row reads Now, Yes, No, Yes.
                for (int i = 1; i <= sizes; ++i)
                    cells.push_back(Value::character(fieldFlag(lin, "XLZ" + std::to_string(i)) ? "Yes" : "No"));
                rows.push_back(cells);
            }
        }
        // The catalog stays on the product's line when it was the source. A remembered position
        // outside the table, such as end of file, is not restored.
        if (sourceArea != core::kCatalogLinesArea && at >= 1 && at <= source.table().recordCount())
            source.go(at);
    }
    if (!found) {
        // No product: the fields still match the scale siz stands on, so the
        // pane's columns find theirs.
        if (areas.used(core::kSizeScalesArea) && !areas.at(core::kSizeScalesArea).eof())
            sizes = static_cast<int>(fieldNumber(areas.at(core::kSizeScalesArea), "ZNUMS"));
    }
    std::vector<rt::FieldDef> fields;
    auto add = [&fields](std::string name, int width) {
        rt::FieldDef f;
        f.name = std::move(name);
        f.type = 'C';
        f.width = width;
        fields.push_back(f);
    };
    add("YYDATE", 8);
    // The field count must match the cells built above: one label plus one per size, so three
    // sizes give YYDATE and YY1 to YY3.
    for (int i = 1; i <= sizes; ++i)
        add("YY" + std::to_string(i), 4);
    // The previous call's cursor goes first, since the new one takes the same alias, possibly with
    // other columns.
    if (const int open = areas.areaOf(kCursor))
        areas.close(open);
    rt::WorkArea& cursor = rt::cursorFromRows(areas, 0, kCursor, fields, rows);
    cursor.goTop();
    areas.select(areas.areaOf(kCursor));
    core::setPublic("_TALLY", Value::numeric(static_cast<double>(rows.size()), 0));
}

void registerLineAvailability(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxlavQel", [](rt::ProcedureCall& c) {
        lineAvailability(c.passed() > 0 ? rt::toQObject(c.arg(0)) : nullptr);
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
