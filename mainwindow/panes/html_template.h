#pragma once
// A page made from an HTML template: each placeholder "<%expr%>" is
// evaluated once and every occurrence of it replaced by the value. Values
// are HTML-escaped, so a customer's name with "<" or "&" cannot break the
// page or add markup to it, and a value holding "<%" is shown as text,
// never evaluated. A placeholder that cannot be evaluated (or whose value
// is not text) becomes a visible error marker; the rest of the page is
// still made.
#include <functional>
#include <string>
#include <string_view>

namespace kw::mainwindow {

// Answers the placeholder's text as shown, or throws a run-time error.
using PlaceholderValue = std::function<std::string(const std::string& expression)>;
// What a placeholder that failed shows in place of its value.
using PlaceholderFailure = std::function<std::string(const std::string& expression, const std::string& message)>;

// As many passes as the template holds "<%": each takes the text between
// the first "<%" of the text as it is now and the first "%>" after it; an
// empty placeholder (or a "<%" with no "%>" after it) stops every later
// replacement.
std::string expandTemplate(std::string_view templateText, const PlaceholderValue& value,
                           const PlaceholderFailure& failure);

std::string htmlEscaped(std::string_view text);

} // namespace kw::mainwindow
