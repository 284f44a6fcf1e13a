/*
 * Turns the text of a browse field list into column descriptions. One splitter cuts the list at
 * commas into items and then each item at colons into parts, passing over literals and brackets.
 * The first part names a field or a calculation; the parts after it are options, tried letter by
 * letter. Rules are stored for later compiling, while a header written as an expression goes
 * through the callback at once. A malformed list throws, so the caller gets no partial result.
 */
#include "runtime/ui/browse/browse_fields.h"

#include "runtime/expr/name_chars.h"
#include "runtime/lang/command_text.h"
#include "runtime/value/error_helpers.h"

namespace kw::rt {

namespace {

// Splits at `sep` outside text literals and brackets. A "[" right after a
// name or a closing bracket is a subscript, elsewhere it opens a literal.
std::vector<std::string> splitTopLevel(std::string_view s, char sep)
{
    std::vector<std::string> out;
    int depth = 0;
    bool afterOperand = false;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // In a[1,2], [x,y] the first bracket follows a name, so it raises depth and the comma
        // inside does not split; the second follows a comma, so the text up to the next ] is
        // skipped whole. Blanks leave afterOperand alone, which makes a [1] a subscript too.
        if (c == '\'' || c == '"' || (c == '[' && !afterOperand)) {
            const char close = c == '[' ? ']' : c;
            const size_t end = s.find(close, i + 1);
            if (end == std::string_view::npos)
                throwSyntax(std::string("missing ") + close + " in the field list");
            i = end;
            afterOperand = true;
            continue;
        }
        if (c == '(' || c == '[') {
            ++depth;
            afterOperand = false;
        } else if (c == ')' || c == ']') {
            if (depth == 0)
                throwSyntax("unbalanced brackets in the field list");
            --depth;
            afterOperand = true;
        } else if (c == sep && depth == 0) {
            out.push_back(trimBlanks(s.substr(start, i - start)));
            start = i + 1;
            afterOperand = false;
        } else if (isNameChar(c)) {
            afterOperand = true;
        } else if (c != ' ' && c != '\t') {
            afterOperand = false;
        }
    }
    if (depth != 0)
        throwSyntax("unbalanced brackets in the field list");
    // The last piece is added even when empty, so the result has at least one element and callers
    // may use front().
    out.push_back(trimBlanks(s.substr(start)));
    return out;
}

// The closing mark must not occur before the end: "a" + "b" begins and ends with a quote, but the
// search stops at index 2, so the text counts as an expression.
bool isLiteral(const std::string& t)
{
    if (t.size() < 2)
        return false;
    const char open = t.front(), close = t.back();
    const bool quoted = (open == '"' || open == '\'') && close == open;
    return (quoted || (open == '[' && close == ']')) && t.find(close, 1) == t.size() - 1;
}

// "X = value" of an option: the value, or nothing when the option is not of
// that letter.
bool optionValue(const std::string& option, char letter, std::string& value)
{
    // The letter is passed in upper case; adding the distance from A to a accepts the lower-case
    // form too.
    if (option.empty() || (option[0] != letter && option[0] != letter + ('a' - 'A')))
        return false;
    const std::string rest = trimBlanks(std::string_view(option).substr(1));
    if (rest.empty() || rest[0] != '=')
        return false;
    value = trimBlanks(std::string_view(rest).substr(1));
    if (value.empty())
        throwSyntax(std::string("the option :") + letter + " needs a value");
    return true;
}

// An empty text is not a number, so a stray colon falls through to the unknown-option error.
bool allDigits(const std::string& t)
{
    if (t.empty())
        return false;
    for (char c : t)
        if (!isDigit(c))
            return false;
    return true;
}

// Fills either the expression or the field, not both. A calculated column takes its name as
// header, which a later :H replaces; a plain field leaves the header empty.
void readName(const std::string& head, BrowseColumn& col)
{
    std::string target, expr;
    if (splitAssignment(head, target, expr)) {
        if (target.empty() || target.find('.') != std::string::npos || trimBlanks(expr).empty())
            throwSyntax("a calculated column is written name = expression");
        for (char c : target)
            if (!isNameChar(c))
                throwSyntax("a calculated column is written name = expression");
        col.header = upperText(target);
        col.expression = trimBlanks(expr);
        return;
    }
    // field, alias.field or alias->field
    std::string name = trimBlanks(head);
    // cust->name becomes cust.name, so only the dotted form needs checking below.
    if (const size_t arrow = name.find("->"); arrow != std::string::npos)
        name = trimBlanks(std::string_view(name).substr(0, arrow)) + "." +
               trimBlanks(std::string_view(name).substr(arrow + 2));
    // Without a dot, dot + 1 wraps from npos to 0 and the second search again finds nothing. With
    // one, a second dot is refused, and so is a dot at the very end.
    const size_t dot = name.find('.');
    bool ok = !name.empty() && isNameStart(name[0]) && name.find('.', dot + 1) == std::string::npos;
    for (size_t i = 0; ok && i < name.size(); ++i)
        ok = isNameChar(name[i]) || (i == dot && i + 1 < name.size());
    if (!ok)
        throwSyntax("\"" + head + "\" is not a field name");
    col.field = upperText(name);
}

} // namespace

std::vector<BrowseColumn> parseBrowseFields(std::string_view list,
                                            const std::function<std::string(const std::string&)>& headerText)
{
    std::vector<BrowseColumn> columns;
    if (trimBlanks(list).empty())
        throwSyntax("FIELDS needs a field list");
    for (const std::string& item : splitTopLevel(list, ',')) {
        const std::vector<std::string> parts = splitTopLevel(item, ':');
        if (parts.front().empty())
            throwSyntax("an empty item in the field list");
        BrowseColumn col;
        readName(parts.front(), col);
        bool afterValid = false;
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& o = parts[i];
            std::string v;
            if (o == "R" || o == "r") {
                col.readOnly = true;
            } else if (allDigits(o)) {
                // More than four digits are taken as 9999, so std::stoi cannot overflow.
                col.width = std::stoi(o.size() > 4 ? std::string("9999") : o);
                if (col.width < 1)
                    throwSyntax("a column width is at least 1");
            } else if (o == "F" || o == "f") {
                // afterValid stays set for the rest of the item, so :F need not follow :V
                // directly.
                if (!afterValid)
                    throwSyntax(":F belongs after :V");
                col.validAlways = true;
            } else if (optionValue(o, 'H', v)) {
                // A literal only loses its two delimiters; other text is evaluated now, during
                // parsing.
                col.header = isLiteral(v) ? v.substr(1, v.size() - 2) : headerText(v);
            } else if (optionValue(o, 'W', v)) {
                col.when = BrowseRule(v);
            } else if (optionValue(o, 'V', v)) {
                col.valid = BrowseRule(v);
                afterValid = true;
            } else if (optionValue(o, 'E', v)) {
                col.errorText = BrowseRule(v);
            } else if (optionValue(o, 'P', v) || optionValue(o, 'B', v)) {
                // Clearing bit 0x20 makes a lower-case ASCII letter upper case for the message.
                throwNotAvailable("The field option :" + std::string(1, static_cast<char>(o[0] & ~0x20)));
            } else {
                throwSyntax("\":" + o + "\" is not a field option");
            }
        }
        columns.push_back(std::move(col));
    }
    return columns;
}

} // namespace kw::rt
