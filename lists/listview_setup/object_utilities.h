#pragma once
// Two small helpers of the list-view set-up that code kept in data uses too.
#include "runtime/value/value.h"

#include <QObject>

#include <string>
#include <string_view>

namespace kw::lists {

// The form that holds the object: the nearest of its parents that is a
// form; nullptr when it is on none.
QObject* find_target_form(QObject* object);

// Adds the property with the default value when the object has none of that
// name (without regard to case); answers the name.
std::string prop_add(QObject* object, std::string_view name, const rt::Value& defaultValue);

} // namespace kw::lists
