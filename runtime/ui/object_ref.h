#pragma once
// The language's reference to a screen object. It holds the QObject weakly,
// so a global value keeping a form turns empty (alive() false) when the form
// is destroyed instead of pointing at freed memory.
#include "runtime/value/value.h"

#include <QObject>
#include <QPointer>

namespace kw::rt {

class QObjectRef final : public ObjectRef {
public:
    explicit QObjectRef(QObject* object) : object_(object), identity_(object) {}

    QObject* object() const { return object_.data(); }

    bool alive() const override { return !object_.isNull(); }
    std::string className() const override;
    bool hasProperty(std::string_view name) const override;
    Value property(std::string_view name) const override;
    void setProperty(std::string_view name, const Value& v) override;
    void addProperty(std::string_view name, const Value& v) override;
    bool hasMethod(std::string_view name) const override;
    Value call(std::string_view method, std::vector<Value>& args) override;
    std::shared_ptr<ObjectRef> child(std::string_view name) const override;
    const void* identity() const override { return identity_; }

private:
    QObject* live() const; // throws not-an-object (1924) once destroyed

    QPointer<QObject> object_;
    const void* identity_;
};

// An object value for a QObject; the null value for nullptr.
Value objectValue(QObject* object);

// The live QObject behind a value, or nullptr (not an object, not a bridge
// object, or destroyed).
QObject* toQObject(const Value& v);

} // namespace kw::rt
