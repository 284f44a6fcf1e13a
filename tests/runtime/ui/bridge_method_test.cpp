// Methods called by name, and the form callbacks found on a container or
// one level up.
#include "support/error_of.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/error_numbers.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>

namespace {

using kw::rt::Value;

// Qt can look up a method by name only if moc has recorded it, hence the Q_INVOKABLE marks and the
// slot. Since the class is declared in a .cpp file, the .moc include at the end is needed as well.
class Calc : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE int Add(int a, int b) { return a + b; }
    Q_INVOKABLE QVariant Echo(const QVariant& v) { return v; }
    // The default for b makes moc record two signatures, one with a single argument and one with
    // both, so either count can be called by name.
    Q_INVOKABLE QString Join(const QString& a, const QString& b = QStringLiteral("-")) { return a + b; }
    Q_INVOKABLE void Touch() { ++touched; }
    // The null check comes first so that a null object argument answers false instead of being
    // dereferenced.
    Q_INVOKABLE bool IsMine(QObject* o) { return o && o->parent() == this; }
    int touched = 0;
public slots:
    // A public slot is recorded by moc without Q_INVOKABLE, so it must be callable in the same
    // way.
    double Half(double v) { return v / 2; }
};

// Has a counters_ like the form's, with its own count, so a test can tell which of the two was
// run.
class Container : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void counters_() { ++counted; }
    int counted = 0;
};

class FormWithCallbacks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QString okay_(const QVariant& why) { return QStringLiteral("form:") + why.toString(); }
    Q_INVOKABLE void counters_() { ++counted; }
    int counted = 0;
};

using kw::test::errorOf;

TEST(BridgeMethod, CallsByNameWithConvertedArgumentsAndResult)
{
    Calc c;
    // The 3.0 is numeric rather than integer and must be converted for the int parameter. The kind
    // of the result follows the method's return type, so 2 + 3.0 comes back as the integer 5.
    std::vector<Value> two{Value::integer(2), Value::numeric(3.0)};
    const Value sum = kw::rt::callObjectMethod(&c, "ADD", two);
    ASSERT_TRUE(sum.isInteger());
    EXPECT_EQ(sum.integerValue(), 5);

    std::vector<Value> one{Value::numeric(5.0)};
    EXPECT_DOUBLE_EQ(kw::rt::callObjectMethod(&c, "half", one).number(), 2.5);

    std::vector<Value> none;
    EXPECT_TRUE(kw::rt::callObjectMethod(&c, "touch", none).logical()); // no result answers true
    EXPECT_EQ(c.touched, 1);

    // The single byte E9 has to survive the way into a QVariant and back; a wrong text conversion
    // would change it or turn it into two bytes.
    std::vector<Value> text{Value::character("ab\xE9")};
    EXPECT_EQ(kw::rt::callObjectMethod(&c, "Echo", text).text(), "ab\xE9");
    std::vector<Value> date{Value::date(2461000)};
    EXPECT_EQ(kw::rt::callObjectMethod(&c, "Echo", date).julianDay(), 2461000);
}

TEST(BridgeMethod, DefaultArgumentsAndObjectArguments)
{
    Calc c;
    std::vector<Value> one{Value::character("a")};
    EXPECT_EQ(kw::rt::callObjectMethod(&c, "join", one).text(), "a-");
    std::vector<Value> two{Value::character("a"), Value::character("b")};
    EXPECT_EQ(kw::rt::callObjectMethod(&c, "join", two).text(), "ab");

    QObject* kid = new QObject(&c);
    std::vector<Value> obj{kw::rt::objectValue(kid)};
    EXPECT_TRUE(kw::rt::callObjectMethod(&c, "IsMine", obj).logical());
    // A null value is accepted where an object is expected, so this is a false answer and not a
    // type error.
    std::vector<Value> none{Value::null()};
    EXPECT_FALSE(kw::rt::callObjectMethod(&c, "IsMine", none).logical());
}

TEST(BridgeMethod, UnknownMethodsAndWrongArgumentCountsAreErrors)
{
    Calc c;
    std::vector<Value> none;
    std::vector<Value> one{Value::integer(1)};
    std::vector<Value> three{Value::integer(1), Value::integer(2), Value::integer(3)};
    std::vector<Value> badType{Value::character("x"), Value::integer(2)};
    struct Case {
        const char* what;
        // Each call is wrapped so that errorOf can run it and hand back the number of the error it
        // raises. Add takes two ints, so one, three and a text argument each break it in a
        // different way.
        std::function<void()> f;
        int number;
    } cases[] = {
        {"unknown", [&] { kw::rt::callObjectMethod(&c, "NoSuch", none); }, kw::rt::err::PropertyNotFound},
        {"too few", [&] { kw::rt::callObjectMethod(&c, "Add", one); }, kw::rt::err::TooFewArguments},
        {"too many", [&] { kw::rt::callObjectMethod(&c, "Add", three); }, kw::rt::err::TooManyArguments},
        {"wrong type", [&] { kw::rt::callObjectMethod(&c, "Add", badType); }, kw::rt::err::DataTypeMismatch},
        {"a property is no method", [&] { kw::rt::callObjectMethod(&c, "objectName", none); },
         kw::rt::err::PropertyNotFound},
    };
    for (const Case& k : cases)
        EXPECT_EQ(errorOf(k.f), k.number) << k.what;
    // The query must agree with the calls above: case does not matter, and the property objectName
    // does not count as a method.
    EXPECT_TRUE(kw::rt::objectHasMethod(&c, "add"));
    EXPECT_TRUE(kw::rt::objectHasMethod(&c, "HALF"));
    EXPECT_FALSE(kw::rt::objectHasMethod(&c, "NoSuch"));
    EXPECT_FALSE(kw::rt::objectHasMethod(&c, "objectName"));
}

TEST(BridgeCallback, FoundOnTheContainerElseOneLevelUpElseNowhere)
{
    // The form owns cnt and cnt owns inner through their Qt parents, so all of them go when the
    // form leaves scope.
    FormWithCallbacks form;
    auto* cnt = new Container(&form);
    auto* inner = new QObject(cnt); // two levels below the form

    // The container has counters_ itself: it wins over the form's.
    std::vector<Value> none;
    EXPECT_EQ(kw::rt::findCallbackHolder(cnt, "COUNTERS_"), cnt);
    // counters_ returns nothing, yet the optional is filled: it tells whether a holder was found,
    // not whether the method gave a result.
    ASSERT_TRUE(kw::rt::callCallback(cnt, "counters_", none).has_value());
    EXPECT_EQ(cnt->counted, 1);
    EXPECT_EQ(form.counted, 0);

    // The container lacks okay_: the form one level up has it.
    EXPECT_EQ(kw::rt::findCallbackHolder(cnt, "okay_"), &form);
    std::vector<Value> why{Value::character("ok")};
    const auto answer = kw::rt::callCallback(cnt, "okay_", why);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text(), "form:ok");

    // Neither has it; and the search stops one level up.
    EXPECT_EQ(kw::rt::findCallbackHolder(cnt, "sherlock_"), nullptr);
    // A callback that nobody has is no error. The caller gets an empty optional and can carry on
    // with its default.
    EXPECT_FALSE(kw::rt::callCallback(cnt, "sherlock_", none).has_value());
    EXPECT_EQ(kw::rt::findCallbackHolder(inner, "okay_"), nullptr);
    // A null start is answered with null, so callers need not test for it first.
    EXPECT_EQ(kw::rt::findCallbackHolder(nullptr, "okay_"), nullptr);
}

} // namespace

#include "bridge_method_test.moc"
