/*
 * Sorts the rows of an array in place by one column: it copies the values out row by row, orders
 * the copies and writes them back. A one-dimensional array is treated as rows with a single
 * column.
 */
#include "lists/array_listview/array_sort.h"

#include "runtime/value/compare.h"
#include "runtime/value/error.h"
#include "runtime/value/value.h"

#include <algorithm>
#include <vector>

namespace kw::lists {

using rt::Value;

namespace {

// Only the sign of the result counts. The error of a failed comparison is caught here so that it
// does not break off the sort.
int order(const Value& a, const Value& b)
{
    try {
        return rt::compareValues(a, b);
    } catch (const rt::RuntimeError&) {
        return static_cast<int>(a.kind()) - static_cast<int>(b.kind());
    }
}

} // namespace

void sortArrayRows(rt::ArrayValue& array, int column, bool descending)
{
    const int cols = array.twoDimensional() ? array.cols() : 1;
    // Columns count from 1; a column out of range leaves the array as it was.
    if (column < 1 || column > cols || array.rows() < 2)
        return;
    std::vector<std::vector<Value>> rows(static_cast<size_t>(array.rows()));
    for (int r = 1; r <= array.rows(); ++r)
        for (int c = 1; c <= cols; ++c)
            rows[static_cast<size_t>(r - 1)].push_back(array.element(array.indexOf(r, array.twoDimensional() ? c : 0)));
    const size_t key = static_cast<size_t>(column - 1);
    std::stable_sort(rows.begin(), rows.end(), [&](const std::vector<Value>& x, const std::vector<Value>& y) {
        const int c = order(x[key], y[key]);
        // Descending turns the test round instead of reversing the result, so equal rows keep
        // their order in both directions.
        return descending ? c > 0 : c < 0;
    });
    for (int r = 1; r <= array.rows(); ++r)
        for (int c = 1; c <= cols; ++c)
            array.element(array.indexOf(r, array.twoDimensional() ? c : 0)) =
                rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
}

} // namespace kw::lists
