/*
 * Searches the current list's array column by column, each from top to bottom, and leaves the
 * hit's row in the list's pointer. Both searches first make their definition current, because the
 * array, the pointer and the column count are all found through it. dollarfind can go on from an
 * earlier hit, whose place the caller keeps in element; ascanfind starts at the top each time.
 * Search text and cell text are both put in upper case before they are compared.
 */
#include "lists/tagging/list_search.h"

#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/store/globals.h"
#include "runtime/value/date.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace kw::lists {

using rt::Value;

namespace {

// The number a search text reads as: an optional sign, digits and a point,
// after leading blanks; nothing when it holds no digit there, so that a
// word does not find every zero.
std::optional<double> numberOf(const std::string& text)
{
    // "-12.5KG" reads as -12.5 and "1.2.3" as 1.2, since the conversion stops at the second point;
    // "." and "ABC" read as nothing.
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    const size_t start = i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    bool digits = false;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) {
        digits = digits || text[i] != '.';
        ++i;
    }
    if (!digits)
        return std::nullopt;
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

// A month/day/year text as a day; 0 when it is no real date.
int32_t dateOf(const std::string& text)
{
    // A copy, so the date order in force elsewhere is not disturbed.
    rt::LangSettings s = rt::settings();
    s.dateOrder = rt::DateOrder::American;
    return rt::parseDate(text, s);
}

bool cellMatches(const Value& cell, const std::string& upperSearch)
{
    if (cell.isDate() || cell.isDateTime()) {
        const int32_t day = dateOf(upperSearch);
        // The division drops the time of day, so a date finds every moment of that day.
        const int32_t cellDay =
            cell.isDate() ? cell.julianDay() : static_cast<int32_t>(cell.dateTimeMs() / rt::kMsPerDay);
        // A text that is no date gives 0 and must not match, whatever day the cell holds.
        return day != 0 && day == cellDay;
    }
    if (cell.isNumber()) {
        const std::optional<double> n = numberOf(upperSearch);
        // The tolerance absorbs rounding and grows with the number sought: 1e-9 up to 1, and 0.002
        // for 2000000.
        return n && std::fabs(*n - cell.number()) <= 1e-9 * std::max(1.0, std::fabs(*n));
    }
    if (cell.isCharacter())
        return upperText(cell.text()).find(upperSearch) != std::string::npos;
    return false;
}

// Dates and numbers never match here, unlike in cellMatches.
bool textCellContains(const Value& cell, const std::string& upperSearch)
{
    return cell.isCharacter() && upperText(cell.text()).find(upperSearch) != std::string::npos;
}

int columnsOf(const rt::ArrayValue& a) { return a.twoDimensional() ? a.cols() : 1; }

// Elements are counted along the rows from 1: with 3 columns, row 2, column 2 is element 5.
int elementOf(const rt::ArrayValue& a, int row, int col) { return (row - 1) * columnsOf(a) + col; }

void setPointer(int row) { setGlobalValue(currentPointerName(), Value::numeric(row, 0)); }

} // namespace

bool dollarfind(const std::string& definitionId, const std::string& searchText, const std::string& columnMask,
                int& element)
{
    callRoutine("openarray", {Value::character(definitionId)});
    const std::string text = upperText(rt::trimmed(searchText));
    const std::string mask = rt::trimmed(columnMask);
    rt::ArrayValue& a = listArray(currentListName());
    const int width = columnsOf(a);
    // The smallest of the three keeps both the mask and the array within bounds in the loops
    // below.
    const int searched = std::min({static_cast<int>(mask.size()), globalWhole("nc"), width});
    const int rows = a.rows();

    int startRow = 1;
    int startCol = 1;
    const bool fromTop = element <= 0;
    if (!fromTop) {
        // Undoes elementOf and moves one row down: with 3 columns, element 5 was row 2, column 2,
        // so the search goes on at row 3, column 2.
        startRow = (element - 1) / width + 2;
        startCol = (element - 1) % width + 1;
        // The hit was in the last row, so the next cell in search order is the top of the next
        // column.
        if (startRow > rows) {
            startRow = 1;
            ++startCol;
        }
    }
    // An empty text is contained in every text and would hit at once, so it counts as not found.
    if (!text.empty())
        for (int col = startCol; col <= searched; ++col) {
            if (mask[static_cast<size_t>(col - 1)] != '1')
                continue;
            // Just the first column starts below the hit; later ones start at row 1.
            for (int row = col == startCol ? startRow : 1; row <= rows; ++row)
                if (cellMatches(arrayCell(a, row, col), text)) {
                    setPointer(row);
                    element = elementOf(a, row, col);
                    return true;
                }
        }
    // When going on from a hit fails, the pointer stays on that hit's row.
    if (fromTop)
        setPointer(0);
    else
        element = 0;
    return false;
}

bool ascanfind(const std::string& definitionId, const std::string& searchText)
{
    callRoutine("openarray", {Value::character(definitionId)});
    const std::string text = upperText(rt::trimmed(searchText));
    const Value& maskValue = listGlobals().get("cs");
    // A mask that is no text flags no column, and nothing is found.
    const std::string mask = maskValue.isCharacter() ? maskValue.text() : std::string();
    rt::ArrayValue& a = listArray(currentListName());
    const int searched = std::min({static_cast<int>(mask.size()), globalWhole("nc"), columnsOf(a)});
    bool found = false;
    if (!text.empty())
        for (int col = 1; col <= searched && !found; ++col) {
            if (mask[static_cast<size_t>(col - 1)] != '1')
                continue;
            for (int row = 1; row <= a.rows(); ++row)
                if (textCellContains(arrayCell(a, row, col), text)) {
                    setPointer(row);
                    found = true;
                    break;
                }
        }
    // An empty search text ends here as well.
    if (!found)
        setPointer(1);
    // A missing sg counts as off; the redisplay does not depend on a hit.
    const rt::Globals::Cell* redisplay = listGlobals().find("sg");
    if (redisplay && redisplay->value.isLogical() && redisplay->value.logical())
        callRoutine("show_gets");
    return found;
}

} // namespace kw::lists
