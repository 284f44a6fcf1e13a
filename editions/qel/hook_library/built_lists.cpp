/*
 * Locates a list by the settings that openarray leaves in globals, then reads its rows. builtList
 * comes first: it runs openarray and copies the names into a BuiltList. The other functions look
 * the array, cursor or row pointer up by those names on each call, so they see the contents of
 * that moment. listColumn reads both kinds of list; listCell reads arrays.
 */
#include "editions/qel/hook_library/built_lists.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/table/work_areas.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

// Drops a leading "m." so the globals and work areas can be searched by bare name: "m.oxseason"
// gives "oxseason". A value that is not text gives an empty name.
std::string nameOf(const Value& v)
{
    std::string s = v.isCharacter() ? core::trimmed(v.text()) : std::string{};
    if (s.size() > 2 && (s[0] == 'm' || s[0] == 'M') && s[1] == '.')
        s = s.substr(2);
    return s;
}

// The pointer is borrowed from the global's value, so it must not be kept across a call that may
// rebuild the array.
const rt::ArrayValue* arrayOf(const BuiltList& list)
{
    const rt::Globals::Cell* cell = core::programRuntime().globals.find(list.name);
    return cell && cell->value.isArray() ? cell->value.arrayRef().get() : nullptr;
}

} // namespace

BuiltList builtList(std::string_view listId)
{
    core::callProcedure("openarray", {Value::character(std::string(listId))});
    BuiltList out;
    out.name = nameOf(core::globalValue("arr"));
    out.rowPointer = nameOf(core::globalValue("xx"));
    out.rowCount = nameOf(core::globalValue("nv"));
    out.cursor = core::globalFlag("intocursor");
    return out;
}

std::vector<Value> listColumn(const BuiltList& list, int col)
{
    std::vector<Value> out;
    if (list.cursor) {
        rt::WorkAreas& areas = rt::workAreas();
        const int area = areas.areaOf(list.name);
        if (area == 0)
            return out;
        rt::WorkArea& w = areas.at(area);
        // Columns count from 1 here but fields from 0, hence the col - 1 below.
        if (col < 1 || col > w.table().fieldCount())
            return out;
        // The walk moves the cursor's own record pointer and leaves it at end of file.
        for (w.goTop(); !w.eof(); w.skip(1))
            out.push_back(w.value(col - 1));
        return out;
    }
    const rt::ArrayValue* a = arrayOf(list);
    if (!a)
        return out;
    // The list's count says how many rows are real: an empty list keeps one
    // row for its empty-list text.
    int rows = a->rows();
    // The count can lower the number of rows but not raise it: one array row with a count of 0
    // gives no rows.
    if (const Value n = core::globalValue(list.rowCount); n.isNumber() && n.number() >= 0 && n.number() < rows)
        rows = static_cast<int>(n.number());
    for (int r = 1; r <= rows; ++r)
        out.push_back(a->twoDimensional() ? (col <= a->cols() ? a->at(r, col) : Value()) : a->at(r));
    return out;
}

int currentRow(const BuiltList& list)
{
    const Value v = core::globalValue(list.rowPointer);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

Value listCell(const BuiltList& list, int row, int col)
{
    const rt::ArrayValue* a = arrayOf(list);
    if (!a || row < 1 || row > a->rows() || col < 1 || (a->twoDimensional() && col > a->cols()))
        return Value::logical(false);
    return a->twoDimensional() ? a->at(row, col) : (col == 1 ? a->at(row) : Value::logical(false));
}

} // namespace kw::editions::qel
