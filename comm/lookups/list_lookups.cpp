/*
 * Finds the row of a code in a built list or a global array, and gives back its position or
 * another column of it. Every comparison goes through sameCode and the first match wins.
 * findxxline works through global state: it makes the definition current, resets the list pointer,
 * then searches either the array or the cursor. findcodnm2 goes straight to a named array and
 * leaves the pointer alone.
 */
#include "comm/lookups/list_lookups.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "lists/built/list_definition.h"
#include "runtime/lang/command_text.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/compare.h"
#include "runtime/value/error.h"

#include <algorithm>

namespace kw::comm {

using rt::Value;

namespace {

const Value& cell(const rt::ArrayValue& a, int row, int col) { return a.twoDimensional() ? a.at(row, col) : a.at(row); }

int rowOf(const rt::ArrayValue& a, const Value& code, int col)
{
    // Rows count from 1, which leaves 0 free to mean no match.
    for (int r = 1; r <= a.rows(); ++r)
        if (sameCode(cell(a, r, col), code))
            return r;
    return 0;
}

// The name of the global value that holds the code reads that value, even
// where a field of the same name stands in the selected table; anything
// else is an expression.
Value codeOf(std::string_view codeExpression)
{
    const std::string name = rt::plainVariableName(codeExpression);
    // A global that holds an array is not taken as the code; its name goes on to the evaluator
    // like any other expression.
    if (!name.empty())
        if (const rt::Globals::Cell* c = core::programRuntime().globals.find(name); c && !c->value.isArray())
            return c->value;
    return core::programRuntime().interpreter.evaluator().evaluate(codeExpression);
}

} // namespace

bool sameCode(const Value& a, const Value& b)
{
    if (a.isCharacter() && b.isCharacter())
        return rt::equalValues(a, b, rt::TextMatch::Padded);
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    // Null matches nothing, not even another null. A text and a number, such as "5" and 5, reach
    // the last line and fail on their kinds.
    if (a.isArray() || b.isArray() || a.isObject() || b.isObject() || a.isNull() || b.isNull())
        return false;
    return a.kind() == b.kind() && a.sameAs(b);
}

void findxxline(std::string_view id, std::string_view codeExpression, int /*redisplay*/, int absentRow, int codeColumn)
{
    const lists::ListDefinition d = lists::openarray(id);
    // Cleared before the search, so an empty list or a miss in a cursor cannot leave the row of an
    // earlier lookup behind.
    core::setGlobal(d.pointer, Value::numeric(0, 0));
    const Value count = core::globalValue(d.count);
    if (!count.isNumber() || count.number() == 0)
        return;
    // Evaluated before the list cursor is selected below, so that selecting it cannot change what
    // a field name in the expression refers to.
    const Value code = codeOf(codeExpression);
    if (!d.intoCursor) {
        const rt::ArrayValue& a = core::programRuntime().globals.array(d.name);
        const int cols = a.twoDimensional() ? a.cols() : 1;
        // With codeColumn 0, five columns are searched in column 3 and two columns in column 1. An
        // explicit 4 on a three-column list raises the error below.
        const int col = codeColumn > 0 ? codeColumn : cols >= 3 ? 3 : 1;
        if (col > cols)
            throw rt::RuntimeError(rt::err::InvalidSubscript,
                                   "The list " + d.name + " has no column " + std::to_string(col) + ".");
        const int row = rowOf(a, code, col);
        core::setGlobal(d.pointer, Value::numeric(row > 0 ? row : absentRow, 0));
        return;
    }
    rt::WorkAreas& areas = rt::workAreas();
    const int area = areas.areaOf(d.name);
    if (area == 0)
        throw rt::RuntimeError(rt::err::AliasNotFound, "The list cursor " + d.name + " is not open.");
    areas.select(area);
    rt::WorkArea& w = areas.at(area);
    const int field = w.fieldIndex("F" + std::to_string(codeColumn > 0 ? codeColumn : 3));
    for (w.goTop(); !w.eof(); w.skip(1))
        if (sameCode(w.value(field), code)) {
            core::setGlobal(d.pointer, Value::numeric(w.recno(), 0));
            return;
        }
}

Value findcodnm2(std::string_view arrayName, const Value& code, int column, int codeColumn)
{
    const rt::ArrayValue& a = core::programRuntime().globals.array(arrayName);
    // For a one-dimensional array cell ignores the column, so 0 does no harm; otherwise a
    // codeColumn below 1 is raised to 1.
    const int row = rowOf(a, code, a.twoDimensional() ? std::max(codeColumn, 1) : 0);
    if (row == 0)
        return Value::character("");
    return cell(a, row, std::max(column, 1));
}

} // namespace kw::comm
