/*
 * Implements the weak reference by passing its operations to the object bridge. Reads, writes,
 * calls and child lookups go through live(), which throws once the object is destroyed, whereas
 * hasProperty() and hasMethod() then answer false. objectValue() and toQObject() convert between
 * such references and language values.
 */
#include "runtime/ui/object_ref.h"

#include "runtime/ui/object_bridge.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/error.h"

namespace kw::rt {

QObject* QObjectRef::live() const
{
    if (object_.isNull())
        throw RuntimeError(err::NotAnObject, "The object has been released");
    return object_.data();
}

std::string QObjectRef::className() const
{
    // The class name without its C++ namespace, as the language names classes.
    std::string name = live()->metaObject()->className();
    // For example, "kw::rt::NavigationPage" becomes "NavigationPage".
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool QObjectRef::hasProperty(std::string_view name) const { return alive() && objectHasProperty(object_.data(), name); }

Value QObjectRef::property(std::string_view name) const { return objectProperty(live(), name); }

void QObjectRef::setProperty(std::string_view name, const Value& v) { setObjectProperty(live(), name, v); }

void QObjectRef::addProperty(std::string_view name, const Value& v) { addObjectProperty(live(), name, v); }

bool QObjectRef::hasMethod(std::string_view name) const { return alive() && objectHasMethod(object_.data(), name); }

Value QObjectRef::call(std::string_view method, std::vector<Value>& args)
{
    return callObjectMethod(live(), method, args);
}

std::shared_ptr<ObjectRef> QObjectRef::child(std::string_view name) const
{
    QObject* c = findChildByName(live(), name);
    return c ? std::make_shared<QObjectRef>(c) : nullptr;
}

Value objectValue(QObject* object)
{
    if (!object)
        return Value::null();
    // Each call makes a new reference, so two values for one object have the same identity() but
    // different QObjectRefs.
    return Value::object(std::make_shared<QObjectRef>(object));
}

QObject* toQObject(const Value& v)
{
    if (!v.isObject() || !v.objectRef())
        return nullptr;
    // A value may hold another kind of ObjectRef, for which the cast gives nullptr.
    auto* ref = dynamic_cast<const QObjectRef*>(v.objectRef().get());
    return ref ? ref->object() : nullptr;
}

} // namespace kw::rt
