#pragma once
// The properties a navigation node carries in its Tag text: a sequence of
// items "<NAME>{T}value<\NAME>", NAME upper case, T the value's type (C
// text, L logical, N number, D date, T date-time), the value as text (a
// logical as ".T." or ".F.").
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::mainwindow {

// One item for a value.
std::string nodeTagItem(std::string_view name, const rt::Value& value);
// The value of the first item of that name, typed by its letter; empty
// text when the Tag has no such item.
rt::Value nodeTagValue(std::string_view tag, std::string_view name);
// The Tag with the item of that name replaced in place by the new value's,
// or with the new item appended when there was none.
std::string withNodeTagValue(std::string_view tag, std::string_view name, const rt::Value& value);

} // namespace kw::mainwindow
