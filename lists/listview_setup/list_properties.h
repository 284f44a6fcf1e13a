#pragma once
// Properties a list's definition adds to it (list-level rows of lvi), read
// by name without regard to case as the rest of the system reads them.
#include <QObject>

#include <string>
#include <string_view>

namespace kw::lists {

// The value of a property as text: "" when the list lacks it or it holds
// no text.
std::string listPropertyText(const QObject& list, std::string_view name);
// The list's colour theme (_colortheme), trimmed; "" for the default one.
std::string listTheme(const QObject& list);

} // namespace kw::lists
