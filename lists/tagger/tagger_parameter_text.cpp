/*
 * Turns an argument list written out as one text into the values, by position, that an ordinary
 * call would pass. The text is first split at its top-level commas, then each item is read as a
 * literal or looked up as a name; no expression evaluator takes part. Names are resolved while
 * reading, so the globals, open tables and selected work area must still be those of the caller.
 */
#include "lists/tagger/tagger_parameter_text.h"

#include "core/startup/startup_runtime.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <cctype>
#include <cstdlib>

namespace kw::lists {

using rt::Value;

namespace {

// The casts matter: isspace is undefined for negative char values, which accented letters can
// have.
std::string trimmed(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

// Positions are counted from 1. Being noreturn, it lets valueOf end without a return.
[[noreturn]] void refuse(size_t position, const std::string& item)
{
    throw rt::RuntimeError(rt::err::Syntax, "tagger_xxx: argument " + std::to_string(position) + " (" + item +
                                                ") is not a text, flag, number or name of a value");
}

// Splits on commas outside quotes and brackets.
std::vector<std::string> items(std::string_view text)
{
    // Quotes stay on the items so that valueOf can tell a text from a name: "A,B", 5 gives two
    // items, the first still quoted. An empty text gives one empty item, and a trailing comma adds
    // one at the end.
    std::vector<std::string> out;
    std::string current;
    char close = 0;
    for (char c : text) {
        // Inside a text only its own closing character counts, so the apostrophe in "it's" and any
        // comma are plain characters.
        if (close) {
            current += c;
            if (c == close)
                close = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            close = c;
        else if (c == '[')
            close = ']';
        if (c == ',' && !close) {
            out.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // An open text would have swallowed all later commas, so the positions after it could not be
    // relied on.
    if (close)
        throw rt::RuntimeError(rt::err::Syntax, "tagger_xxx: a text in the parameter text is not closed");
    out.push_back(current);
    return out;
}

// Allows one dot, neither first nor last: ven.v_id is a name, while "ven." and "a.b.c" are not.
bool isName(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    int dots = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '.') {
            if (++dots > 1 || i + 1 == s.size())
                return false;
            continue;
        }
        if (!std::isalnum(c) && c != '_')
            return false;
    }
    return true;
}

Value valueOfName(const std::string& name, size_t position)
{
    rt::Globals& g = core::programRuntime().globals;
    // A global value wins over a field of the same name.
    if (g.exists(name))
        return g.get(name);
    const size_t dot = name.find('.');
    rt::WorkAreas& areas = rt::workAreas();
    // A name without an alias is looked up in the selected work area, one with an alias in that
    // alias's area.
    const int area = dot == std::string::npos ? areas.selected() : areas.areaOf(name.substr(0, dot));
    const std::string field = dot == std::string::npos ? name : name.substr(dot + 1);
    // The area and the field are both checked before the value is read, so an unknown name ends in
    // the error below that gives its position.
    if (rt::WorkArea* w = area > 0 ? areas.find(area) : nullptr; w && w->table().fieldIndex(field) >= 0)
        return w->value(field);
    throw rt::RuntimeError(rt::err::VariableNotFound, "tagger_xxx: argument " + std::to_string(position) + " names " +
                                                          name + ", which is no value of the caller");
}

Value valueOf(const std::string& raw, size_t position)
{
    const std::string item = trimmed(raw);
    // An item left empty between two commas still holds its place, as .F., which the tagger's
    // arguments take as empty.
    if (item.empty())
        return Value::logical(false);
    const char first = item.front();
    // Tested before the other forms, so ".T." or "12" in quotes stays text.
    if ((first == '"' || first == '\'' || first == '[') && item.size() >= 2 &&
        item.back() == (first == '[' ? ']' : first))
        return Value::character(item.substr(1, item.size() - 2));
    const std::string upper = rt::upperAscii(item);
    if (upper == ".T." || upper == ".Y.")
        return Value::logical(true);
    if (upper == ".F." || upper == ".N.")
        return Value::logical(false);
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '.') {
        char* end = nullptr;
        const double n = std::strtod(item.c_str(), &end);
        // The whole item must be a number: 12abc is refused, not read as 12.
        if (end && *end == '\0' && end != item.c_str()) {
            const size_t point = item.find('.');
            // The decimals are taken from the spelling: 12.50 has length 5 and its point at index
            // 2, giving 5 - 2 - 1 = 2.
            return Value::numeric(n, point == std::string::npos ? 0 : static_cast<int>(item.size() - point - 1));
        }
        refuse(position, item);
    }
    if (isName(item))
        return valueOfName(item, position);
    refuse(position, item);
}

} // namespace

// A sole argument CUSTOMERS is an ordinary list name and gives false; the same word with quotes
// inside the text gives true.
bool isTaggerParameterText(const std::vector<Value>& args)
{
    if (args.size() != 1 || !args[0].isCharacter())
        return false;
    const std::string t = trimmed(args[0].text());
    return t.find(',') != std::string::npos || (!t.empty() && (t[0] == '"' || t[0] == '\'' || t[0] == '['));
}

std::vector<Value> readTaggerParameterText(std::string_view text)
{
    std::vector<Value> out;
    size_t position = 0;
    // The number of items is not limited here.
    for (const std::string& item : items(text))
        out.push_back(valueOf(item, ++position));
    return out;
}

} // namespace kw::lists
