#pragma once
// Value: one datum of the platform's language and tables.
//
// Character data are Windows-1252 bytes exactly as they lie in table files;
// they become Unicode only where text meets Qt (see codepage.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    Value() noexcept : rep_(Rep::Plain), kind_(ValueKind::Logical) { u_.b = false; }
    Value(const Value& o) { copyFrom(o); }
    // A borrowed text becomes a copy of its own: only a value made in place
    // from borrowedText() keeps borrowing (see there).
    Value(Value&& o) noexcept { moveFrom(o); }
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value()
    {
        if (owns())
            release();
    }

    static Value character(std::string bytes) { return Value(std::move(bytes)); }
    static Value character(std::string_view bytes) { return Value(std::string(bytes)); }
    static Value character(const char* bytes) { return Value(std::string(bytes)); }
    // A text that lends its bytes instead of copying them: a field of the
    // current row, a literal of a compiled expression. The bytes must stay
    // as they are while this value is read. Copying or moving it gives a
    // value that holds its own copy, so whatever is kept (in a global, an
    // array, a list) never borrows.
    static Value borrowedText(std::string_view bytes) noexcept { return Value(Borrow{}, bytes); }
    static Value numeric(double v, int decimals = -1) noexcept
    {
        Value r;
        r.kind_ = ValueKind::Numeric;
        r.u_.d = v;
        r.decimals_ = static_cast<int8_t>(decimals < -1 ? -1 : decimals > 18 ? 18 : decimals);
        return r;
    }
    static Value integer(int32_t v) noexcept { return plain(ValueKind::Integer, v); }
    static Value currency(int64_t units) noexcept { return plain(ValueKind::Currency, units); }
    static Value date(int32_t jd) noexcept { return plain(ValueKind::Date, jd); }
    static Value dateTime(int64_t ms) noexcept { return plain(ValueKind::DateTime, ms); }
    static Value logical(bool b) noexcept
    {
        Value r;
        r.u_.b = b;
        return r;
    }
    static Value null() noexcept
    {
        Value r;
        r.kind_ = ValueKind::Null;
        return r;
    }
    static Value object(std::shared_ptr<ObjectRef> o);
    static Value array(std::shared_ptr<ArrayValue> a);

    ValueKind kind() const noexcept { return kind_; }
    bool isCharacter() const noexcept { return kind_ == ValueKind::Character; }
    bool isNumeric() const noexcept { return kind_ == ValueKind::Numeric; }
    bool isInteger() const noexcept { return kind_ == ValueKind::Integer; }
    bool isCurrency() const noexcept { return kind_ == ValueKind::Currency; }
    // Numeric, integer or currency: the kinds that take part in arithmetic.
    bool isNumber() const noexcept
    {
        return kind_ == ValueKind::Numeric || kind_ == ValueKind::Integer || kind_ == ValueKind::Currency;
    }
    bool isDate() const noexcept { return kind_ == ValueKind::Date; }
    bool isDateTime() const noexcept { return kind_ == ValueKind::DateTime; }
    bool isLogical() const noexcept { return kind_ == ValueKind::Logical; }
    bool isNull() const noexcept { return kind_ == ValueKind::Null; }
    bool isObject() const noexcept { return kind_ == ValueKind::Object; }
    bool isArray() const noexcept { return kind_ == ValueKind::Array; }
    // A text that borrows its bytes (see borrowedText()).
    bool borrowed() const noexcept { return rep_ == Rep::Borrowed; }

    // Accessors throw a data-type-mismatch error (9) on the wrong kind.
    // text() of a borrowed text copies the bytes into the value first;
    // textView() never copies.
    const std::string& text() const
    {
        if (rep_ == Rep::Text) [[likely]]
            return u_.s;
        return textSlow();
    }
    std::string_view textView() const
    {
        if (rep_ == Rep::Borrowed)
            return {u_.view.p, u_.view.n};
        if (rep_ == Rep::Text)
            return u_.s;
        return textSlow();
    }
    double number() const
    {
        if (kind_ == ValueKind::Numeric) [[likely]]
            return u_.d;
        return numberSlow();
    }
    int decimals() const noexcept { return decimals_; } // -1 when not fixed
    int32_t integerValue() const;
    int64_t currencyUnits() const;
    int32_t julianDay() const;
    int64_t dateTimeMs() const;
    bool logical() const
    {
        if (kind_ == ValueKind::Logical) [[likely]]
            return u_.b;
        return logicalSlow();
    }
    const std::shared_ptr<ObjectRef>& objectRef() const;
    const std::shared_ptr<ArrayValue>& arrayRef() const;

    // A borrowed text takes a copy of its bytes; any other value is left as it is.
    void own() const
    {
        if (rep_ == Rep::Borrowed)
            ownSlow();
    }

    // The letter TYPE() answers: C N Y D T L X(null) O, and N for integers.
    char typeLetter() const noexcept;

    // Identity of kind and content (not the language's `=`: see compare.h).
    bool sameAs(const Value& other) const;

private:
    // How the value is held: Plain kinds need no destructor, nor does a
    // borrowed text.
    enum class Rep : uint8_t { Plain, Borrowed, Text, Object, Array };
    struct View {
        const char* p;
        size_t n;
    };
    union Store {
        Store() noexcept : l(0) {}
        ~Store() {}
        double d;
        int32_t i;
        int64_t l;
        bool b;
        View view;
        std::string s;
        std::shared_ptr<ObjectRef> o;
        std::shared_ptr<ArrayValue> a;
    };

    struct Borrow {};
    Value(Borrow, std::string_view bytes) noexcept : rep_(Rep::Borrowed), kind_(ValueKind::Character)
    {
        u_.view = {bytes.data(), bytes.size()};
    }
    explicit Value(std::string s) : rep_(Rep::Text), kind_(ValueKind::Character)
    {
        new (&u_.s) std::string(std::move(s));
    }
    template <typename T>
    static Value plain(ValueKind k, T v) noexcept
    {
        Value r;
        r.kind_ = k;
        if constexpr (sizeof(T) == 8)
            r.u_.l = v;
        else
            r.u_.i = v;
        return r;
    }
    bool owns() const noexcept { return rep_ >= Rep::Text; }
    void release() noexcept;
    void copyFrom(const Value& o);
    void moveFrom(Value& o) noexcept;
    const std::string& textSlow() const;
    double numberSlow() const;
    bool logicalSlow() const;
    void ownSlow() const;

    mutable Store u_;
    mutable Rep rep_ = Rep::Plain;
    ValueKind kind_ = ValueKind::Logical;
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
