/*
 * Implements the storage behind a value, a tagged union in which `rep_` tells which member is
 * alive and `kind_` what the language sees, and the 1-based array built from such values. The copy
 * and move helpers build into storage that owns nothing, so assignment first releases what is held
 * or reuses its text buffer. Inline accessors come here for conversions, for borrowed text and for
 * the error on a wrong kind. Objects and arrays are held by shared pointer, so a copied value
 * refers to the same one.
 */
#include "runtime/value/value.h"

#include "runtime/value/error.h"

#include <algorithm>
#include <cmath>

namespace kw::rt {

namespace {
[[noreturn]] void mismatch(const char* wanted)
{
    throw RuntimeError(err::DataTypeMismatch, std::string("Data type mismatch (") + wanted + " expected)");
}
} // namespace

Value Value::object(std::shared_ptr<ObjectRef> o)
{
    Value r;
    r.rep_ = Rep::Object;
    r.kind_ = ValueKind::Object;
    // The union has no live shared pointer yet, so it is constructed in place; assigning would
    // treat the raw bytes as an old pointer to release.
    new (&r.u_.o) std::shared_ptr<ObjectRef>(std::move(o));
    return r;
}

Value Value::array(std::shared_ptr<ArrayValue> a)
{
    Value r;
    r.rep_ = Rep::Array;
    r.kind_ = ValueKind::Array;
    new (&r.u_.a) std::shared_ptr<ArrayValue>(std::move(a));
    return r;
}

// Ends the life of the owned member and marks the storage as plain, so a second call does nothing.
// The kind stays as it was, so a caller that goes on using the value must fill it again at once.
void Value::release() noexcept
{
    switch (rep_) {
    case Rep::Text: u_.s.~basic_string(); break;
    case Rep::Object: u_.o.~shared_ptr(); break;
    case Rep::Array: u_.a.~shared_ptr(); break;
    default: break;
    }
    rep_ = Rep::Plain;
}

// The target must own nothing, because its storage is overwritten without a destructor call.
void Value::copyFrom(const Value& o)
{
    kind_ = o.kind_;
    decimals_ = o.decimals_;
    switch (o.rep_) {
    case Rep::Plain:
        rep_ = Rep::Plain;
        // The eight-byte member carries the bits of whichever plain kind is stored.
        u_.l = o.u_.l;
        return;
    case Rep::Borrowed: new (&u_.s) std::string(o.u_.view.p, o.u_.view.n); break;
    case Rep::Text: new (&u_.s) std::string(o.u_.s); break;
    case Rep::Object: new (&u_.o) std::shared_ptr<ObjectRef>(o.u_.o); break;
    case Rep::Array: new (&u_.a) std::shared_ptr<ArrayValue>(o.u_.a); break;
    }
    // Set last, so that a failed text allocation does not leave the value claiming a string that
    // was never built.
    rep_ = o.rep_ == Rep::Borrowed ? Rep::Text : o.rep_;
}

// The target must own nothing, as in copyFrom. The source keeps its kind and representation, and
// its emptied string or pointer is still destroyed by its own destructor.
void Value::moveFrom(Value& o) noexcept
{
    kind_ = o.kind_;
    decimals_ = o.decimals_;
    switch (o.rep_) {
    case Rep::Plain:
        rep_ = Rep::Plain;
        u_.l = o.u_.l;
        return;
    case Rep::Borrowed: new (&u_.s) std::string(o.u_.view.p, o.u_.view.n); break;
    case Rep::Text: new (&u_.s) std::string(std::move(o.u_.s)); break;
    case Rep::Object: new (&u_.o) std::shared_ptr<ObjectRef>(std::move(o.u_.o)); break;
    case Rep::Array: new (&u_.a) std::shared_ptr<ArrayValue>(std::move(o.u_.a)); break;
    }
    rep_ = o.rep_ == Rep::Borrowed ? Rep::Text : o.rep_;
}

Value& Value::operator=(const Value& o)
{
    if (this == &o)
        return *this;
    // An owned text is already of character kind, so the kind needs no update here.
    if (rep_ == Rep::Text && o.isCharacter()) {
        // Keeps the buffer it has.
        const std::string_view t = o.textView();
        u_.s.assign(t.data(), t.size());
        decimals_ = o.decimals_;
        return *this;
    }
    if (owns()) {
        // The source may live inside what is released (an element of this array).
        Value keep(o);
        release();
        moveFrom(keep);
        return *this;
    }
    copyFrom(o);
    return *this;
}

Value& Value::operator=(Value&& o) noexcept
{
    if (this == &o)
        return *this;
    if (rep_ == Rep::Text && o.rep_ == Rep::Text) {
        // The source leaves with this value's former text, and neither buffer is freed or
        // allocated.
        u_.s.swap(o.u_.s);
        decimals_ = o.decimals_;
        return *this;
    }
    if (owns()) {
        // The source is moved out before the release, since it may be an element of the very array
        // this value holds.
        Value keep(std::move(o));
        release();
        moveFrom(keep);
        return *this;
    }
    moveFrom(o);
    return *this;
}

const std::string& Value::textSlow() const
{
    if (rep_ == Rep::Borrowed) {
        ownSlow();
        return u_.s;
    }
    mismatch("character");
}

void Value::ownSlow() const
{
    // The view shares its storage with the string about to be built, so it is copied out first.
    const View v = u_.view;
    new (&u_.s) std::string(v.p, v.n);
    rep_ = Rep::Text;
}

double Value::numberSlow() const
{
    switch (kind_) {
    case ValueKind::Numeric: return u_.d;
    case ValueKind::Integer: return u_.i;
    // 125000 units give 12.5.
    case ValueKind::Currency: return static_cast<double>(u_.l) / 10000.0;
    default: mismatch("numeric");
    }
}

bool Value::logicalSlow() const { mismatch("logical"); }

int32_t Value::integerValue() const
{
    if (kind_ == ValueKind::Integer)
        return u_.i;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (kind_ == ValueKind::Numeric)
        return static_cast<int32_t>(std::llround(u_.d));
    mismatch("integer");
}

int64_t Value::currencyUnits() const
{
    if (kind_ == ValueKind::Currency)
        return u_.l;
    if (kind_ == ValueKind::Integer)
        return int64_t{u_.i} * 10000;
    if (kind_ == ValueKind::Numeric) {
        const double units = u_.d * 10000.0;
        // The test is written as a negation so that NaN fails it too; the bounds are those of a
        // 64-bit integer.
        if (!(units > -9.2233720368547758e18 && units < 9.2233720368547758e18))
            throw RuntimeError(err::NumericOverflow, "Numeric overflow. Data was lost.");
        return std::llround(units);
    }
    mismatch("currency");
}

int32_t Value::julianDay() const
{
    if (kind_ == ValueKind::Date)
        return u_.i;
    // Whole days remain and the time of day is dropped.
    if (kind_ == ValueKind::DateTime)
        return static_cast<int32_t>(u_.l / 86'400'000);
    mismatch("date");
}

int64_t Value::dateTimeMs() const
{
    if (kind_ == ValueKind::DateTime)
        return u_.l;
    // Widened before multiplying, since a 32-bit product would overflow from day 25 on. The empty
    // date 0 becomes the empty date-time 0.
    if (kind_ == ValueKind::Date)
        return int64_t{u_.i} * 86'400'000;
    mismatch("datetime");
}

const std::shared_ptr<ObjectRef>& Value::objectRef() const
{
    // The pointer handed out may itself be null, because object() accepts one.
    if (rep_ == Rep::Object)
        return u_.o;
    mismatch("object");
}

const std::shared_ptr<ArrayValue>& Value::arrayRef() const
{
    if (rep_ == Rep::Array)
        return u_.a;
    mismatch("array");
}

char Value::typeLetter() const noexcept
{
    switch (kind()) {
    case ValueKind::Character: return 'C';
    case ValueKind::Numeric:
    case ValueKind::Integer: return 'N';
    case ValueKind::Currency: return 'Y';
    case ValueKind::Date: return 'D';
    case ValueKind::DateTime: return 'T';
    case ValueKind::Logical: return 'L';
    case ValueKind::Null: return 'X';
    case ValueKind::Object: return 'O';
    case ValueKind::Array: return 'A';
    }
    return 'U';
}

// Kinds must match exactly, so integer 1 and numeric 1.0 differ, while the decimals kept for
// display are ignored. Arrays are the same when both values share one array, whatever the elements
// hold.
bool Value::sameAs(const Value& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case ValueKind::Character: return textView() == other.textView();
    case ValueKind::Numeric: return u_.d == other.u_.d;
    case ValueKind::Integer:
    case ValueKind::Date: return u_.i == other.u_.i;
    case ValueKind::Currency:
    case ValueKind::DateTime: return u_.l == other.u_.l;
    case ValueKind::Logical: return u_.b == other.u_.b;
    case ValueKind::Null: return true;
    case ValueKind::Object: {
        const auto& a = objectRef();
        const auto& b = other.objectRef();
        // Two null references are the same; a null and a real one are not.
        if (!a || !b)
            return a == b;
        return a->identity() == b->identity();
    }
    case ValueKind::Array: return arrayRef() == other.arrayRef();
    }
    return false;
}

Value blankValue(char fieldType, int width, int decimals)
{
    switch (fieldType) {
    // A negative width gives an empty text instead of a huge unsigned size.
    case 'C': return Value::character(std::string(static_cast<size_t>(std::max(width, 0)), ' '));
    case 'N':
    case 'F':
    case 'B': return Value::numeric(0.0, decimals);
    case 'I': return Value::integer(0);
    case 'Y': return Value::currency(0);
    case 'D': return Value::date(0);
    case 'T': return Value::dateTime(0);
    case 'L': return Value::logical(false);
    default: return Value::character(std::string()); // M G V Q W
    }
}

// There is at least one row, and zero columns count as one when sizing, so (3, 0) holds three
// elements. The sizes must be initialised before the items computed from them.
ArrayValue::ArrayValue(int rows, int cols)
    : rows_(std::max(rows, 1)), cols_(std::max(cols, 0)),
      items_(static_cast<size_t>(rows_) * static_cast<size_t>(std::max(cols_, 1)))
{
}

// Elements keep their storage index, not their row and column: going from 2 by 3 to 3 by 2,
// element (2,1) at index 4 becomes (2,2).
void ArrayValue::redimension(int rows, int cols)
{
    rows_ = std::max(rows, 1);
    cols_ = std::max(cols, 0);
    items_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(std::max(cols_, 1)));
}

int ArrayValue::indexOf(int row, int col) const
{
    if (cols_ == 0) {
        // A one-dimensional array also accepts column 1, so (3,1) means element 3.
        if (col > 1 || row < 1 || row > rows_)
            throw RuntimeError(err::InvalidSubscript, "Array dimensions are invalid");
        return row;
    }
    if (col == 0) {
        // A two-dimensional array addressed by one subscript counts in storage order.
        if (row < 1 || row > size())
            throw RuntimeError(err::InvalidSubscript, "Array dimensions are invalid");
        return row;
    }
    if (row < 1 || row > rows_ || col < 1 || col > cols_)
        throw RuntimeError(err::InvalidSubscript, "Array dimensions are invalid");
    // Storage runs row by row: with four columns, (2,3) is index 7.
    return (row - 1) * cols_ + col;
}

Value& ArrayValue::at(int row, int col) { return items_[static_cast<size_t>(indexOf(row, col) - 1)]; }
const Value& ArrayValue::at(int row, int col) const { return items_[static_cast<size_t>(indexOf(row, col) - 1)]; }

Value& ArrayValue::element(int index)
{
    if (index < 1 || index > size())
        throw RuntimeError(err::InvalidSubscript, "Array dimensions are invalid");
    return items_[static_cast<size_t>(index - 1)];
}

const Value& ArrayValue::element(int index) const { return const_cast<ArrayValue*>(this)->element(index); }

// Filling with an object or array value makes the elements share that one object or array.
void ArrayValue::fill(const Value& v) { std::fill(items_.begin(), items_.end(), v); }

} // namespace kw::rt
