/*
 * Cuts a statement into tokens in one pass from left to right, looking ahead a few characters at
 * most to choose a token's kind and back only at the kind of the token before. That earlier kind
 * decides whether a dot separates names or starts a number, whether `[` opens a text or a
 * subscript, and whether NOT is an operator or a name. Each token keeps its offsets in the
 * statement, so the source text of a longer piece can be cut out later.
 */
#include "runtime/lang/sql_lexer.h"
#include "runtime/expr/name_chars.h"
#include "runtime/value/text_case.h"

#include "runtime/value/error_helpers.h"

#include <cctype>

namespace kw::rt {

namespace {

// After one of these kinds a `[` is a bracket of its own and a dot is a separator. Any Word
// counts, clause words included.
bool endsOperand(SqlTok t) { return t == SqlTok::Word || t == SqlTok::RParen || t == SqlTok::RBracket; }
} // namespace

std::vector<SqlToken> sqlTokenize(std::string_view s)
{
    std::vector<SqlToken> out;
    out.reserve(s.size() / 4 + 8);
    auto push = [&](SqlTok k, size_t pos, size_t end, std::string text) {
        out.push_back(SqlToken{k, std::move(text), pos, end});
    };
    // At the start of the statement this answers End, which does not end an operand.
    auto prev = [&] { return out.empty() ? SqlTok::End : out.back().kind; };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '.') {
            // .AND. .OR. .NOT. are words; .T. .F. .NULL. literals.
            size_t j = i + 1;
            while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j])))
                ++j;
            // At least one letter must stand between the dots. After a Word the dots stay
            // separate, so A.B.C gives Word, Dot, Word, Dot, Word and B is not taken for a
            // literal.
            if (j > i + 1 && j < s.size() && s[j] == '.' && prev() != SqlTok::Word) {
                const std::string w = upperAscii(s.substr(i + 1, j - i - 1));
                if (w == "AND" || w == "OR")
                    push(SqlTok::Word, i, j + 1, w);
                else if (w == "NOT")
                    push(SqlTok::Not, i, j + 1, w);
                else
                    push(SqlTok::Literal, i, j + 1, w);
                i = j + 1;
                continue;
            }
            // A dot that begins a number falls through to the number branch: `= .5` gives the
            // Number .5, but in A.5 the dot follows a Word and becomes a Dot.
            if (!(i + 1 < s.size() && isDigit(s[i + 1]) && !endsOperand(prev()))) {
                push(SqlTok::Dot, i, i + 1, ".");
                ++i;
                continue;
            }
        }
        if (isDigit(c) || c == '.') {
            size_t j = i;
            while (j < s.size() && (isDigit(s[j]) || s[j] == '.'))
                ++j;
            // The exponent belongs to the number only when a digit follows, directly or after a
            // sign; otherwise the letter is left for the next token.
            if (j < s.size() && (s[j] == 'e' || s[j] == 'E') && j + 1 < s.size() &&
                (isDigit(s[j + 1]) ||
                 ((s[j + 1] == '+' || s[j + 1] == '-') && j + 2 < s.size() && isDigit(s[j + 2])))) {
                // Steps over the letter and the sign or first digit. In 2E-3 this moves j from 1
                // to 3, and the loop takes the last digit.
                j += 2;
                while (j < s.size() && isDigit(s[j]))
                    ++j;
            }
            push(SqlTok::Number, i, j, std::string(s.substr(i, j - i)));
            i = j;
            continue;
        }
        if (isNameStart(c)) {
            size_t j = i;
            while (j < s.size() && isNameChar(s[j]))
                ++j;
            std::string w = upperAscii(s.substr(i, j - i));
            // After a dot NOT is a name, so T.NOT keeps its second part as a Word.
            const SqlTok kind = w == "NOT" && prev() != SqlTok::Dot ? SqlTok::Not : SqlTok::Word;
            push(kind, i, j, std::move(w));
            i = j;
            continue;
        }
        if (c == '\'' || c == '"' || (c == '[' && !endsOperand(prev()))) {
            const char close = c == '[' ? ']' : c;
            // The first closing delimiter ends the text, as there is no escape for it; the other
            // delimiters may stand inside, as in "it's". The token's text drops the delimiters,
            // its offsets include them.
            const size_t e = s.find(close, i + 1);
            if (e == std::string_view::npos)
                throwSyntax("missing " + std::string(1, close));
            push(SqlTok::String, i, e + 1, std::string(s.substr(i + 1, e - i - 1)));
            i = e + 1;
            continue;
        }
        if (c == '{') {
            const size_t e = s.find('}', i + 1);
            if (e == std::string_view::npos)
                throwSyntax("missing }");
            // Unlike a quoted text, this one keeps its braces, so the token's text is the literal
            // as written.
            push(SqlTok::Literal, i, e + 1, std::string(s.substr(i, e + 1 - i)));
            i = e + 1;
            continue;
        }
        // The zero at the end of the statement matches none of the second characters tested below.
        const char n = i + 1 < s.size() ? s[i + 1] : '\0';
        switch (c) {
        case '(': push(SqlTok::LParen, i, i + 1, "("); break;
        case ')': push(SqlTok::RParen, i, i + 1, ")"); break;
        case '[': push(SqlTok::LBracket, i, i + 1, "["); break;
        case ']': push(SqlTok::RBracket, i, i + 1, "]"); break;
        case ',': push(SqlTok::Comma, i, i + 1, ","); break;
        // Pairs are taken whole, so that ** is not read as two Stars nor != as a Not followed by
        // an Eq.
        case '*':
            if (n == '*')
                push(SqlTok::Other, i, i + 2, "**");
            else
                push(SqlTok::Star, i, i + 1, "*");
            break;
        case '=':
            if (n == '=')
                push(SqlTok::EqEq, i, i + 2, "==");
            else
                push(SqlTok::Eq, i, i + 1, "=");
            break;
        case '!':
            if (n == '=')
                push(SqlTok::Other, i, i + 2, "!=");
            else
                push(SqlTok::Not, i, i + 1, "!");
            break;
        case '<':
        case '>':
        case '-':
            if (n == '=' || (c == '<' && n == '>') || (c == '-' && n == '>'))
                push(SqlTok::Other, i, i + 2, std::string(s.substr(i, 2)));
            else
                push(SqlTok::Other, i, i + 1, std::string(1, c));
            break;
        default: push(SqlTok::Other, i, i + 1, std::string(1, c)); break;
        }
        // Every case above pushes exactly one token, so its end is where scanning goes on, one or
        // two characters further.
        i = out.back().end;
    }
    // Even an empty statement yields this closing token, so the list is never empty.
    push(SqlTok::End, s.size(), s.size(), {});
    return out;
}

} // namespace kw::rt
