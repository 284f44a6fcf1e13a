/*
 * Converts between the language's Value and QVariant in both directions. toVariant chooses the Qt
 * type from the kind of value, while toVariantFor starts from the type the receiver wants and
 * throws a mismatch when the value does not suit it. Kinds without a Qt counterpart travel
 * wrapped, and fromVariant hands the wrapped Value back. Empty dates are 0 on the language side
 * and invalid dates on the Qt side, and the small helpers keep the two in step.
 */
#include "runtime/ui/bridge_variant.h"

#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <QColor>
#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>

namespace kw::rt {

namespace {

[[noreturn]] void mismatch(const char* what)
{
    throw RuntimeError(err::DataTypeMismatch, std::string("Data type mismatch (") + what + ")");
}

QDate toQDate(int32_t jd)
{
    // Day 0 is the empty date; fromQDate turns an invalid date back into 0.
    if (jd == 0)
        return QDate();
    const Ymd d = ymdFromJulian(jd);
    return QDate(d.year, d.month, d.day);
}

int32_t fromQDate(const QDate& d) { return d.isValid() ? julianFromYmd(d.year(), d.month(), d.day()) : 0; }

QDateTime toQDateTime(int64_t ms)
{
    if (ms == 0)
        return QDateTime();
    // The count splits into a day number and the time within it: 2 * kMsPerDay + 90000 is day 2 at
    // 00:01:30.
    const auto day = static_cast<int32_t>(ms / kMsPerDay);
    const auto inDay = static_cast<int>(ms % kMsPerDay);
    return QDateTime(toQDate(day), QTime::fromMSecsSinceStartOfDay(inDay));
}

int64_t fromQDateTime(const QDateTime& t)
{
    if (!t.isValid())
        return 0;
    // Widened before multiplying, because a present-day Julian day in milliseconds is far beyond
    // 32 bits.
    return int64_t{fromQDate(t.date())} * kMsPerDay + t.time().msecsSinceStartOfDay();
}

// Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023. Transparency
// is not carried.
int colorNumber(const QColor& c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

QColor colorFromNumber(double n)
{
    if (n < 0 || n > 0xFFFFFF)
        mismatch("colour number out of range");
    // A fraction is cut off, and the bytes are then taken back out lowest first, so 33023 gives
    // 255, 128, 0.
    const auto v = static_cast<int>(n);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Qt code reading a property added at run time sees plain types.
void registerConverters()
{
    // The static makes the registration happen once, however often wrapValue is called; Qt takes
    // one converter per pair of types.
    static const bool once = [] {
        QMetaType::registerConverter<Value, QString>(
            [](const Value& v) { return v.isCharacter() ? toQString(v.text()) : QString(); });
        // A value of another kind reads as 0, empty text or false here, where toVariantFor would
        // throw.
        QMetaType::registerConverter<Value, double>([](const Value& v) { return v.isNumber() ? v.number() : 0.0; });
        QMetaType::registerConverter<Value, int>(
            [](const Value& v) { return v.isNumber() ? static_cast<int>(std::llround(v.number())) : 0; });
        QMetaType::registerConverter<Value, bool>([](const Value& v) { return v.isLogical() && v.logical(); });
        return true;
    }();
    (void)once;
}

} // namespace

QVariant wrapValue(const Value& v)
{
    registerConverters();
    return QVariant::fromValue(v);
}

QVariant toVariant(const Value& v)
{
    switch (v.kind()) {
    case ValueKind::Character: return toQString(v.text());
    case ValueKind::Numeric: return v.number();
    case ValueKind::Integer: return v.integerValue();
    case ValueKind::Date: return toQDate(v.julianDay());
    case ValueKind::DateTime: return toQDateTime(v.dateTimeMs());
    case ValueKind::Logical: return v.logical();
    case ValueKind::Null: return QVariant();
    case ValueKind::Currency:
    case ValueKind::Object:
    case ValueKind::Array: return wrapValue(v);
    }
    return QVariant();
}

QVariant toVariantFor(const Value& v, QMetaType target)
{
    // Targets with rules of their own come first and return at once. What passes them is left to
    // the number range check and Qt's own conversion at the end.
    const int id = target.id();
    if (id == QMetaType::QVariant)
        return toVariant(v);
    if (id == qMetaTypeId<Value>())
        return wrapValue(v);
    if (id == QMetaType::QColor) {
        if (!v.isNumber())
            mismatch("colour number expected");
        return colorFromNumber(v.number());
    }
    if (target.flags() & QMetaType::PointerToQObject) {
        // A typed null pointer, not an invalid QVariant, so the result still has the pointer type
        // that was asked for.
        if (v.isNull())
            return QVariant(target, nullptr);
        QObject* o = toQObject(v);
        if (!o)
            mismatch("object expected");
        // The QVariant below is built from the raw pointer with no check by Qt, so an object of an
        // unrelated class must be stopped here.
        if (!o->metaObject()->inherits(target.metaObject()))
            mismatch("object of another class");
        return QVariant(target, &o);
    }
    if (id == QMetaType::QString) {
        // Text goes to text properties as it is; no silent number-to-text.
        if (!v.isCharacter())
            mismatch("character expected");
        return toQString(v.text());
    }
    if (id == QMetaType::Bool) {
        if (!v.isLogical())
            mismatch("logical expected");
        return v.logical();
    }
    // Qt would gladly turn text such as "12" into a number; the language does not convert
    // silently, so these kinds stop here.
    if (v.isCharacter() || v.isLogical() || v.isObject() || v.isArray())
        mismatch(target.name());
    if (target.flags() & (QMetaType::IsEnumeration | QMetaType::IsUnsignedEnumeration) || id == QMetaType::Int ||
        id == QMetaType::UInt || id == QMetaType::Short || id == QMetaType::UShort || id == QMetaType::Long ||
        id == QMetaType::ULong || id == QMetaType::LongLong || id == QMetaType::ULongLong) {
        // A number beyond the property's range would wrap silently.
        const double n = std::round(v.number());
        // The limits follow from the size of the type. A short has 16 bits, so low is -32768 and
        // high is 32768; high itself is refused, which leaves 32767 as the largest. The upper
        // limit is exclusive because a power of two is exact in a double, while the largest 64-bit
        // integer is not.
        const double bits = 8.0 * static_cast<double>(target.sizeOf());
        const bool isUnsigned =
            id == QMetaType::UInt || id == QMetaType::UShort || id == QMetaType::ULong || id == QMetaType::ULongLong;
        const double high = isUnsigned ? std::exp2(bits) : std::exp2(bits - 1);
        const double low = isUnsigned ? 0.0 : -std::exp2(bits - 1);
        if (!std::isfinite(n) || n < low || n >= high)
            mismatch("number out of range");
    }
    // toVariant would wrap currency as a Value, so its number is taken instead for Qt to convert.
    QVariant q = v.isCurrency() ? QVariant(v.number()) : toVariant(v);
    if (!q.convert(target))
        mismatch(target.name());
    return q;
}

Value fromVariant(const QVariant& q)
{
    if (!q.isValid())
        return Value::null();
    const QMetaType type = q.metaType();
    const int id = type.id();
    if (id == qMetaTypeId<Value>())
        return q.value<Value>();
    // A variant inside a variant is unwrapped by recursion until a plain type is reached.
    if (id == QMetaType::QVariant)
        return fromVariant(q.value<QVariant>());
    switch (id) {
    case QMetaType::Nullptr: return Value::null();
    case QMetaType::Bool: return Value::logical(q.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return Value::integer(q.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // A number outside the 32-bit range becomes numeric instead of being cut: an unsigned
        // 3000000000 comes back as a numeric value.
        bool ok = false;
        const qlonglong n = q.toLongLong(&ok);
        if (ok && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return Value::integer(static_cast<int32_t>(n));
        return Value::numeric(q.toDouble());
    }
    case QMetaType::Double:
    case QMetaType::Float: return Value::numeric(q.toDouble());
    case QMetaType::QString:
    case QMetaType::QChar: return Value::character(fromQString(q.toString()));
    // The bytes are taken as they stand, with no code page conversion, unlike the QString case
    // above.
    case QMetaType::QByteArray: return Value::character(q.toByteArray().toStdString());
    case QMetaType::QDate: return Value::date(fromQDate(q.toDate()));
    case QMetaType::QDateTime: return Value::dateTime(fromQDateTime(q.toDateTime()));
    case QMetaType::QColor: return Value::integer(colorNumber(q.value<QColor>()));
    default: break;
    }
    // Pointer and enumeration types get their ids at run time, so they cannot be case labels and
    // are recognised by their flags.
    if (type.flags() & QMetaType::PointerToQObject)
        return objectValue(q.value<QObject*>());
    if (type.flags() & QMetaType::IsEnumeration)
        return Value::integer(q.toInt());
    if (q.canConvert<QString>())
        return Value::character(fromQString(q.toString()));
    mismatch(type.name());
}

} // namespace kw::rt
