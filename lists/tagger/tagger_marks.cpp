/*
 * Carries the tagger's answer back into the cursor or the dictionary list's array. In tag mode the
 * result text becomes a key set, the key expression is evaluated on each record the source shows,
 * and matching rows get the marker; in pick mode the first row with the key becomes the current
 * one. The array functions must call openarray before they ask for the current list or pointer
 * name. Keys are compared without trailing blanks throughout.
 */
#include "lists/tagger/tagger_marks.h"

#include "lists/built/list_definition.h"
#include "lists/listview/filter_tagger.h"
#include "lists/tagging/current_list.h"
#include "lists/tagging/cursor_marker.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <cstdlib>

namespace kw::lists {

using rt::Value;

namespace {

// For a text of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
// text is erased as intended.
std::string withoutTrailingBlanks(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A key as the list shows it, without its trailing blanks.
std::string keyText(const Value& v)
{
    return withoutTrailingBlanks(v.isCharacter() ? v.text() : rt::valueText(v, rt::settings()));
}

// A numeric value matches any spelling of the same number, so 7 equals "7.00" and "  7". The key
// must be consumed to its end: "7A" does not match 7, and an empty key does not match 0.
bool sameKey(const Value& v, const std::string& key)
{
    if (v.isNumber()) {
        char* end = nullptr;
        const std::string k = withoutTrailingBlanks(key);
        const double n = std::strtod(k.c_str(), &end);
        return end && end != k.c_str() && *end == '\0' && v.number() == n;
    }
    return keyText(v) == withoutTrailingBlanks(key);
}

// Columns count from 1, and a one-dimensional array has column 1 only. The 0 that arrayColumnOf
// returns for "no column" is refused here too.
bool hasColumn(const rt::ArrayValue& a, int column)
{
    return column >= 1 && (a.twoDimensional() ? column <= a.cols() : column == 1);
}

// Walks the records the source shows now and puts its pointer back.
template <typename F>
void eachRecord(rt::WorkArea& source, F f)
{
    // Both are read before goTop moves the pointer. The callback must leave the pointer where it
    // is, as skip(1) continues from the current record.
    const uint32_t recno = source.recno();
    const bool eof = source.eof();
    for (source.goTop(); !source.eof(); source.skip(1))
        f();
    // End of file has no record to go to, so it is restored with goEof, as is a record number
    // outside the table.
    if (eof || recno < 1 || recno > source.reccount())
        source.goEof();
    else
        source.go(recno);
}

} // namespace

std::unordered_set<std::string> taggedKeySet(const std::string& result)
{
    std::unordered_set<std::string> keys;
    for (std::string& k : taggedKeys(result))
        keys.insert(withoutTrailingBlanks(std::move(k)));
    return keys;
}

// Accepts F and digits only, in either case and with blanks around: " f12 " gives 12, while "F",
// "KEY" and "F2+F3" give 0.
int arrayColumnOf(const std::string& keyExpression)
{
    std::string t = rt::upperAscii(keyExpression);
    t.erase(0, t.find_first_not_of(' '));
    t = withoutTrailingBlanks(t);
    if (t.size() < 2 || t[0] != 'F')
        return 0;
    int n = 0;
    for (size_t i = 1; i < t.size(); ++i) {
        // The limit is tested before the multiplication, so n stays at 10009 or below and cannot
        // overflow however many digits follow.
        if (t[i] < '0' || t[i] > '9' || n > 1000)
            return 0;
        n = n * 10 + (t[i] - '0');
    }
    return n;
}

void markTaggedCursorRows(rt::WorkArea& source, const std::string& keyExpression,
                          const std::unordered_set<std::string>& keys)
{
    if (keys.empty())
        return;
    const rt::CompiledExpr key = source.compile(keyExpression);
    // Fetched once, so the test and the tagging use the same marker for the whole walk.
    const Marker m = currentMarker();
    eachRecord(source, [&] {
        if (keys.count(keyText(source.evaluate(key))) && !isTagged(cursorText(source), m))
            tagCursorRow(source, false, m);
    });
}

void markTaggedArrayRows(rt::WorkArea& source, const std::string& keyExpression,
                         const std::unordered_set<std::string>& keys, const std::string& arrayId)
{
    if (keys.empty())
        return;
    // The tagged rows' key values, as the source holds them.
    std::vector<Value> tagged;
    const rt::CompiledExpr key = source.compile(keyExpression);
    eachRecord(source, [&] {
        Value v = source.evaluate(key);
        if (keys.count(keyText(v)))
            tagged.push_back(std::move(v));
    });
    // Without a column or a matching record the function ends here, before the array is opened.
    const int column = arrayColumnOf(keyExpression);
    if (column == 0 || tagged.empty())
        return;
    {
        rt::SelectionGuard selection(rt::workAreas());
        openarray(arrayId);
    }
    // A reference, so the marks written below land in the list's own array.
    rt::ArrayValue& a = listArray(currentListName());
    if (!hasColumn(a, column))
        return;
    const Marker m = currentMarker();
    for (const Value& v : tagged) {
        const std::string k = keyText(v);
        for (int r = 1; r <= a.rows(); ++r) {
            if (!sameKey(arrayCell(a, r, column), k))
                continue;
            Value& first = arrayCell(a, r, 1);
            if (first.isCharacter() && !isTagged(first.text(), m))
                first = Value::character(taggedText(first.text(), false, m));
            // Leaves the search at the first row with this key, even if that row was already
            // marked or its first cell is no text.
            break;
        }
    }
}

bool goToPickedRecord(rt::WorkArea& source, const std::string& keyExpression, const std::string& key)
{
    const rt::CompiledExpr compiled = source.compile(keyExpression);
    // Record numbers start at 1, which leaves 0 free for "not found". The walk cannot stop early,
    // so the test for 0 keeps the first match.
    uint32_t found = 0;
    eachRecord(source, [&] {
        if (found == 0 && sameKey(source.evaluate(compiled), key))
            found = source.recno();
    });
    if (found == 0)
        return false;
    // Has to follow eachRecord, which puts the pointer back when it ends.
    source.go(found);
    return true;
}

void pointAtPickedArrayRow(const std::string& keyExpression, const std::string& key, const std::string& arrayId)
{
    {
        rt::SelectionGuard selection(rt::workAreas());
        openarray(arrayId);
    }
    const int column = arrayColumnOf(keyExpression);
    int row = 0;
    rt::ArrayValue& a = listArray(currentListName());
    // The row count is tested first because the cell of row 1 is read next.
    if (a.rows() > 0 && hasColumn(a, column)) {
        // Compared as a number when the column holds numbers.
        const bool numbers = arrayCell(a, 1, column).isNumber();
        for (int r = 1; r <= a.rows() && row == 0; ++r) {
            const Value& cell = arrayCell(a, r, column);
            if (numbers ? sameKey(cell, key) : keyText(cell) == withoutTrailingBlanks(key))
                row = r;
        }
    }
    // Set in every case, so a search without a match resets the pointer to 0 instead of leaving
    // the earlier row.
    setGlobalValue(currentPointerName(), Value::numeric(row, 0));
}

} // namespace kw::lists
