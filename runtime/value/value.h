#pragma once
// Value: one datum of the platform's language and tables.
//
// Character data are Windows-1252 bytes exactly as they lie in table files;
// they become Unicode only where text meets Qt (see codepage.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kw::rt {

enum class ValueKind : uint8_t {
    Character,
    Numeric,  // double; decimals kept for display (STR, TRANSFORM, ?)
    Integer,  // 32-bit
    Currency, // 64-bit count of ten-thousandths
    Date,     // Julian day number, 0 = empty date
    DateTime, // milliseconds since Julian day 0, 0 = empty
    Logical,
    Null,
    Object,
    Array,
};

class ObjectRef;  // a screen object reached from the language (ui bridge)
class ArrayValue; // a one- or two-dimensional array of values

struct CurrencyRaw {
    int64_t units = 0; // value * 10,000
    friend bool operator==(CurrencyRaw, CurrencyRaw) = default;
};
struct DateRaw {
    int32_t jd = 0;
    friend bool operator==(DateRaw, DateRaw) = default;
};
struct DateTimeRaw {
    int64_t ms = 0;
    friend bool operator==(DateTimeRaw, DateTimeRaw) = default;
};
struct NullRaw {
    friend bool operator==(NullRaw, NullRaw) = default;
};

class Value {
public:
    // A value declared without a default holds false.
    Value() : data_(false) {}

    static Value character(std::string bytes) { return Value(std::move(bytes)); }
    static Value character(std::string_view bytes) { return Value(std::string(bytes)); }
    static Value character(const char* bytes) { return Value(std::string(bytes)); }
    static Value numeric(double v, int decimals = -1);
    static Value integer(int32_t v) { return Value(v); }
    static Value currency(int64_t units) { return Value(CurrencyRaw{units}); }
    static Value date(int32_t jd) { return Value(DateRaw{jd}); }
    static Value dateTime(int64_t ms) { return Value(DateTimeRaw{ms}); }
    static Value logical(bool b) { return Value(b); }
    static Value null() { return Value(NullRaw{}); }
    static Value object(std::shared_ptr<ObjectRef> o);
    static Value array(std::shared_ptr<ArrayValue> a);

    ValueKind kind() const noexcept;
    bool isCharacter() const noexcept { return kind() == ValueKind::Character; }
    bool isNumeric() const noexcept { return kind() == ValueKind::Numeric; }
    bool isInteger() const noexcept { return kind() == ValueKind::Integer; }
    bool isCurrency() const noexcept { return kind() == ValueKind::Currency; }
    // Numeric, integer or currency: the kinds that take part in arithmetic.
    bool isNumber() const noexcept;
    bool isDate() const noexcept { return kind() == ValueKind::Date; }
    bool isDateTime() const noexcept { return kind() == ValueKind::DateTime; }
    bool isLogical() const noexcept { return kind() == ValueKind::Logical; }
    bool isNull() const noexcept { return kind() == ValueKind::Null; }
    bool isObject() const noexcept { return kind() == ValueKind::Object; }
    bool isArray() const noexcept { return kind() == ValueKind::Array; }

    // Accessors throw a data-type-mismatch error (9) on the wrong kind.
    const std::string& text() const;
    double number() const;                              // numeric, integer or currency as a double
    int decimals() const noexcept { return decimals_; } // -1 when not fixed
    int32_t integerValue() const;
    int64_t currencyUnits() const;
    int32_t julianDay() const;
    int64_t dateTimeMs() const;
    bool logical() const;
    const std::shared_ptr<ObjectRef>& objectRef() const;
    const std::shared_ptr<ArrayValue>& arrayRef() const;

    // The letter TYPE() answers: C N Y D T L X(null) O, and N for integers.
    char typeLetter() const noexcept;

    // Identity of kind and content (not the language's `=`: see compare.h).
    bool sameAs(const Value& other) const;

private:
    using Data = std::variant<std::string, double, int32_t, CurrencyRaw, DateRaw, DateTimeRaw, bool, NullRaw,
                              std::shared_ptr<ObjectRef>, std::shared_ptr<ArrayValue>>;
    template <typename T>
    explicit Value(T v) : data_(std::move(v))
    {
    }

    Data data_;
    int8_t decimals_ = -1;
};

// The blank value of a table field type (C N F I Y B D T L M G V Q W) of the
// given width and decimals: spaces, zero, empty date, false, empty memo.
Value blankValue(char fieldType, int width = 0, int decimals = 0);

// A one- or two-dimensional, 1-based array. A one-dimensional array has
// cols() == 0; its elements are addressed by row alone.
class ArrayValue {
public:
    ArrayValue(int rows, int cols);

    int rows() const noexcept { return rows_; }
    int cols() const noexcept { return cols_; }
    bool twoDimensional() const noexcept { return cols_ > 0; }
    int size() const noexcept { return static_cast<int>(items_.size()); }

    // Re-dimension keeps elements in storage order, as the platform does;
    // new elements are false.
    void redimension(int rows, int cols);

    // 1-based; throws invalid subscript (31) when out of range.
    Value& at(int row, int col = 0);
    const Value& at(int row, int col = 0) const;
    Value& element(int index); // 1-based storage order, as AELEMENT counts
    const Value& element(int index) const;
    int indexOf(int row, int col) const; // storage index, 1-based

    void fill(const Value& v);

private:
    int rows_;
    int cols_;
    std::vector<Value> items_;
};

// A screen object as the language sees it. The ui bridge implements it; a
// reference whose object was destroyed reports !alive().
class ObjectRef {
public:
    virtual ~ObjectRef() = default;
    virtual bool alive() const = 0;
    virtual std::string className() const = 0;
    virtual bool hasProperty(std::string_view name) const = 0;
    virtual Value property(std::string_view name) const = 0;
    virtual void setProperty(std::string_view name, const Value& v) = 0;
    virtual void addProperty(std::string_view name, const Value& v) = 0;
    virtual bool hasMethod(std::string_view name) const = 0;
    virtual Value call(std::string_view method, std::vector<Value>& args) = 0;
    // A child by name (a contained control), or null.
    virtual std::shared_ptr<ObjectRef> child(std::string_view name) const = 0;
    // Same underlying object?
    virtual const void* identity() const = 0;
};

} // namespace kw::rt
