/*
 * Splits the text of a scope clause into a range, a count and the FOR and WHILE conditions. A
 * first pass collects the words that stand outside literals and brackets; parseScope keeps those
 * that are scope keywords and cuts the text between them into arguments. Conditions are copied out
 * as text, neither parsed nor checked here. Malformed clauses end in throwSyntax.
 */
#include "runtime/table/scope_clause.h"
#include "runtime/expr/name_chars.h"

#include "runtime/value/error_helpers.h"
#include "runtime/value/text_trim.h"

#include <cctype>
#include <vector>

namespace kw::rt {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Half-open byte offsets into the clause text, so arguments can be cut from the original with its
// case intact; the upper-cased copy serves only for comparing keywords.
struct Word {
    size_t begin, end;
    std::string upper;
};

// The words at the top level of the clause (outside literals and brackets).
std::vector<Word> topLevelWords(std::string_view s)
{
    std::vector<Word> out;
    int depth = 0;
    // Tells the two uses of '[' apart: after a name, a literal or a closing bracket it opens a
    // subscript, elsewhere a literal. Blanks leave the flag as it is.
    bool afterOperand = false;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\'' || c == '"' || (c == '[' && !afterOperand)) {
            const size_t end = s.find(c == '[' ? ']' : c, i + 1);
            // An unclosed literal swallows the rest of the text, so no keyword is found in it.
            i = end == std::string_view::npos ? s.size() : end + 1;
            afterOperand = true;
            continue;
        }
        if (c == '(' || c == '[')
            ++depth;
        if ((c == ')' || c == ']') && depth > 0)
            --depth;
        if (isNameChar(c)) {
            const size_t b = i;
            while (i < s.size() && isNameChar(s[i]))
                ++i;
            // Blanks or the text's ends must enclose a word, so the NEXT in "NEXT(5)" is not taken
            // as a keyword.
            const bool standalone = (b == 0 || isBlank(s[b - 1])) && (i == s.size() || isBlank(s[i]));
            if (depth == 0 && standalone) {
                Word w{b, i, {}};
                for (size_t k = b; k < i; ++k)
                    w.upper += static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])));
                out.push_back(std::move(w));
            }
            afterOperand = true;
            continue;
        }
        if (c != ' ' && c != '\t')
            afterOperand = c == ')' || c == ']';
        ++i;
    }
    return out;
}

int wholeNumber(std::string_view s)
{
    // At most nine digits, so the sum below cannot overflow a 32-bit int.
    const std::string t(trimmedSpacesAndTabs(s));
    if (t.empty() || t.size() > 9)
        throwSyntax("scope count");
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            throwSyntax("scope count");
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

ScopeClause parseScope(std::string_view text)
{
    ScopeClause sc;
    const std::vector<Word> words = topLevelWords(text);
    // Keyword positions; a FOR or WHILE condition runs to the next keyword.
    struct Key {
        size_t begin, end;
        std::string kw;
    };
    std::vector<Key> keys;
    for (const Word& w : words)
        if (w.upper == "FOR" || w.upper == "WHILE" || w.upper == "ALL" || w.upper == "NEXT" || w.upper == "REST" ||
            w.upper == "RECORD")
            keys.push_back({w.begin, w.end, w.upper});
    // Without keywords the whole text must be blank, which yields the default scope.
    if (!trimmedSpacesAndTabs(text.substr(0, keys.empty() ? text.size() : keys.front().begin)).empty())
        throwSyntax("scope clause");
    for (size_t k = 0; k < keys.size(); ++k) {
        // In "NEXT 5 FOR x > 2" the keys span 0-4 and 7-10, giving the arguments " 5 " and " x >
        // 2".
        const size_t argEnd = k + 1 < keys.size() ? keys[k + 1].begin : text.size();
        const std::string_view rest = text.substr(keys[k].end, argEnd - keys[k].end);
        const std::string& kw = keys[k].kw;
        if (kw == "FOR" || kw == "WHILE") {
            std::string cond(trimmedSpacesAndTabs(rest));
            if (cond.empty())
                throwSyntax(kw + " needs a condition");
            (kw == "FOR" ? sc.forCondition : sc.whileCondition) = std::move(cond);
            continue;
        }
        if (sc.range != ScopeClause::Range::Default)
            throwSyntax("two scopes");
        if (kw == "ALL" || kw == "REST") {
            if (!trimmedSpacesAndTabs(rest).empty())
                throwSyntax("scope clause");
            sc.range = kw == "ALL" ? ScopeClause::Range::All : ScopeClause::Range::Rest;
        } else {
            sc.range = kw == "NEXT" ? ScopeClause::Range::Next : ScopeClause::Range::Record;
            sc.count = wholeNumber(rest);
        }
    }
    return sc;
}

} // namespace kw::rt
