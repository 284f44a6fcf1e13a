#pragma once
// The object bridge: screen objects are QObjects named by objectName, and
// the language reaches their properties, methods and children by name
// without regard to case.
//
// Properties: the Qt properties first (a subclass's before its base's),
// then "Name" for objectName, then dynamic properties, which stand in for
// properties added at run time and hold their Values exactly.
// Methods: Q_INVOKABLE methods and public slots; arguments convert to the
// declared parameter types (QVariant parameters take any value) and the
// result converts back; a method returning nothing answers true.
#include "runtime/value/value.h"

#include <QObject>

#include <optional>
#include <string_view>
#include <vector>

namespace kw::rt {

// A direct child whose objectName matches, or nullptr.
QObject* findChildByName(const QObject* parent, std::string_view name);

bool objectHasProperty(const QObject* object, std::string_view name);
// Throws property-not-found (1734).
Value objectProperty(const QObject* object, std::string_view name);
// Throws property-not-found (1734), read-only (1743) or data-type mismatch (9).
void setObjectProperty(QObject* object, std::string_view name, const Value& v);
// Adds a property at run time; an existing property is assigned instead.
void addObjectProperty(QObject* object, std::string_view name, const Value& v);

bool objectHasMethod(const QObject* object, std::string_view name);
// Throws property-not-found (1734) for an unknown method and too few (1229)
// or too many (1230) arguments when no overload takes that many.
Value callObjectMethod(QObject* object, std::string_view name, std::vector<Value>& args);

// Follows a dotted path of children ("cnt_tagger.Cnt_Interface.Ole_ListView")
// from root; a step that names no child may name a property holding an
// object. An empty path is root. Throws unknown member (1925).
QObject* resolveObjectPath(QObject* root, std::string_view path);

// A property reached by a dotted path, the last step naming the property
// ("Cnt_Interface.Ole_ListView.ColumnHeader.Text"), as stored definitions
// assign them.
Value objectPropertyByPath(QObject* root, std::string_view path);
void setObjectPropertyByPath(QObject* root, std::string_view path, const Value& v);

// Callbacks ending in "_" are looked for on the given object (a control's
// container or form) and then one level up. The object holding the method,
// or nullptr when neither has it.
QObject* findCallbackHolder(QObject* start, std::string_view method);
// Calls it where found; nullopt when neither has it.
std::optional<Value> callCallback(QObject* start, std::string_view method, std::vector<Value>& args);

} // namespace kw::rt
