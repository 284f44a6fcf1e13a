// Properties reached by name from the language: Qt properties, the Name
// alias and properties added at run time.
#include "support/error_of.h"
#include "runtime/ui/bridge_variant.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/error.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <gtest/gtest.h>

#include <functional>

namespace {

using kw::rt::Value;

// Declares properties of several Qt types, so that each conversion can be tried by name. MEMBER
// makes a property readable and writable, while Kind has only a READ function and serves as the
// read-only case.
class Probe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(QColor BackColor MEMBER backColor)
    Q_PROPERTY(QDate Day MEMBER day)
    Q_PROPERTY(bool Flag MEMBER flag)
    Q_PROPERTY(QString Kind READ kind)
public:
    QString kind() const { return QStringLiteral("probe"); }
    QString caption;
    int count = 0;
    double ratio = 0;
    QColor backColor;
    QDate day;
    bool flag = false;
};

using kw::test::errorOf;

TEST(BridgeProperty, QtPropertiesAreFoundWithoutRegardToCase)
{
    Probe p;
    kw::rt::setObjectProperty(&p, "CAPTION", Value::character("Caf\xE9")); // Windows-1252 e-acute
    // The byte E9 must become the one character U+00E9 in the QString, and the same byte again
    // when read back.
    EXPECT_EQ(p.caption, QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(kw::rt::objectProperty(&p, "caption").text(), "Caf\xE9");

    // A numeric value is rounded to the nearest whole number for an int property: 41.6 gives 42,
    // where cutting off the fraction would give 41.
    kw::rt::setObjectProperty(&p, "count", Value::numeric(41.6));
    EXPECT_EQ(p.count, 42);
    kw::rt::setObjectProperty(&p, "Ratio", Value::integer(3));
    EXPECT_DOUBLE_EQ(p.ratio, 3.0);
    kw::rt::setObjectProperty(&p, "flag", Value::logical(true));
    EXPECT_TRUE(p.flag);
    // The property's type decides the kind read back, so Count answers an integer although a
    // numeric value was assigned to it.
    EXPECT_TRUE(kw::rt::objectProperty(&p, "Count").isInteger());
    EXPECT_TRUE(kw::rt::objectProperty(&p, "FLAG").logical());
}

TEST(BridgeProperty, ColoursAreThePlatformsColourNumbers)
{
    Probe p;
    // Red sits in the lowest byte: 45 + 11776 + 3080192 = 3092013. QRgb keeps red above green and
    // blue, so passing the number straight to Qt would swap red and blue.
    const int rgb = 45 + 46 * 256 + 47 * 65536; // RGB(45, 46, 47)
    kw::rt::setObjectProperty(&p, "backcolor", Value::integer(rgb));
    EXPECT_EQ(p.backColor, QColor(45, 46, 47));
    EXPECT_EQ(kw::rt::objectProperty(&p, "BackColor").integerValue(), rgb);
    // A negative number stands for no colour and is refused as a wrong type.
    EXPECT_EQ(errorOf([&] { kw::rt::setObjectProperty(&p, "BackColor", Value::integer(-1)); }),
              kw::rt::err::DataTypeMismatch);
}

TEST(BridgeProperty, DatesKeepTheirDayAndTheEmptyDateIsNull)
{
    Probe p;
    const QDate d(2026, 12, 27);
    // Both sides count Julian days, so the number is carried over without any calendar arithmetic.
    kw::rt::setObjectProperty(&p, "Day", Value::date(static_cast<int32_t>(d.toJulianDay())));
    EXPECT_EQ(p.day, d);
    EXPECT_EQ(kw::rt::objectProperty(&p, "day").julianDay(), d.toJulianDay());
    // Day 0 is the language's empty date and has to be mapped to a null QDate explicitly, because
    // Qt itself takes Julian day 0 as a valid date. Reading the null date gives 0 again.
    kw::rt::setObjectProperty(&p, "Day", Value::date(0));
    EXPECT_FALSE(p.day.isValid());
    EXPECT_EQ(kw::rt::objectProperty(&p, "day").julianDay(), 0);
}

TEST(BridgeProperty, NameIsTheObjectName)
{
    Probe p;
    p.setObjectName("Frm_tagger");
    EXPECT_TRUE(kw::rt::objectHasProperty(&p, "name"));
    EXPECT_EQ(kw::rt::objectProperty(&p, "NAME").text(), "Frm_tagger");
    kw::rt::setObjectProperty(&p, "Name", Value::character("frm_tagger1"));
    EXPECT_EQ(p.objectName(), "frm_tagger1");
}

TEST(BridgeProperty, ErrorsCarryThePlatformsNumbers)
{
    Probe p;
    struct Case {
        const char* what;
        // Nothing is converted between text and numbers, nor from a number to a logical. 3e9 has
        // the right kind but exceeds the largest int, 2147483647, and a dot cannot be part of a
        // name because it separates the steps of a path.
        std::function<void()> f;
        int number;
    } cases[] = {
        {"unknown read", [&] { kw::rt::objectProperty(&p, "NoSuch"); }, kw::rt::err::PropertyNotFound},
        {"unknown write", [&] { kw::rt::setObjectProperty(&p, "NoSuch", Value::integer(1)); },
         kw::rt::err::PropertyNotFound},
        {"read-only", [&] { kw::rt::setObjectProperty(&p, "kind", Value::character("x")); },
         kw::rt::err::PropertyReadOnly},
        {"number to text", [&] { kw::rt::setObjectProperty(&p, "Caption", Value::integer(5)); },
         kw::rt::err::DataTypeMismatch},
        {"text to number", [&] { kw::rt::setObjectProperty(&p, "Count", Value::character("5")); },
         kw::rt::err::DataTypeMismatch},
        {"beyond an int", [&] { kw::rt::setObjectProperty(&p, "Count", Value::numeric(3e9)); },
         kw::rt::err::DataTypeMismatch},
        {"number to logical", [&] { kw::rt::setObjectProperty(&p, "Flag", Value::integer(1)); },
         kw::rt::err::DataTypeMismatch},
        {"bad added name", [&] { kw::rt::addObjectProperty(&p, "a.b", Value::integer(1)); },
         kw::rt::err::InvalidArgument},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.f), c.number) << c.what;
    // The failed write to NoSuch must not have left a new property behind, and the refused number
    // must not have touched the caption.
    EXPECT_FALSE(kw::rt::objectHasProperty(&p, "NoSuch"));
    EXPECT_EQ(p.caption, QString());
}

TEST(BridgeProperty, AddedPropertiesHoldEveryKindExactly)
{
    auto arr = std::make_shared<kw::rt::ArrayValue>(2, 0);
    arr->at(1) = Value::character("one");
    // The values include ones that a plain Qt type would not hold exactly: bytes outside ASCII, a
    // count of decimals, a currency amount, a null and an array. The text with a zero byte is
    // built with its length, 4, since otherwise it would end at that byte.
    const Value values[] = {
        Value::character("_01U0LOBAO"),
        Value::character(std::string("\x80\x81\x00z", 4)),
        Value::numeric(1.5, 2),
        Value::integer(-7),
        Value::currency(123456789012345),
        Value::date(2461000),
        Value::dateTime(212'000'000'000'000),
        Value::logical(false),
        Value::null(),
        Value::array(arr),
    };
    Probe p;
    for (const Value& v : values) {
        // The same property takes a value of another kind on each pass, so an added property,
        // unlike a declared one, is not tied to a type.
        kw::rt::addObjectProperty(&p, "_Interface", v);
        const Value back = kw::rt::objectProperty(&p, "_INTERFACE");
        EXPECT_TRUE(back.sameAs(v)) << "kind " << static_cast<int>(v.kind());
        // Numeric 1.5 with 2 decimals carries that count beside its value, so it is compared
        // separately.
        EXPECT_EQ(back.decimals(), v.decimals());
    }
    // One property, however it was spelled.
    int count = 0;
    // Qt treats dynamic property names as case-sensitive, so a careless lookup could leave a
    // second entry under another spelling. Each match adds 1 to the count.
    for (const QByteArray& n : p.dynamicPropertyNames())
        count += n.compare("_interface", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(count, 1);
}

TEST(BridgeProperty, AddingAnExistingPropertyAssignsIt)
{
    Probe p;
    // Caption is a declared Qt property, so adding it must set the member and not create a dynamic
    // property hidden behind it.
    kw::rt::addObjectProperty(&p, "Caption", Value::character("set"));
    EXPECT_EQ(p.caption, "set");
    kw::rt::addObjectProperty(&p, "lmodified", Value::logical(false));
    // Finds the property added in lower case and overwrites its value, so the last assignment
    // wins.
    kw::rt::addObjectProperty(&p, "LMODIFIED", Value::logical(true));
    EXPECT_TRUE(kw::rt::objectProperty(&p, "lModified").logical());
}

TEST(BridgeProperty, QtCodeAndTheLanguageShareAddedProperties)
{
    Probe p;
    // Set by C++ code as plain Qt types, read by the language.
    p.setProperty("_ListViewName", QStringLiteral("ORDERS"));
    // setProperty with an undeclared name creates a dynamic property, which the bridge must find
    // in any case.
    p.setProperty("nColorColumn", 3);
    EXPECT_EQ(kw::rt::objectProperty(&p, "_listviewname").text(), "ORDERS");
    EXPECT_EQ(kw::rt::objectProperty(&p, "ncolorcolumn").integerValue(), 3);
    // Set by the language, read by C++ code.
    kw::rt::setObjectProperty(&p, "_LISTVIEWNAME", Value::character("CUSTOMERS"));
    kw::rt::addObjectProperty(&p, "nrow", Value::numeric(12.0, 0));
    kw::rt::addObjectProperty(&p, "lcursor", Value::logical(true));
    // Qt needs the exact spelling here. The new text shows that the write to _LISTVIEWNAME reached
    // the property C++ had created.
    EXPECT_EQ(p.property("_ListViewName").toString(), "CUSTOMERS");
    // A numeric value has to be stored so that QVariant can turn it into both an int and a double
    // for C++ readers.
    EXPECT_EQ(p.property("nrow").toInt(), 12);
    EXPECT_DOUBLE_EQ(p.property("nrow").toDouble(), 12.0);
    EXPECT_TRUE(p.property("lcursor").toBool());
}

} // namespace

#include "bridge_property_test.moc"
