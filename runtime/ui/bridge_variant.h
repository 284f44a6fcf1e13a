#pragma once
// Value <-> QVariant, where the language's values meet Qt properties and
// invokable methods. Text is Windows-1252 on the language side and QString
// on the Qt side.
#include "runtime/value/value.h"

#include <QMetaType>
#include <QVariant>

Q_DECLARE_METATYPE(kw::rt::Value)

namespace kw::rt {

// The natural Qt form: character -> QString, numeric -> double, integer ->
// int, date -> QDate, date-time -> QDateTime, logical -> bool, null ->
// invalid QVariant. Kinds without a faithful Qt form (currency, object,
// array) travel wrapped as a Value.
QVariant toVariant(const Value& v);

// The Value itself wrapped in a QVariant, exact for every kind. Properties
// added at run time hold their values this way; Qt code can still read them
// with toString(), toDouble(), toInt() and toBool().
QVariant wrapValue(const Value& v);

// The form a property or parameter of the given type accepts: a colour
// property takes the platform's colour number (red + green*256 +
// blue*65536), a QObject* takes a live screen object. Throws a data-type
// mismatch (9) when the value cannot become that type.
QVariant toVariantFor(const Value& v, QMetaType target);

// Back to a Value: wrapped values unwrap, integers that fit 32 bits become
// integers, colours become colour numbers, QObject pointers become object
// references, anything else convertible to text becomes character data.
// Throws a data-type mismatch for types without a language form.
Value fromVariant(const QVariant& v);

} // namespace kw::rt
