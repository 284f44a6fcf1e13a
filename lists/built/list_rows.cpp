/*
 * Works on list arrays in place, reaching one- and two-dimensional arrays alike through columnsOf
 * and cell, so that a plain array behaves as a list of one column. Sorting and inserting first
 * copy the rows out and then write them back, which keeps a row's columns together. rowblank
 * instead finds its array through the current list definition, which therefore has to be set
 * before the call.
 */
#include "lists/built/list_rows.h"

#include "core/startup/startup_runtime.h"
#include "lists/built/list_definition.h"
#include "runtime/value/compare.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <vector>

namespace kw::lists {

using rt::Value;

namespace {

// Texts by their bytes, numbers by value; mixed kinds keep their order.
bool before(const Value& a, const Value& b)
{
    // Two values are ordered only when both are of one kind; a date and a datetime count as
    // different kinds.
    const bool texts = a.isCharacter() && b.isCharacter();
    const bool numbers = a.isNumber() && b.isNumber();
    const bool dates = (a.isDate() && b.isDate()) || (a.isDateTime() && b.isDateTime());
    if (!texts && !numbers && !dates)
        return false;
    return rt::compareValues(a, b) < 0;
}

int columnsOf(const rt::ArrayValue& a) { return a.twoDimensional() ? a.cols() : 1; }

Value& cell(rt::ArrayValue& a, int row, int col) { return a.twoDimensional() ? a.at(row, col) : a.at(row); }

} // namespace

void sortRowsByFirstColumn(rt::ArrayValue& rows)
{
    const int cols = columnsOf(rows);
    std::vector<std::vector<Value>> copy(static_cast<size_t>(rows.rows()));
    for (int r = 1; r <= rows.rows(); ++r)
        for (int c = 1; c <= cols; ++c)
            copy[static_cast<size_t>(r - 1)].push_back(cell(rows, r, c));
    // Only the first column is compared, but whole row vectors are moved, so record numbers and
    // keys stay with their display text.
    std::stable_sort(copy.begin(), copy.end(),
                     [](const std::vector<Value>& a, const std::vector<Value>& b) { return before(a[0], b[0]); });
    for (int r = 1; r <= rows.rows(); ++r)
        for (int c = 1; c <= cols; ++c)
            cell(rows, r, c) = copy[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
}

void insertBlankRow(rt::ArrayValue& rows, int count)
{
    const int cols = columnsOf(rows);
    // A count of 3 gives 4 rows; a negative count is taken as 0 and leaves just the blank row.
    // With 5 old rows and a count of 3, rows 1 to 3 are kept.
    const int total = std::max(count, 0) + 1;
    std::vector<std::vector<Value>> moved;
    for (int r = 1; r <= std::min(rows.rows(), total - 1); ++r) {
        std::vector<Value> row;
        for (int c = 1; c <= cols; ++c)
            row.push_back(cell(rows, r, c));
        moved.push_back(std::move(row));
    }
    // The old rows have been copied out by now, since resizing may rearrange the cells. A column
    // count of 0 keeps a one-dimensional array one-dimensional.
    rows.redimension(total, rows.twoDimensional() ? cols : 0);
    for (int r = 1; r <= total; ++r)
        for (int c = 1; c <= cols; ++c)
            cell(rows, r, c) = Value::logical(false);
    cell(rows, 1, 1) = Value::character(" ");
    // Index 0 goes to row 2, behind the blank row. If the array had fewer rows than count, the
    // remaining rows stay false.
    for (size_t i = 0; i < moved.size(); ++i)
        for (int c = 1; c <= cols; ++c)
            cell(rows, static_cast<int>(i) + 2, c) = moved[i][static_cast<size_t>(c - 1)];
}

void rowblank(std::string_view text, int row)
{
    const ListDefinition d = currentDefinition();
    rt::ArrayValue& a = core::programRuntime().globals.array(d.name);
    cell(a, row, 1) = Value::character(std::string(text));
    // Row 1 is the model for the column types below, so its other columns must not be blanked.
    if (row == 1)
        return;
    for (int c = 2; c <= columnsOf(a); ++c) {
        const Value& model = cell(a, 1, c);
        if (model.isCharacter())
            cell(a, row, c) = Value::character(" ");
        else if (model.isDate())
            cell(a, row, c) = rt::blankValue('D');
        else if (model.isLogical())
            cell(a, row, c) = Value::logical(false);
        else if (model.isNumber())
            cell(a, row, c) = Value::numeric(0, 0);
    }
}

} // namespace kw::lists
