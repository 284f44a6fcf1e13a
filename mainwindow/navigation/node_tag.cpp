/*
 * Writes and reads the named, typed items of a node's Tag text. nodeTagItem builds one item,
 * nodeTagValue finds one and turns its text back into a typed Value, and withNodeTagValue swaps or
 * appends one. All three put the name in upper case first, so callers may use any case.
 */
#include "mainwindow/navigation/node_tag.h"

#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/text_case.h"

#include <cctype>
#include <cstdlib>

namespace kw::mainwindow {

using rt::Value;

namespace {

// Whatever matches none of the four tests is stored as text.
char typeLetter(const Value& v)
{
    if (v.isLogical())
        return 'L';
    if (v.isNumber())
        return 'N';
    if (v.isDate())
        return 'D';
    if (v.isDateTime())
        return 'T';
    return 'C';
}

std::string valueText(const Value& v)
{
    if (v.isLogical())
        return v.logical() ? ".T." : ".F.";
    // Character text goes in unchanged, trailing blanks included.
    if (v.isCharacter())
        return v.text();
    if (v.isNull())
        return {};
    return rt::valueText(v, rt::settings());
}

} // namespace

std::string nodeTagItem(std::string_view name, const Value& value)
{
    const std::string n = rt::upperAscii(name);
    return "<" + n + ">{" + typeLetter(value) + "}" + valueText(value) + "<\\" + n + ">";
}

Value nodeTagValue(std::string_view tag, std::string_view name)
{
    const std::string n = rt::upperAscii(name);
    const std::string open = "<" + n + ">{";
    const size_t at = tag.find(open);
    // The letter and its closing brace must both fit behind the opening mark. For
    // "<BOLD>{L}.T.<\BOLD>" the mark takes 7 characters, the letter stands at 7 and the value
    // starts at 9.
    if (at == std::string_view::npos || at + open.size() + 2 > tag.size())
        return Value::character("");
    const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(tag[at + open.size()])));
    const size_t start = at + open.size() + 2; // past the letter and its brace
    const size_t end = tag.find("<\\" + n + ">", start);
    // Without a closing mark the value runs to the end of the Tag.
    const std::string text(tag.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    switch (type) {
    case 'L': return Value::logical(rt::upperAscii(text) == ".T.");
    case 'N': return Value::numeric(std::strtod(text.c_str(), nullptr), 2);
    case 'D': return Value::date(rt::parseDate(text, rt::settings()));
    case 'T': return Value::dateTime(rt::parseDateTime(text, rt::settings()));
    default: return Value::character(text);
    }
}

std::string withNodeTagValue(std::string_view tag, std::string_view name, const Value& value)
{
    const std::string n = rt::upperAscii(name);
    const std::string open = "<" + n + ">";
    const size_t at = tag.find(open);
    std::string out(tag);
    if (at == std::string_view::npos)
        return out + nodeTagItem(n, value);
    const std::string close = "<\\" + n + ">";
    const size_t end = tag.find(close, at);
    // An item with no closing mark is replaced up to the end of the Tag, matching how nodeTagValue
    // reads it.
    const size_t length = end == std::string_view::npos ? tag.size() - at : end + close.size() - at;
    out.replace(at, length, nodeTagItem(n, value));
    return out;
}

} // namespace kw::mainwindow
