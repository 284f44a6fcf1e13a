/*
 * Cuts source lines into the pieces the command parsers work with, by walking over character
 * positions instead of building tokens. scanTopLevel is the base: topLevelWords and splitArguments
 * run on it, and parseClauses runs on topLevelWords, so a comma or keyword inside a literal or
 * brackets does not split anything. stripLineComment and splitAssignment do their own walking,
 * because they stop at other places and treat unclosed brackets differently. No state is kept
 * between calls, and results are copies, except that Clauses::get returns a reference.
 */
#include "runtime/lang/command_text.h"
#include "runtime/expr/name_chars.h"
#include "runtime/value/text_case.h"

#include "runtime/value/error_helpers.h"

#include <cctype>

namespace kw::rt {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Skips a text literal starting at i; returns the position after it.
size_t skipLiteral(std::string_view s, size_t i)
{
    // s[i] must be the opening mark. There is no escape character: a doubled quote simply ends one
    // literal and starts the next, which leaves the scan in the right place.
    const char close = s[i] == '[' ? ']' : s[i];
    const size_t end = s.find(close, i + 1);
    if (end == std::string_view::npos)
        throwSyntax(std::string("missing ") + close);
    return end + 1;
}

// Calls fn(i) for each character position at the top level, skipping
// literals and bracketed parts; fn answers false to stop.
template <typename F>
void scanTopLevel(std::string_view s, F fn)
{
    int depth = 0;
    // Tells the two uses of `[` apart: after a name or a closing bracket it is a subscript, as in
    // `a[1]`, and anywhere else it opens a literal, as in `x = [text]`. Blanks leave the flag
    // alone, so `a [1]` is still a subscript.
    bool afterOperand = false;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\'' || c == '"' || (c == '[' && !afterOperand)) {
            i = skipLiteral(s, i);
            afterOperand = true;
            continue;
        }
        if (c == '(' || c == '[') {
            ++depth;
            afterOperand = false;
            ++i;
            continue;
        }
        if ((c == ')' || c == ']')) {
            // A closing bracket too many leaves the depth at 0, so the text after it still counts
            // as top level. Round and square brackets share the one counter.
            if (depth > 0)
                --depth;
            afterOperand = true;
            ++i;
            continue;
        }
        // fn never sees brackets, literals or anything inside them.
        if (depth == 0 && !fn(i))
            return;
        if (isNameChar(c))
            afterOperand = true;
        else if (!isBlank(c))
            afterOperand = false;
        ++i;
    }
}
} // namespace

std::string trimBlanks(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string upperText(std::string_view s) { return upperAscii(s); }

// Both words must be in upper case already. For DELETE, `DELE` and `DELET` match, but `DEL` is too
// short and `DELETED` too long. A keyword of four letters or fewer has to be given whole.
bool keywordMatches(std::string_view w, std::string_view kw)
{
    if (w == kw)
        return true;
    return w.size() >= 4 && w.size() < kw.size() && kw.substr(0, w.size()) == w;
}

std::vector<CommandWord> topLevelWords(std::string_view s)
{
    std::vector<CommandWord> out;
    // The scan reports every character, so positions inside a word already read are passed over up
    // to here.
    size_t skipTo = 0;
    scanTopLevel(s, [&](size_t i) {
        if (i < skipTo || !isNameChar(s[i]))
            return true;
        size_t j = i;
        while (j < s.size() && isNameChar(s[j]))
            ++j;
        skipTo = j;
        // A word needs a blank or the end of the text on both sides. `obj.to` therefore holds no
        // TO, and `FOR(x)` is not seen as the keyword FOR.
        const bool standalone = (i == 0 || isBlank(s[i - 1])) && (j == s.size() || isBlank(s[j]));
        if (standalone)
            out.push_back({i, j, upperText(s.substr(i, j - i))});
        return true;
    });
    return out;
}

std::string stripLineComment(std::string_view line)
{
    // Literals are skipped by hand here: a line may hold an unbalanced
    // bracket that is no literal at all.
    bool afterOperand = false;
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == '\'' || c == '"' || (c == '[' && !afterOperand)) {
            const char close = c == '[' ? ']' : c;
            const size_t end = line.find(close, i + 1);
            // An unclosed literal is no error here: the line comes back whole, and a later parser
            // reports it.
            if (end == std::string_view::npos)
                return std::string(line);
            i = end + 1;
            afterOperand = true;
            continue;
        }
        // The blanks before the mark stay: `x = 1 && note` gives `x = 1 ` with its last blank.
        if (c == '&' && i + 1 < line.size() && line[i + 1] == '&')
            return std::string(line.substr(0, i));
        if (isNameChar(c) || c == ')' || c == ']')
            afterOperand = true;
        else if (!isBlank(c))
            afterOperand = false;
        ++i;
    }
    return std::string(line);
}

bool isCommentLine(std::string_view t)
{
    // The star is looked for at position 0 only, so the caller has to remove leading blanks first.
    if (!t.empty() && t[0] == '*')
        return true;
    if (t.size() >= 4) {
        const std::string w = upperText(t.substr(0, 4));
        if (w == "NOTE" && (t.size() == 4 || isBlank(t[4])))
            return true;
    }
    return false;
}

std::vector<std::string> splitArguments(std::string_view text)
{
    std::vector<std::string> out;
    // Blank text means no arguments, not one empty argument. Otherwise empty places are kept:
    // `a,,b` gives three parts with an empty one in the middle, for the caller to judge.
    if (trimBlanks(text).empty())
        return out;
    size_t start = 0;
    scanTopLevel(text, [&](size_t i) {
        if (text[i] == ',') {
            out.push_back(trimBlanks(text.substr(start, i - start)));
            start = i + 1;
        }
        return true;
    });
    out.push_back(trimBlanks(text.substr(start)));
    return out;
}

const std::string& Clauses::get(const std::string& kw) const
{
    // One shared empty string, so the returned reference stays valid for a missing keyword. A
    // keyword given without text looks the same; has() tells them apart.
    static const std::string none;
    auto it = args.find(kw);
    return it == args.end() ? none : it->second;
}

Clauses parseClauses(std::string_view text, const std::vector<std::string>& keywords)
{
    struct Hit {
        size_t begin, end;
        std::string kw;
    };
    std::vector<Hit> hits;
    for (const CommandWord& w : topLevelWords(text))
        for (const std::string& kw : keywords)
            if (keywordMatches(w.upper, kw)) {
                // The full keyword is stored, not the spelling used, so `PREV` and `PREVIEW` on
                // one line count as the same clause given twice. When an abbreviation fits several
                // keywords, the first in the list wins.
                hits.push_back({w.begin, w.end, kw});
                break;
            }
    Clauses c;
    c.head = trimBlanks(text.substr(0, hits.empty() ? text.size() : hits.front().begin));
    for (size_t k = 0; k < hits.size(); ++k) {
        // A clause runs up to the next keyword or the end of the text: `FORM sales NEXT 10` gives
        // FORM `sales` and NEXT `10`, with an empty head.
        const size_t end = k + 1 < hits.size() ? hits[k + 1].begin : text.size();
        if (c.args.count(hits[k].kw))
            throwSyntax(hits[k].kw + " is given twice");
        c.args[hits[k].kw] = trimBlanks(text.substr(hits[k].end, end - hits[k].end));
    }
    return c;
}

std::string plainVariableName(std::string_view text)
{
    std::string t = trimBlanks(text);
    std::string_view v = t;
    // `m.total` and `m->total` both give TOTAL. An empty result means the text is not a plain
    // variable, as with `a[1]` or `obj.x`.
    if (v.size() > 2 && (v[0] == 'm' || v[0] == 'M') && v[1] == '.')
        v.remove_prefix(2);
    else if (v.size() > 3 && (v[0] == 'm' || v[0] == 'M') && v[1] == '-' && v[2] == '>')
        v.remove_prefix(3);
    if (v.empty() || !isNameStart(v[0]))
        return {};
    for (char c : v)
        if (!isNameChar(c))
            return {};
    return upperText(v);
}

// Finds the target by its shape: a name followed by any number of `.name`, `->name` or bracketed
// parts, then a single `=`. On false, target and expr are left unchanged and the line can be tried
// as something else.
bool splitAssignment(std::string_view s, std::string& target, std::string& expr)
{
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    const size_t start = i;
    if (i >= s.size() || !isNameStart(s[i]))
        return false;
    auto name = [&] {
        if (i >= s.size() || !isNameStart(s[i]))
            return false;
        while (i < s.size() && isNameChar(s[i]))
            ++i;
        return true;
    };
    name();
    for (;;) {
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (!name())
                return false;
        } else if (i + 1 < s.size() && s[i] == '-' && s[i + 1] == '>') {
            i += 2;
            if (!name())
                return false;
        } else if (i < s.size() && (s[i] == '[' || s[i] == '(')) {
            const char open = s[i], close = open == '[' ? ']' : ')';
            int depth = 0;
            for (; i < s.size(); ++i) {
                const char c = s[i];
                if (c == '\'' || c == '"') {
                    // Steps back by one because the loop's own ++i then moves past the closing
                    // quote. Brackets inside quotes must not change the depth.
                    i = skipLiteral(s, i) - 1;
                    continue;
                }
                if (c == open)
                    ++depth;
                else if (c == close && --depth == 0)
                    break;
            }
            if (i >= s.size())
                return false;
            ++i;
        } else {
            break;
        }
    }
    const size_t targetEnd = i;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    // `a == b` is a comparison, not an assignment. The text after a single `=` may be empty; it is
    // passed on as it is.
    if (i >= s.size() || s[i] != '=' || (i + 1 < s.size() && s[i + 1] == '='))
        return false;
    target = std::string(s.substr(start, targetEnd - start));
    expr = trimBlanks(s.substr(i + 1));
    return true;
}

} // namespace kw::rt
