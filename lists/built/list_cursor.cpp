/*
 * Gives lists their cursors, either from a query's result or from a global array. Both ways pick a
 * work area by stepping in thousands from a base number and close older cursors of the same name,
 * so that one alias does not stay open twice. Query results are copied with their structure, while
 * arrays become text columns whose widths have to be measured before the cursor can be created.
 */
#include "lists/built/list_cursor.h"

#include "core/startup/startup_runtime.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <algorithm>

namespace kw::lists {

using rt::Value;

namespace {

// Work areas 1000 + n, 2000 + n ... stand for as many places as anyone uses.
constexpr int kMostPlaces = 1000;

bool sameName(std::string_view a, std::string_view b) { return rt::upperAscii(a) == rt::upperAscii(b); }

// Aliases are compared without regard to case. The area given as keep stays open even if its alias
// matches; the default 0 spares none.
void closeNamed(rt::WorkAreas& areas, std::string_view name, int keep = 0)
{
    for (int a : areas.openAreas())
        if (a != keep && sameName(areas.at(a).alias(), name))
            areas.close(a);
}

std::string textForm(const Value& v)
{
    try {
        return rt::valueText(v, rt::settings());
    } catch (const rt::RuntimeError&) {
        return {}; // objects and arrays have no text form
    }
}

} // namespace

int listCursorArea(std::string_view listName, int sourceArea)
{
    rt::WorkAreas& areas = rt::workAreas();
    // For source area 45 this tries 1045, 2045, 3045 and so on. If 1045 holds another table and
    // 2045 holds this list's cursor, 2045 is returned, and the caller has to close that cursor
    // before making a new one there.
    for (int k = 1; k <= kMostPlaces; ++k) {
        const int area = k * 1000 + sourceArea;
        if (!areas.used(area) || sameName(areas.at(area).alias(), listName))
            return area;
    }
    throw rt::RuntimeError(rt::err::AliasInUse,
                           "No work area is free for the list cursor " + std::string(listName) + ".");
}

void placeListCursor(std::string_view listName, int sourceArea)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int from = areas.areaOf(kQueryCursor);
    if (from == 0)
        throw rt::RuntimeError(rt::err::AliasNotFound, "The query made no cursor _CURTEMP.");
    const int to = listCursorArea(listName, sourceArea);
    // Clears the chosen area if it held the list's previous cursor, and also a previous cursor
    // left in a higher area when a lower one has become free. The query result is spared because
    // its rows are still to be copied.
    closeNamed(areas, listName, from);
    rt::WorkArea& result = areas.at(from);
    rt::WorkArea& list = rt::cursorLike(areas, to, listName, result);
    list.appendFrom(result.table());
    // Closed only after the copy, since result refers to the table in this area.
    areas.close(from);
    areas.select(to);
    areas.at(to).goTop();
}

void array2cursor(std::string_view arrayName)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int caller = areas.selected();
    // A copy of the array, not a reference, so what follows works on a fixed set of values.
    const rt::ArrayValue source = core::programRuntime().globals.array(arrayName);
    const int rows = source.rows();
    const int cols = source.twoDimensional() ? source.cols() : 1;
    const auto at = [&](int r, int c) -> const Value& {
        return source.twoDimensional() ? source.at(r, c) : source.at(r);
    };
    std::vector<std::vector<std::string>> texts(static_cast<size_t>(rows));
    // Widths start at 1, so a column of empty texts still makes a valid field. "Oak" and "Walnut"
    // give 6; a text of 300 characters gives 254.
    std::vector<int> widths(static_cast<size_t>(cols), 1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            std::string t = textForm(at(r, c));
            widths[static_cast<size_t>(c - 1)] =
                std::max(widths[static_cast<size_t>(c - 1)], std::min(254, static_cast<int>(t.size())));
            texts[static_cast<size_t>(r - 1)].push_back(std::move(t));
        }
    std::vector<rt::FieldDef> fields;
    for (int c = 1; c <= cols; ++c) {
        rt::FieldDef f;
        f.name = "F" + std::to_string(c);
        f.type = 'C';
        f.width = widths[static_cast<size_t>(c - 1)];
        fields.push_back(f);
    }
    // Closed before the search for a free area, so a repeated call can reuse the place of its own
    // earlier cursor.
    closeNamed(areas, arrayName);
    int area = 0;
    for (int k = 1; k <= kMostPlaces && area == 0; ++k)
        if (!areas.used(k * 1000 + 99))
            area = k * 1000 + 99;
    if (area == 0)
        throw rt::RuntimeError(rt::err::AliasInUse,
                               "No work area is free for the cursor " + std::string(arrayName) + ".");
    rt::WorkArea& cursor = rt::createCursor(areas, area, arrayName, fields);
    for (const auto& row : texts) {
        cursor.appendBlank();
        std::vector<std::pair<int, Value>> values;
        // Field positions count from 0 here, so index 0 fills F1. Texts are cut to 254 characters
        // to match the widest field.
        for (size_t c = 0; c < row.size(); ++c)
            values.emplace_back(static_cast<int>(c), Value::character(row[c].substr(0, 254)));
        cursor.replace(values);
    }
    cursor.goTop();
    areas.select(caller);
}

} // namespace kw::lists
