// The functions the evaluator runs itself: those that need lazy arguments,
// names instead of values (arrays, fields), the global values, the calling
// routine or the open tables.
#include "runtime/expr/nodes.h"
#include "runtime/value/text_case.h"

#include "runtime/expr/textcmp.h"
#include "runtime/value/compare.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kw::rt {

namespace {

using Args = std::vector<CallArg>;

// A slot can be present without a node; that counts as omitted, just like an index past the end.
// The functions below can therefore ask for an optional argument by position without looking at
// the size first.
bool given(const Args& a, size_t i) { return i < a.size() && a[i].node; }

// An argument of its own: it stays as it is whatever the next argument does.
Value arg(Evaluator& ev, const Args& a, size_t i)
{
    if (!given(a, i))
        return Value();
    Value v = a[i].node->eval(ev);
    // This must happen before the value leaves: callers keep it while they evaluate further
    // arguments, and a text that is only lent could change under them.
    v.own();
    return v;
}

// An argument read before anything else is evaluated: it may lend its text.
Value lentArg(Evaluator& ev, const Args& a, size_t i) { return given(a, i) ? a[i].node->eval(ev) : Value(); }

Value number(double v) { return Value::numeric(v, 0); }

// The fallback stands in for an omitted argument only; a given value that is not a number is an
// error. Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
int intArg(Evaluator& ev, const Args& a, size_t i, int fallback)
{
    if (!given(a, i))
        return fallback;
    const Value v = arg(ev, a, i);
    if (!v.isNumber())
        throwInvalidArgument();
    const double d = v.number();
    // The cast to int is undefined outside the int range, so infinities, NaN and anything beyond
    // plus or minus 2147483647 are refused first.
    if (!std::isfinite(d) || d < -2147483647.0 || d > 2147483647.0)
        throwInvalidArgument();
    return static_cast<int>(d);
}

std::string textArg(Evaluator& ev, const Args& a, size_t i)
{
    const Value v = arg(ev, a, i);
    if (!v.isCharacter())
        throwInvalidArgument();
    return v.text();
}

// Brings area and tag names into one form: " cust " becomes "CUST". Just blanks at the two ends
// are cut; tabs and inner blanks stay.
std::string upperTrimmed(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return upperAscii(s.substr(b, e - b));
}

// Text is empty when it holds nothing but blanks, tabs, carriage returns and line feeds, so
// zero-length text is empty too. Numbers and dates are empty at zero, logicals at false; a kind
// not listed here is not empty.
bool isEmptyValue(const Value& v)
{
    switch (v.kind()) {
    case ValueKind::Character: {
        const std::string_view t = v.textView();
        return std::all_of(t.begin(), t.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    }
    case ValueKind::Numeric:
    case ValueKind::Integer:
    case ValueKind::Currency: return v.number() == 0;
    case ValueKind::Date: return v.julianDay() == 0;
    case ValueKind::DateTime: return v.dateTimeMs() == 0;
    case ValueKind::Logical: return !v.logical();
    default: return false;
    }
}

// ------------------------------------------------------------ general

Value fnIif(Evaluator& ev, const Args& a)
{
    // The condition is settled first and then just the chosen branch is evaluated, so the other
    // may hold an expression that would fail. A null condition takes the false branch instead of
    // raising an error.
    const Value c = arg(ev, a, 0);
    if (c.isNull())
        return lentArg(ev, a, 2);
    if (!c.isLogical())
        throwInvalidArgument();
    return lentArg(ev, a, c.logical() ? 1 : 2);
}

Value fnEvaluate(Evaluator& ev, const Args& a) { return ev.evaluate(textArg(ev, a, 0)); }

Value fnType(Evaluator& ev, const Args& a)
{
    const std::string text = textArg(ev, a, 0);
    const int mode = intArg(ev, a, 1, 0);
    // The fallback 0 is for an omitted mode; a mode that is given has to be 1, so an explicit 0 is
    // refused as well.
    if (given(a, 1) && mode != 1)
        throwInvalidArgument();
    return Value::character(ev.typeOf(text, mode == 1));
}

Value fnVartype(Evaluator& ev, const Args& a)
{
    Value v;
    // A variable that does not exist is an answer here, not a failure: that one error becomes "U",
    // and other runtime errors go on to the caller.
    try {
        v = arg(ev, a, 0);
    } catch (const RuntimeError& e) {
        if (e.number() != err::VariableNotFound)
            throw;
        return Value::character("U");
    }
    // Null is tested before the type letter is asked for. The second argument is evaluated in this
    // case only; a true one turns the answer from "X" into "L".
    if (v.isNull()) {
        const Value flag = arg(ev, a, 1);
        return Value::character(flag.isLogical() && flag.logical() ? "L" : "X");
    }
    return Value::character(std::string(1, v.typeLetter()));
}

Value fnEmpty(Evaluator& ev, const Args& a) { return Value::logical(isEmptyValue(lentArg(ev, a, 0))); }
Value fnIsnull(Evaluator& ev, const Args& a) { return Value::logical(lentArg(ev, a, 0).isNull()); }

// The second argument is evaluated only when the first is null, so its side effects and errors do
// not occur otherwise.
Value fnNvl(Evaluator& ev, const Args& a)
{
    Value v = arg(ev, a, 0);
    return v.isNull() ? arg(ev, a, 1) : v;
}

Value fnEvl(Evaluator& ev, const Args& a)
{
    Value v = arg(ev, a, 0);
    // Null is tested before emptiness, and either one brings in the second argument: EVL(0, 5)
    // gives 5, EVL(3, 5) gives 3 without evaluating the 5.
    return v.isNull() || isEmptyValue(v) ? arg(ev, a, 1) : v;
}

Value fnInlist(Evaluator& ev, const Args& a)
{
    const Value x = arg(ev, a, 0);
    if (x.isNull())
        return Value::null();
    // A null in the list leaves the answer open but does not stop the search: INLIST(1, NULL, 1)
    // is true, INLIST(3, NULL, 1) is null. The first match returns at once, and the arguments
    // after it are not evaluated.
    bool sawNull = false;
    for (size_t i = 1; i < a.size(); ++i) {
        const Value r = comparison(BinOp::Eq, x, arg(ev, a, i), ev.settings());
        if (r.isNull())
            sawNull = true;
        else if (r.logical())
            return Value::logical(true);
    }
    return sawNull ? Value::null() : Value::logical(false);
}

Value fnBetween(Evaluator& ev, const Args& a)
{
    // All three are evaluated before the null test, so one null bound makes the answer null even
    // where the other bound alone would exclude the value. Both bounds belong to the range.
    const Value x = arg(ev, a, 0), lo = arg(ev, a, 1), hi = arg(ev, a, 2);
    if (x.isNull() || lo.isNull() || hi.isNull())
        return Value::null();
    return Value::logical(comparison(BinOp::Ge, x, lo, ev.settings()).logical() &&
                          comparison(BinOp::Le, x, hi, ev.settings()).logical());
}

// Shared by MAX and MIN. It keeps the best value so far, which has to own its text because later
// arguments are evaluated while it is held. A null ends the walk as the answer, and what follows
// it is not evaluated.
Value extreme(Evaluator& ev, const Args& a, bool wantMax)
{
    Value best = arg(ev, a, 0);
    if (best.isNull())
        return best;
    for (size_t i = 1; i < a.size(); ++i) {
        Value v = arg(ev, a, i);
        if (v.isNull())
            return v;
        // texts order by the padded comparison, whatever SET EXACT says
        const bool better = v.isCharacter() && best.isCharacter()
                                ? (wantMax ? compareTextView(v.textView(), best.textView()) > 0
                                           : compareTextView(v.textView(), best.textView()) < 0)
                                : comparison(wantMax ? BinOp::Gt : BinOp::Lt, v, best, ev.settings()).logical();
        // The comparisons are strict, so of equal values the first one stays.
        if (better)
            best = std::move(v);
    }
    return best;
}
Value fnMax(Evaluator& ev, const Args& a) { return extreme(ev, a, true); }
Value fnMin(Evaluator& ev, const Args& a) { return extreme(ev, a, false); }

Value fnPcount(Evaluator& ev, const Args&) { return number(ev.globals().paramCount()); }

// ------------------------------------------------------------ arrays

std::shared_ptr<ArrayValue> arrayArg(Evaluator& ev, const Args& a, size_t i)
{
    if (!given(a, i))
        throwInvalidArgument();
    // The raw evaluation hands over the array itself, and the shared pointer returned keeps it
    // alive while the caller evaluates its other arguments, whatever they do to the variable.
    const Value v = a[i].node->evalRaw(ev);
    if (!v.isArray()) {
        const std::string* n = a[i].node->variableName();
        throwNotAnArray(n ? *n : std::string("argument"));
    }
    return v.arrayRef();
}

Value fnAlen(Evaluator& ev, const Args& a)
{
    const auto arr = arrayArg(ev, a, 0);
    // Selector 0, also taken when it is omitted, answers the number of elements, 1 the rows and 2
    // the columns.
    switch (intArg(ev, a, 1, 0)) {
    case 0: return number(arr->size());
    case 1: return number(arr->rows());
    case 2: return number(arr->cols());
    default: throwInvalidArgument();
    }
}

// Decides whether one array element matches the value searched for. Texts go by the exactness the
// caller worked out, not by the settings; other kinds reach the general comparison only when both
// sides are of a like kind.
bool scanMatch(const Value& e, const Value& x, bool nocase, bool exact, const LangSettings& s)
{
    if (e.isCharacter() && x.isCharacter()) {
        const TextMatch m = exact ? TextMatch::Padded : TextMatch::Prefix;
        if (!nocase)
            return textEquals(e.text(), x.text(), m);
        return textEquals(upperAscii(e.text()), upperAscii(x.text()), m);
    }
    const bool bothNumbers = e.isNumber() && x.isNumber();
    // A date and a date-time count as one kind here, so each can find the other.
    const bool bothDates = (e.isDate() || e.isDateTime()) && (x.isDate() || x.isDateTime());
    const bool bothLogical = e.isLogical() && x.isLogical();
    if (!bothNumbers && !bothDates && !bothLogical)
        return false; // elements of another kind are passed over
    return comparison(BinOp::Eq, e, x, s).logical();
}

// ASCAN(array, value [, start [, count [, column [, flags]]]]): flags 1 no
// case, 4 take exactness from 2 instead of SET EXACT, 8 answer the row.
Value fnAscan(Evaluator& ev, const Args& a)
{
    const auto arr = arrayArg(ev, a, 0);
    const Value x = arg(ev, a, 1);
    const int start = intArg(ev, a, 2, 1);
    int count = intArg(ev, a, 3, -1);
    const int column = intArg(ev, a, 4, -1);
    const int flags = intArg(ev, a, 5, 0);
    if (start < 1 || start > arr->size())
        throwInvalidSubscript();
    // A negative count, which is also the fallback, means up to the end, and one that runs too far
    // is cut: with 10 elements and start 8, a count of 5 becomes 3.
    if (count < 0 || start + count - 1 > arr->size())
        count = arr->size() - start + 1;
    const int cols = std::max(arr->cols(), 1);
    // A column of zero or less means no restriction. A positive one needs a two-dimensional array
    // that has this column.
    if (column > 0 && (!arr->twoDimensional() || column > cols))
        throwInvalidSubscript();
    const bool nocase = flags & 1;
    // Flag 2 has a say only together with 4: flags 6 ask for an exact match, 4 for a prefix match,
    // and 2 alone leaves SET EXACT in charge.
    const bool exact = (flags & 4) ? (flags & 2) != 0 : ev.settings().exact;
    for (int i = start; i < start + count; ++i) {
        // Elements are numbered from 1, row by row. With 3 columns, element 5 lies in column
        // (5-1)%3+1 = 2 and row (5-1)/3+1 = 2; the row is what flag 8 answers below.
        if (column > 0 && (i - 1) % cols + 1 != column)
            continue;
        if (scanMatch(arr->element(i), x, nocase, exact, ev.settings()))
            return number((flags & 8) && arr->twoDimensional() ? (i - 1) / cols + 1 : i);
    }
    // Positions and rows start at 1, so 0 can only mean that nothing was found.
    return number(0);
}

// Gives mixed arrays a fixed order by kind: texts, numbers, dates, logicals, then the rest. Kinds
// that share a rank must be ones that compareValues can compare with each other, since sortCompare
// relies on it.
int sortRank(const Value& v)
{
    switch (v.kind()) {
    case ValueKind::Character: return 0;
    case ValueKind::Numeric:
    case ValueKind::Integer:
    case ValueKind::Currency: return 1;
    case ValueKind::Date:
    case ValueKind::DateTime: return 2;
    case ValueKind::Logical: return 3;
    default: return 4;
    }
}

// Answers below, at or above zero. The ranks are compared first, so values of different groups
// never meet in a value comparison.
int sortCompare(const Value& x, const Value& y, bool nocase)
{
    const int rx = sortRank(x), ry = sortRank(y);
    if (rx != ry)
        return rx < ry ? -1 : 1;
    if (rx == 0)
        return nocase ? compareTextView(upperAscii(x.text()), upperAscii(y.text()))
                      : compareTextView(x.text(), y.text());
    // Values of the last rank all count as equal; the stable sort then leaves them in the order
    // they had.
    if (rx == 4)
        return 0;
    return compareValues(x, y);
}

// ASORT(array [, start [, count [, descending [, flags]]]]); a two-
// dimensional array sorts whole rows by the column of the start element.
Value fnAsort(Evaluator& ev, const Args& a)
{
    const auto arr = arrayArg(ev, a, 0);
    const int start = intArg(ev, a, 1, 1);
    int count = intArg(ev, a, 2, -1);
    const bool desc = intArg(ev, a, 3, 0) == 1;
    const bool nocase = intArg(ev, a, 4, 0) & 1;
    if (start < 1 || start > arr->size())
        throwInvalidSubscript();
    // The column count serves as a divisor, so it is kept at 1 or more; a one-dimensional array is
    // then handled as rows of one element.
    const int cols = std::max(arr->cols(), 1);
    const int firstRow = (start - 1) / cols + 1;
    // The start element picks both the first row and the key: with 3 columns, start 5 gives row 2
    // and key column 2. Rows above the first row stay untouched.
    const int keyCol = (start - 1) % cols + 1;
    const int rowsLeft = arr->rows() - firstRow + 1;
    // The count is in rows, not elements. With 4 rows and a first row of 2, at most 3 are left to
    // sort.
    if (count < 0 || count > rowsLeft)
        count = rowsLeft;
    // The rows are copied out, sorted as units and written back, so the cells of a row stay
    // together. Column 0 is what indexOf is given for a one-dimensional array.
    std::vector<std::vector<Value>> rows(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
        for (int c = 1; c <= cols; ++c)
            rows[size_t(r)].push_back(arr->element(arr->indexOf(firstRow + r, arr->twoDimensional() ? c : 0)));
    // Descending order asks for c > 0 instead of negating the ascending test: equal keys must
    // answer false both ways, or the sort would lose its strict ordering. Ties keep their old
    // order in both directions.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& x, const auto& y) {
        const int c = sortCompare(x[size_t(keyCol - 1)], y[size_t(keyCol - 1)], nocase);
        return desc ? c > 0 : c < 0;
    });
    for (int r = 0; r < count; ++r)
        for (int c = 1; c <= cols; ++c)
            arr->element(arr->indexOf(firstRow + r, arr->twoDimensional() ? c : 0)) = rows[size_t(r)][size_t(c - 1)];
    return number(1);
}

// ADEL / AINS: a one-dimensional array shifts elements; a two-dimensional
// one shifts rows, or columns when the third argument is 2. What falls off
// is lost; what is opened is false.
Value shiftArray(Evaluator& ev, const Args& a, bool insert)
{
    // Serves ADEL and AINS, which differ in the direction of the move and in the cell that is
    // cleared. The array keeps its size either way.
    const auto arr = arrayArg(ev, a, 0);
    const int n = intArg(ev, a, 1, 0);
    const int mode = intArg(ev, a, 2, 1);
    if (mode != 1 && mode != 2)
        throwInvalidArgument();
    const bool byColumn = mode == 2 && arr->twoDimensional();
    if (mode == 2 && !arr->twoDimensional())
        throwInvalidArgument();
    const int rows = arr->rows(), cols = std::max(arr->cols(), 1);
    // Rows and columns count from 1. For a one-dimensional array cols is 1, so a row is a single
    // element and the row loops below shift elements.
    auto cell = [&](int r, int c) -> Value& { return arr->element((r - 1) * cols + c); };
    if (!byColumn) {
        if (n < 1 || n > rows)
            throwInvalidSubscript();
        if (insert) {
            // Goes from the last row upward so that each row is read before it is overwritten.
            // Inserting at 2 among 4 rows moves 3 to 4, then 2 to 3.
            for (int r = rows; r > n; --r)
                for (int c = 1; c <= cols; ++c)
                    cell(r, c) = cell(r - 1, c);
        } else {
            for (int r = n; r < rows; ++r)
                for (int c = 1; c <= cols; ++c)
                    cell(r, c) = cell(r + 1, c);
        }
        // Inserting opens row n, deleting leaves the last row free. This also covers n equal to
        // the last row, where the loops above move nothing.
        const int cleared = insert ? n : rows;
        for (int c = 1; c <= cols; ++c)
            cell(cleared, c) = Value();
    } else {
        if (n < 1 || n > cols)
            throwInvalidSubscript();
        for (int r = 1; r <= rows; ++r) {
            // The same shift within each row: from the right end when inserting, from the left
            // when deleting, again so that no cell is overwritten before it is read.
            if (insert)
                for (int c = cols; c > n; --c)
                    cell(r, c) = cell(r, c - 1);
            else
                for (int c = n; c < cols; ++c)
                    cell(r, c) = cell(r, c + 1);
            cell(r, insert ? n : cols) = Value();
        }
    }
    return number(1);
}
Value fnAdel(Evaluator& ev, const Args& a) { return shiftArray(ev, a, false); }
Value fnAins(Evaluator& ev, const Args& a) { return shiftArray(ev, a, true); }

// ACOPY(source, target [, first [, count [, targetFirst]]]): elements in
// storage order; a target that does not exist is made like the source, one
// too small grows.
Value fnAcopy(Evaluator& ev, const Args& a)
{
    const auto src = arrayArg(ev, a, 0);
    if (!given(a, 1))
        throwInvalidArgument();
    std::shared_ptr<ArrayValue> dst;
    // A missing variable is let through as a plain value, so that the branch below can create the
    // array. Other errors are passed on.
    const Value target = [&] {
        try {
            return a[1].node->evalRaw(ev);
        } catch (const RuntimeError& e) {
            if (e.number() != err::VariableNotFound)
                throw;
            return Value();
        }
    }();
    if (target.isArray()) {
        dst = target.arrayRef();
    } else {
        // This branch also takes a variable that exists but holds no array; it is dimensioned too.
        // Without a variable name there is nothing to create, hence the error.
        const std::string* name = a[1].node->variableName();
        if (!name)
            throwNotAnArray("argument");
        ev.globals().dimension(*name, src->rows(), src->cols());
        // Looked up right after dimension has made it, which is why the result is used without a
        // test.
        dst = ev.globals().find(*name)->value.arrayRef();
    }
    const int first = intArg(ev, a, 2, 1);
    int count = intArg(ev, a, 3, -1);
    const int to = intArg(ev, a, 4, 1);
    if (first < 1 || first > src->size() || to < 1)
        throwInvalidSubscript();
    if (count < 0)
        count = src->size() - first + 1;
    // Unlike ASCAN, a count that runs past the source is an error and is not cut: 10 elements,
    // first 8 and count 5 would end at 12.
    if (first + count - 1 > src->size())
        throwInvalidSubscript();
    // The elements are copied out first because source and target may be the same array:
    // overlapping ranges would overwrite elements still to be read, and the target may be
    // redimensioned in between.
    const std::vector<Value> items = [&] {
        std::vector<Value> v;
        for (int i = 0; i < count; ++i)
            v.push_back(src->element(first + i));
        return v;
    }();
    // The last target position written: 4 elements from position 4 on need 7. A two-dimensional
    // target grows by whole rows, rounded up, so with 3 columns that is (7+2)/3 = 3 rows; its
    // column count stays.
    const int needed = to + count - 1;
    if (needed > dst->size()) {
        if (dst->twoDimensional())
            dst->redimension((needed + dst->cols() - 1) / dst->cols(), dst->cols());
        else
            dst->redimension(needed, 0);
    }
    for (int i = 0; i < count; ++i)
        dst->element(to + i) = items[size_t(i)];
    return number(count);
}

Value fnAelement(Evaluator& ev, const Args& a)
{
    const auto arr = arrayArg(ev, a, 0);
    const int row = intArg(ev, a, 1, 0);
    const int col = intArg(ev, a, 2, 0);
    // A column makes sense for two dimensions only; when it is omitted, 0 goes to indexOf.
    if (given(a, 2) && !arr->twoDimensional())
        throwInvalidSubscript();
    return number(arr->indexOf(row, col));
}

Value fnAsubscript(Evaluator& ev, const Args& a)
{
    const auto arr = arrayArg(ev, a, 0);
    const int index = intArg(ev, a, 1, 0);
    const int which = intArg(ev, a, 2, 0);
    if (index < 1 || index > arr->size())
        throwInvalidSubscript();
    if (which != 1 && which != 2)
        throwInvalidArgument();
    // A one-dimensional array has just the first subscript, which is the element number itself.
    if (!arr->twoDimensional()) {
        if (which != 1)
            throwInvalidArgument();
        return number(index);
    }
    // The reverse of AELEMENT: with 3 columns, element 6 gives row 5/3+1 = 2 and column 5%3+1 = 3.
    return number(which == 1 ? (index - 1) / arr->cols() + 1 : (index - 1) % arr->cols() + 1);
}

// ------------------------------------------------------------ tables

DataContext& data(Evaluator& ev)
{
    // The evaluator may run without a data context; the table functions go through here so that
    // this ends in an error and not in a null dereference.
    if (!ev.data())
        throwNotAvailable("Work areas");
    return *ev.data();
}

// Reads the optional area the table functions share: omitted means the selected area, a number an
// area by its number, a text an area by name, trimmed and upper-cased. Other kinds are an error.
AreaArg areaArg(Evaluator& ev, const Args& a, size_t i)
{
    if (!given(a, i))
        return AreaArg::selected();
    const Value v = arg(ev, a, i);
    if (v.isNumber())
        return AreaArg::area(static_cast<int>(v.number()));
    if (v.isCharacter())
        return AreaArg::named(upperTrimmed(v.text()));
    throwInvalidArgument();
}

// These functions have no table logic of their own: they resolve the area, ask the data context
// and wrap the answer.
Value fnRecno(Evaluator& ev, const Args& a) { return number(data(ev).recno(areaArg(ev, a, 0))); }
Value fnReccount(Evaluator& ev, const Args& a) { return number(data(ev).reccount(areaArg(ev, a, 0))); }
Value fnEof(Evaluator& ev, const Args& a) { return Value::logical(data(ev).eof(areaArg(ev, a, 0))); }
Value fnBof(Evaluator& ev, const Args& a) { return Value::logical(data(ev).bof(areaArg(ev, a, 0))); }
Value fnFound(Evaluator& ev, const Args& a) { return Value::logical(data(ev).found(areaArg(ev, a, 0))); }
Value fnDeleted(Evaluator& ev, const Args& a) { return Value::logical(data(ev).deleted(areaArg(ev, a, 0))); }
Value fnAlias(Evaluator& ev, const Args& a) { return Value::character(data(ev).alias(areaArg(ev, a, 0))); }
Value fnSelect(Evaluator& ev, const Args& a) { return number(data(ev).select(areaArg(ev, a, 0))); }
Value fnUsed(Evaluator& ev, const Args& a) { return Value::logical(data(ev).used(areaArg(ev, a, 0))); }
Value fnDbf(Evaluator& ev, const Args& a) { return Value::character(data(ev).dbf(areaArg(ev, a, 0))); }
Value fnFcount(Evaluator& ev, const Args& a) { return number(data(ev).fcount(areaArg(ev, a, 0))); }
Value fnFilter(Evaluator& ev, const Args& a) { return Value::character(data(ev).filter(areaArg(ev, a, 0))); }

Value fnField(Evaluator& ev, const Args& a)
{
    return Value::character(data(ev).field(intArg(ev, a, 0, 0), areaArg(ev, a, 1)));
}
Value fnFsize(Evaluator& ev, const Args& a)
{
    return number(data(ev).fsize(upperTrimmed(textArg(ev, a, 0)), areaArg(ev, a, 1)));
}
Value fnOrder(Evaluator& ev, const Args& a) { return Value::character(data(ev).order(areaArg(ev, a, 0))); }
Value fnTag(Evaluator& ev, const Args& a)
{
    // TAG([index file,] n [, area]): our tables have one index file
    const size_t first = given(a, 0) && a.size() >= 2 && arg(ev, a, 0).isCharacter() ? 1 : 0;
    // A text in front of at least one more argument is the index file and moves the others up by
    // one: TAG("x", 2, "cust") reads 2 as the number and "cust" as the area. The number defaults
    // to 1.
    return Value::character(data(ev).tag(intArg(ev, a, first, 1), areaArg(ev, a, first + 1)));
}
Value fnRelation(Evaluator& ev, const Args& a)
{
    return Value::character(data(ev).relation(intArg(ev, a, 0, 1), areaArg(ev, a, 1)));
}
Value fnTarget(Evaluator& ev, const Args& a)
{
    return Value::character(data(ev).target(intArg(ev, a, 0, 1), areaArg(ev, a, 1)));
}
// RLOCK([area]), RLOCK(record number, area) and LOCK() the same: the current
// row or the record named (one row lock a table at a time, so the list of
// record numbers holds one); FLOCK([area]) the whole table.
Value fnRlock(Evaluator& ev, const Args& a)
{
    // A single argument is the area, and record 0 stands for the current row. With two arguments
    // the first names the record and the second the area.
    if (a.size() < 2 || !given(a, 0))
        return Value::logical(data(ev).lock(0, false, areaArg(ev, a, 0)));
    const Value list = arg(ev, a, 0);
    if (!list.isCharacter())
        throwInvalidArgument();
    const std::string text = upperTrimmed(list.text());
    uint32_t n = 0;
    // The order of the tests matters: just digits and at most nine of them reach stoul, so it
    // cannot throw and the result fits 32 bits. "12" gives 12, while "0", "1,2" and blank text are
    // refused.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos ||
        (n = static_cast<uint32_t>(std::stoul(text))) == 0)
        throwInvalidArgument();
    return Value::logical(data(ev).lock(n, false, areaArg(ev, a, 1)));
}
Value fnFlock(Evaluator& ev, const Args& a) { return Value::logical(data(ev).lock(0, true, areaArg(ev, a, 0))); }

Value fnSeek(Evaluator& ev, const Args& a)
{
    // The key has to outlive the evaluation of the area and the tag, so it is read as a value of
    // its own.
    const Value key = arg(ev, a, 0);
    const AreaArg area = areaArg(ev, a, 1);
    std::string tag;
    if (given(a, 2)) {
        const Value t = arg(ev, a, 2);
        if (!t.isCharacter())
            throwInvalidArgument();
        tag = upperTrimmed(t.text());
    }
    return Value::logical(data(ev).seek(key, area, tag));
}
Value fnLookup(Evaluator& ev, const Args& a)
{
    // The first and third arguments name fields and are not evaluated; their paths are taken from
    // the nodes. An expression that yields no path is an error, raised before the value searched
    // for is evaluated.
    const std::string ret = given(a, 0) ? a[0].node->fieldPath() : std::string();
    const std::string searched = given(a, 2) ? a[2].node->fieldPath() : std::string();
    if (ret.empty() || searched.empty())
        throwInvalidArgument();
    const Value v = arg(ev, a, 1);
    const std::string tag = given(a, 3) ? upperTrimmed(textArg(ev, a, 3)) : std::string();
    return data(ev).lookup(ret, v, searched, tag);
}

// Upper limit for the functions that take a list of arguments.
constexpr int kMany = 255;

// Each entry holds the name, the least and the greatest number of arguments, and the function.
// Names must be in upper case, as the lookup compares them as they are. LOCK and RLOCK share one
// function, as do PARAMETERS and PCOUNT.
const IntrinsicInfo kIntrinsics[] = {
    {"ACOPY", 2, 5, fnAcopy},       {"ADEL", 2, 3, fnAdel},         {"AELEMENT", 2, 3, fnAelement},
    {"AINS", 2, 3, fnAins},         {"ALEN", 1, 2, fnAlen},         {"ALIAS", 0, 1, fnAlias},
    {"ASCAN", 2, 6, fnAscan},       {"ASORT", 1, 5, fnAsort},       {"ASUBSCRIPT", 3, 3, fnAsubscript},
    {"BETWEEN", 3, 3, fnBetween},   {"BOF", 0, 1, fnBof},           {"DBF", 0, 1, fnDbf},
    {"DELETED", 0, 1, fnDeleted},   {"EMPTY", 1, 1, fnEmpty},       {"EOF", 0, 1, fnEof},
    {"EVALUATE", 1, 1, fnEvaluate}, {"EVL", 2, 2, fnEvl},           {"FCOUNT", 0, 1, fnFcount},
    {"FIELD", 1, 2, fnField},       {"FILTER", 0, 1, fnFilter},     {"FLOCK", 0, 1, fnFlock},
    {"FOUND", 0, 1, fnFound},       {"LOCK", 0, 2, fnRlock},        {"RLOCK", 0, 2, fnRlock},
    {"FSIZE", 1, 2, fnFsize},       {"IIF", 3, 3, fnIif},           {"INLIST", 2, kMany, fnInlist},
    {"ISNULL", 1, 1, fnIsnull},     {"LOOKUP", 3, 4, fnLookup},     {"MAX", 2, kMany, fnMax},
    {"MIN", 2, kMany, fnMin},       {"NVL", 2, 2, fnNvl},           {"ORDER", 0, 2, fnOrder},
    {"PARAMETERS", 0, 0, fnPcount}, {"PCOUNT", 0, 0, fnPcount},     {"RECCOUNT", 0, 1, fnReccount},
    {"RECNO", 0, 1, fnRecno},       {"RELATION", 1, 2, fnRelation}, {"SEEK", 1, 3, fnSeek},
    {"SELECT", 0, 1, fnSelect},     {"TAG", 0, 3, fnTag},           {"TARGET", 1, 2, fnTarget},
    {"TYPE", 1, 2, fnType},         {"USED", 0, 1, fnUsed},         {"VARTYPE", 1, 2, fnVartype},
};

} // namespace

// Expects the name in upper case and answers null when nothing fits or an abbreviation is
// ambiguous. The pointer leads into the static table, so it stays valid and is not the caller's to
// free.
const IntrinsicInfo* findIntrinsic(std::string_view upperName)
{
    // Full names go first, so a complete name wins over a longer one that begins with it, and
    // names shorter than four letters are found at all.
    for (const IntrinsicInfo& f : kIntrinsics)
        if (f.name == upperName)
            return &f;
    // The platform takes any unique abbreviation of four letters or more.
    if (upperName.size() < 4)
        return nullptr;
    const IntrinsicInfo* hit = nullptr;
    for (const IntrinsicInfo& f : kIntrinsics)
        if (f.name.size() > upperName.size() && f.name.substr(0, upperName.size()) == upperName) {
            // A second name with the same beginning makes the abbreviation ambiguous, so the scan
            // cannot stop at the first hit. "RECC" finds RECCOUNT and "RECN" finds RECNO; a new
            // entry in the table can make a working abbreviation ambiguous.
            if (hit)
                return nullptr;
            hit = &f;
        }
    return hit;
}

} // namespace kw::rt
