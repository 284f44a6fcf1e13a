/*
 * Finds the form above a screen object and adds missing properties to an object.
 */
#include "lists/listview_setup/object_utilities.h"

#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"

namespace kw::lists {

QObject* find_target_form(QObject* object)
{
    // The walk starts at the parent, so a form passed in does not answer itself.
    for (QObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        if (qobject_cast<rt::Form*>(o))
            return o;
    return nullptr;
}

std::string prop_add(QObject* object, std::string_view name, const rt::Value& defaultValue)
{
    if (object && !rt::objectHasProperty(object, name))
        rt::addObjectProperty(object, name, defaultValue);
    return std::string(name);
}

} // namespace kw::lists
