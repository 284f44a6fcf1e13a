/*
 * Reaches properties, methods and children of a QObject by name, using Qt's meta-object data.
 * Values become QVariants on the way in and Values again on the way out. Dotted paths are cut into
 * names and walked one object at a time, and the path functions hand the last name to the plain
 * property functions. Callbacks use the same method lookup and call. Nothing is cached, so a name
 * is looked up again on each access.
 */
#include "runtime/ui/object_bridge.h"

#include "runtime/ui/bridge_variant.h"
#include "runtime/value/error_numbers.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <array>

namespace kw::rt {

namespace {

QByteArray bytes(std::string_view s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

bool sameName(const char* a, std::string_view b)
{
    // Equality over b's length means a is at least that long, so its next character can be read;
    // that test rejects "Enabled" for "Enable".
    return qstrnicmp(a, b.data(), b.size()) == 0 && a[b.size()] == '\0';
}

// The most derived declaration wins whatever its case (a form's Enabled over
// QWidget's enabled): Qt numbers a subclass's properties after its base's.
int metaPropertyIndex(const QMetaObject* mo, std::string_view name)
{
    for (int i = mo->propertyCount() - 1; i >= 0; --i)
        if (sameName(mo->property(i).name(), name))
            return i;
    return -1;
}

bool isNameAlias(std::string_view name) { return qstrnicmp(name.data(), "name", name.size()) == 0 && name.size() == 4; }

// Qt reserves this prefix for its own dynamic properties, so lookups skip such names and
// addObjectProperty() refuses them.
bool isInternalDynamic(const QByteArray& n) { return n.startsWith("_q_"); }

// Gives the spelling the property was stored under, because QObject::property() and setProperty()
// match dynamic names by exact case.
std::optional<QByteArray> dynamicName(const QObject* o, std::string_view name)
{
    for (const QByteArray& n : o->dynamicPropertyNames())
        if (!isInternalDynamic(n) && n.size() == static_cast<qsizetype>(name.size()) && sameName(n.constData(), name))
            return n;
    return std::nullopt;
}

[[noreturn]] void notFound(std::string_view name)
{
    throw RuntimeError(err::PropertyNotFound, "Property " + std::string(name) + " is not found");
}

bool isCallable(const QMetaMethod& m)
{
    return (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot) &&
           m.access() == QMetaMethod::Public;
}

// Visits matches from the most derived class back to the base, so a redeclaration is seen before
// what it hides; f returns true to stop.
template <typename F>
void forEachMethodNamed(const QMetaObject* mo, std::string_view name, F f)
{
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (isCallable(m) && m.name().size() == static_cast<qsizetype>(name.size()) &&
            sameName(m.name().constData(), name))
            if (f(m))
                return;
    }
}

// The parts are views into path and are valid only while its text lives. Spaces around a part are
// dropped, so "a . b" gives "a" and "b".
std::vector<std::string_view> splitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The test is <= so that a trailing dot is caught: for "a." start becomes 2, equal to the
    // size, and the empty last part throws.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const size_t end = dot == std::string_view::npos ? path.size() : dot;
        std::string_view part = path.substr(start, end - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        if (part.empty())
            throw RuntimeError(err::Syntax, "Invalid member path '" + std::string(path) + "'");
        parts.push_back(part);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

// A child takes precedence over a property of the same name. A property counts only when its value
// is a live bridge object; otherwise the step fails as an unknown member.
QObject* step(QObject* from, std::string_view name)
{
    if (QObject* c = findChildByName(from, name))
        return c;
    if (objectHasProperty(from, name)) {
        const Value v = objectProperty(from, name);
        if (QObject* o = toQObject(v))
            return o;
    }
    throw RuntimeError(err::UnknownMember, "Unknown member " + std::string(name));
}

} // namespace

QObject* findChildByName(const QObject* parent, std::string_view name)
{
    if (!parent)
        return nullptr;
    const QString wanted = toQString(name);
    for (QObject* c : parent->children())
        if (c->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

bool objectHasProperty(const QObject* object, std::string_view name)
{
    if (!object || name.empty())
        return false;
    return metaPropertyIndex(object->metaObject(), name) >= 0 || isNameAlias(name) ||
           dynamicName(object, name).has_value();
}

// The lookup order must stay the same as in setObjectProperty(), or a name could be read from one
// place and written to another.
Value objectProperty(const QObject* object, std::string_view name)
{
    if (!object)
        notFound(name);
    const QMetaObject* mo = object->metaObject();
    if (const int i = metaPropertyIndex(mo, name); i >= 0)
        return fromVariant(mo->property(i).read(object));
    if (isNameAlias(name))
        return Value::character(fromQString(object->objectName()));
    if (auto n = dynamicName(object, name))
        return fromVariant(object->property(n->constData()));
    notFound(name);
}

void setObjectProperty(QObject* object, std::string_view name, const Value& v)
{
    if (!object)
        notFound(name);
    const QMetaObject* mo = object->metaObject();
    if (const int i = metaPropertyIndex(mo, name); i >= 0) {
        const QMetaProperty p = mo->property(i);
        if (!p.isWritable())
            throw RuntimeError(err::PropertyReadOnly, "Property " + std::string(name) + " is read-only");
        if (!p.write(object, toVariantFor(v, p.metaType())))
            throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (" + std::string(name) + ")");
        return;
    }
    if (isNameAlias(name)) {
        if (!v.isCharacter())
            throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (Name)");
        object->setObjectName(toQString(v.text()));
        return;
    }
    if (auto n = dynamicName(object, name)) {
        // Writing under the stored spelling avoids a second property that differs only in case.
        object->setProperty(n->constData(), wrapValue(v));
        return;
    }
    notFound(name);
}

void addObjectProperty(QObject* object, std::string_view name, const Value& v)
{
    if (!object)
        notFound(name);
    // An existing property keeps its rules: a read-only one still throws, and a declared one still
    // converts the value.
    if (objectHasProperty(object, name)) {
        setObjectProperty(object, name, v);
        return;
    }
    const QByteArray n = bytes(name);
    // A dot would make the name unreachable by path, since paths are cut there.
    if (name.empty() || isInternalDynamic(n) || name.find('.') != std::string_view::npos)
        throw RuntimeError(err::InvalidArgument, "Invalid property name '" + std::string(name) + "'");
    object->setProperty(n.constData(), wrapValue(v));
}

bool objectHasMethod(const QObject* object, std::string_view name)
{
    if (!object || name.empty())
        return false;
    bool found = false;
    forEachMethodNamed(object->metaObject(), name, [&](const QMetaMethod&) { return found = true; });
    return found;
}

// Overloads are chosen by argument count alone; among equal counts the one with the highest method
// index, so the most derived, is taken. Argument types play no part in the choice and matter only
// in the conversion that follows.
Value callObjectMethod(QObject* object, std::string_view name, std::vector<Value>& args)
{
    if (!object)
        notFound(name);
    const int count = static_cast<int>(args.size());
    std::optional<QMetaMethod> chosen;
    int fewest = -1;
    int most = -1;
    forEachMethodNamed(object->metaObject(), name, [&](const QMetaMethod& m) {
        const int n = m.parameterCount();
        fewest = fewest < 0 ? n : std::min(fewest, n);
        most = std::max(most, n);
        if (n == count)
            chosen = m;
        return chosen.has_value();
    });
    if (most < 0)
        notFound(name);
    if (!chosen) {
        // With overloads taking 1 and 3 arguments, a call with 2 reports too few and one with 4
        // too many.
        if (count < fewest || count < most)
            throw RuntimeError(err::TooFewArguments, "Too few arguments (" + std::string(name) + ")");
        throw RuntimeError(err::TooManyArguments, "Too many arguments (" + std::string(name) + ")");
    }
    // The invoke() form used below takes at most ten arguments.
    if (count > 10)
        throw RuntimeError(err::TooManyArguments, "Too many arguments (" + std::string(name) + ")");

    std::vector<QVariant> holders;
    // qargs points into holders, so the vector must not reallocate while it is filled.
    holders.reserve(args.size());
    std::array<QGenericArgument, 10> qargs{};
    for (int i = 0; i < count; ++i) {
        const QMetaType t = chosen->parameterMetaType(i);
        // A QVariant parameter needs the address of the variant itself; other types need the
        // address of the data inside it.
        if (t.id() == QMetaType::QVariant) {
            holders.push_back(toVariant(args[static_cast<size_t>(i)]));
            qargs[static_cast<size_t>(i)] = QGenericArgument("QVariant", &holders.back());
        } else {
            holders.push_back(toVariantFor(args[static_cast<size_t>(i)], t));
            qargs[static_cast<size_t>(i)] = QGenericArgument(t.name(), holders.back().constData());
        }
    }

    const QMetaType rt = chosen->returnMetaType();
    const bool returnsVoid = rt.id() == QMetaType::Void || !rt.isValid();
    QVariant result;
    QVariant storage;
    QGenericReturnArgument ret;
    if (!returnsVoid) {
        if (rt.id() == QMetaType::QVariant) {
            ret = QGenericReturnArgument("QVariant", &result);
        } else {
            // A default-constructed value of the return type gives invoke() memory to write the
            // result into.
            storage = QVariant(rt);
            ret = QGenericReturnArgument(rt.name(), storage.data());
        }
    }
    // A direct connection runs the method before invoke() returns, while holders and storage still
    // exist, so the result can be read below.
    const bool ok = chosen->invoke(object, Qt::DirectConnection, ret, qargs[0], qargs[1], qargs[2], qargs[3], qargs[4],
                                   qargs[5], qargs[6], qargs[7], qargs[8], qargs[9]);
    if (!ok)
        throw RuntimeError(err::InvalidArgument, "Method " + std::string(name) + " could not be called");
    if (returnsVoid)
        return Value::logical(true);
    return fromVariant(rt.id() == QMetaType::QVariant ? result : storage);
}

QObject* resolveObjectPath(QObject* root, std::string_view path)
{
    if (!root)
        throw RuntimeError(err::NotAnObject, "Object is not found");
    // splitPath() throws on an empty path, so this case is handled first.
    if (path.empty())
        return root;
    QObject* at = root;
    for (std::string_view part : splitPath(path))
        at = step(at, part);
    return at;
}

namespace {
// For "a.b.Text" this resolves "a.b" and leaves "Text"; without a dot root itself is the owner,
// still checked for null by resolveObjectPath().
std::pair<QObject*, std::string_view> owner(QObject* root, std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return {resolveObjectPath(root, {}), path};
    return {resolveObjectPath(root, path.substr(0, dot)), path.substr(dot + 1)};
}
} // namespace

Value objectPropertyByPath(QObject* root, std::string_view path)
{
    auto [o, name] = owner(root, path);
    return objectProperty(o, name);
}

void setObjectPropertyByPath(QObject* root, std::string_view path, const Value& v)
{
    auto [o, name] = owner(root, path);
    setObjectProperty(o, name, v);
}

QObject* findCallbackHolder(QObject* start, std::string_view method)
{
    if (!start)
        return nullptr;
    if (objectHasMethod(start, method))
        return start;
    QObject* up = start->parent();
    if (up && objectHasMethod(up, method))
        return up;
    return nullptr;
}

// The holder is found by name only, so a wrong argument count on start throws and does not fall
// through to the parent.
std::optional<Value> callCallback(QObject* start, std::string_view method, std::vector<Value>& args)
{
    QObject* holder = findCallbackHolder(start, method);
    if (!holder)
        return std::nullopt;
    return callObjectMethod(holder, method, args);
}

} // namespace kw::rt
