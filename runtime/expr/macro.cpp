/*
 * Finds the & references in an expression's text and puts their values in their place. findMacros
 * lists them in text order as ranges, and substituteMacros copies the text between those ranges,
 * so it needs the same text and the same order. Inserted values are not searched again.
 */
#include "runtime/expr/macro.h"
#include "runtime/expr/name_chars.h"

#include <cctype>

namespace kw::rt {

std::vector<MacroRef> findMacros(std::string_view s)
{
    std::vector<MacroRef> out;
    bool afterOperand = false; // a `[` after a name or a bracket is a subscript
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        // References inside text literals are left alone. An unclosed literal runs to the end of
        // the text, without an error here.
        if (c == '\'' || c == '"' || (c == '[' && !afterOperand)) {
            const size_t end = s.find(c == '[' ? ']' : c, i + 1);
            i = end == std::string_view::npos ? s.size() : end + 1;
            afterOperand = false;
            continue;
        }
        if (c == '&' && i + 1 < s.size() && isNameStart(s[i + 1])) {
            size_t j = i + 1;
            while (j < s.size() && isNameChar(s[j]))
                ++j;
            MacroRef r;
            r.begin = i;
            r.name.reserve(j - i - 1);
            for (size_t k = i + 1; k < j; ++k)
                r.name += static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])));
            // One dot ends the name and is dropped with it: "&dir.x" leaves "x" behind the value,
            // "&dir..x" leaves ".x".
            if (j < s.size() && s[j] == '.')
                ++j;
            r.end = j;
            out.push_back(std::move(r));
            i = j;
            afterOperand = true;
            continue;
        }
        if (isNameChar(c)) {
            while (i < s.size() && isNameChar(s[i]))
                ++i;
            afterOperand = true;
            continue;
        }
        if (c != ' ' && c != '\t')
            afterOperand = c == ')' || c == ']';
        ++i;
    }
    return out;
}

std::string substituteMacros(std::string_view text, const std::vector<MacroRef>& refs,
                             const std::function<std::string(const std::string&)>& valueOf)
{
    std::string out;
    size_t at = 0;
    for (const MacroRef& r : refs) {
        out.append(text.substr(at, r.begin - at));
        out += valueOf(r.name);
        at = r.end;
    }
    out.append(text.substr(at));
    return out;
}

} // namespace kw::rt
