/*
 * Reads a list's properties as text, giving "" both for a missing property and for one that holds
 * another type, so callers need no check of their own.
 */
#include "lists/listview_setup/list_properties.h"

#include "lists/listview_setup/definition_text.h"
#include "runtime/ui/object_bridge.h"

namespace kw::lists {

std::string listPropertyText(const QObject& list, std::string_view name)
{
    if (!rt::objectHasProperty(&list, name))
        return {};
    const rt::Value v = rt::objectProperty(&list, name);
    return v.isCharacter() ? v.text() : std::string();
}

std::string listTheme(const QObject& list) { return trimmed(listPropertyText(list, "_colortheme")); }

} // namespace kw::lists
