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

Value Value::numeric(double v, int decimals)
{
    Value r(v);
    r.decimals_ = static_cast<int8_t>(std::clamp(decimals, -1, 18));
    return r;
}

Value Value::object(std::shared_ptr<ObjectRef> o) { return Value(std::move(o)); }
Value Value::array(std::shared_ptr<ArrayValue> a) { return Value(std::move(a)); }

ValueKind Value::kind() const noexcept { return static_cast<ValueKind>(data_.index()); }

bool Value::isNumber() const noexcept
{
    const auto k = kind();
    return k == ValueKind::Numeric || k == ValueKind::Integer || k == ValueKind::Currency;
}

const std::string& Value::text() const
{
    if (auto p = std::get_if<std::string>(&data_))
        return *p;
    mismatch("character");
}

double Value::number() const
{
    switch (kind()) {
    case ValueKind::Numeric: return std::get<double>(data_);
    case ValueKind::Integer: return std::get<int32_t>(data_);
    case ValueKind::Currency: return static_cast<double>(std::get<CurrencyRaw>(data_).units) / 10000.0;
    default: mismatch("numeric");
    }
}

int32_t Value::integerValue() const
{
    if (auto p = std::get_if<int32_t>(&data_))
        return *p;
    if (auto p = std::get_if<double>(&data_))
        return static_cast<int32_t>(std::llround(*p));
    mismatch("integer");
}

int64_t Value::currencyUnits() const
{
    if (auto p = std::get_if<CurrencyRaw>(&data_))
        return p->units;
    if (auto p = std::get_if<int32_t>(&data_))
        return int64_t{*p} * 10000;
    if (auto p = std::get_if<double>(&data_)) {
        const double units = *p * 10000.0;
        if (!(units > -9.2233720368547758e18 && units < 9.2233720368547758e18))
            throw RuntimeError(err::NumericOverflow, "Numeric overflow. Data was lost.");
        return std::llround(units);
    }
    mismatch("currency");
}

int32_t Value::julianDay() const
{
    if (auto p = std::get_if<DateRaw>(&data_))
        return p->jd;
    if (auto p = std::get_if<DateTimeRaw>(&data_))
        return static_cast<int32_t>(p->ms / 86'400'000);
    mismatch("date");
}

int64_t Value::dateTimeMs() const
{
    if (auto p = std::get_if<DateTimeRaw>(&data_))
        return p->ms;
    if (auto p = std::get_if<DateRaw>(&data_))
        return int64_t{p->jd} * 86'400'000;
    mismatch("datetime");
}

bool Value::logical() const
{
    if (auto p = std::get_if<bool>(&data_))
        return *p;
    mismatch("logical");
}

const std::shared_ptr<ObjectRef>& Value::objectRef() const
{
    if (auto p = std::get_if<std::shared_ptr<ObjectRef>>(&data_))
        return *p;
    mismatch("object");
}

const std::shared_ptr<ArrayValue>& Value::arrayRef() const
{
    if (auto p = std::get_if<std::shared_ptr<ArrayValue>>(&data_))
        return *p;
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

bool Value::sameAs(const Value& other) const
{
    if (kind() != other.kind())
        return false;
    if (isObject()) {
        const auto& a = objectRef();
        const auto& b = other.objectRef();
        if (!a || !b)
            return a == b;
        return a->identity() == b->identity();
    }
    if (isArray())
        return arrayRef() == other.arrayRef();
    return data_ == other.data_;
}

Value blankValue(char fieldType, int width, int decimals)
{
    switch (fieldType) {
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

ArrayValue::ArrayValue(int rows, int cols)
    : rows_(std::max(rows, 1)), cols_(std::max(cols, 0)),
      items_(static_cast<size_t>(rows_) * static_cast<size_t>(std::max(cols_, 1)))
{
}

void ArrayValue::redimension(int rows, int cols)
{
    rows_ = std::max(rows, 1);
    cols_ = std::max(cols, 0);
    items_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(std::max(cols_, 1)));
}

int ArrayValue::indexOf(int row, int col) const
{
    if (cols_ == 0) {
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

void ArrayValue::fill(const Value& v) { std::fill(items_.begin(), items_.end(), v); }

} // namespace kw::rt
