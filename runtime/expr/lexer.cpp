/*
 * Turns the text of an expression into a flat list of tokens in one pass from left to right,
 * closed by an End token. What a character means can depend on the token before it: tokenize looks
 * back through prev, and endsOperand tells whether that token completes an operand. This separates
 * subscripts from bracketed texts and member names from constants. Names come out in upper case,
 * while literals keep their contents without the delimiters. Text that cannot be read raises a
 * syntax error, so the caller gets a whole list or none.
 */
#include "runtime/expr/lexer.h"
#include "runtime/expr/name_chars.h"
#include "runtime/value/text_case.h"

#include "runtime/value/error_helpers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kw::rt {

namespace {

// After these a `[` is a subscript and a `.T.`-like word is a member name.
bool endsOperand(Tok t) { return t == Tok::Ident || t == Tok::RParen || t == Tok::RBracket; }
} // namespace

// At the top of the loop i is the next unread character, and each branch has to move it on. The
// order of the branches matters: a dot is tried as a dotted word, then as the start of a number,
// and only then stands alone.
std::vector<Token> tokenize(std::string_view s)
{
    std::vector<Token> out;
    out.reserve(s.size() / 3 + 2); // about one token in three characters; no regrowth on the common texts
    size_t i = 0;
    // At the start of the text this answers End, which closes no operand, so a leading [ opens a
    // text.
    auto prev = [&] { return out.empty() ? Tok::End : out.back().kind; };
    // Also moves i past the token, so its callers must not. The branches that fill in text or a
    // number build their token themselves and set i on their own.
    auto push = [&](Tok k, size_t pos, size_t len) {
        Token t;
        t.kind = k;
        t.pos = pos;
        out.push_back(std::move(t));
        i = pos + len;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        const size_t start = i;
        if (c == '.') {
            // .AND. .OR. .NOT. .T. .F. .Y. .N. .NULL.
            size_t j = i + 1;
            while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j])))
                ++j;
            // Needs at least one letter and a closing dot. For ".AND." at position 0, j stops at 4
            // and the token is 5 characters long.
            if (j > i + 1 && j < s.size() && s[j] == '.') {
                const std::string w = upperAscii(s.substr(i + 1, j - i - 1));
                // After an operand, .T. and its like are member access: a.T.b gives name, dot,
                // name, dot, name. The operators are exempt, since an operand is just what comes
                // before .AND. and .OR.
                const bool afterOperand = endsOperand(prev());
                Tok k = Tok::End;
                if (w == "AND")
                    k = Tok::And;
                else if (w == "OR")
                    k = Tok::Or;
                else if (w == "NOT")
                    k = Tok::Not;
                else if (!afterOperand && (w == "T" || w == "Y"))
                    k = Tok::True;
                else if (!afterOperand && (w == "F" || w == "N"))
                    k = Tok::False;
                else if (!afterOperand && w == "NULL")
                    k = Tok::Null;
                if (k != Tok::End) {
                    push(k, start, j + 1 - i);
                    continue;
                }
            }
            // The number branch below reads ".5" from its dot; after an operand the same dot is a
            // member dot.
            if (i + 1 < s.size() && isDigit(s[i + 1]) && !endsOperand(prev())) {
                // a number such as .1
            } else {
                push(Tok::Dot, start, 1);
                continue;
            }
        }
        if (isDigit(c) || c == '.') {
            size_t j = i;
            while (j < s.size() && isDigit(s[j]))
                ++j;
            int decimals = 0;
            if (j < s.size() && s[j] == '.') {
                // The dot joins the number if a digit follows, or if no name does. In "1.AND.2" it
                // is left alone, so that .AND. can be read next.
                if (j + 1 < s.size() && isDigit(s[j + 1])) {
                    ++j;
                    while (j < s.size() && isDigit(s[j])) {
                        ++j;
                        ++decimals;
                    }
                } else if (j + 1 >= s.size() || !isNameStart(s[j + 1])) {
                    ++j; // "1." : the dot belongs to the number
                }
            }
            // The exponent counts only if a digit follows, after an optional sign: "2e3" is 2000,
            // while "2ex" is the number 2 and the name EX. The exponent does not change decimals.
            if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
                size_t k = j + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-'))
                    ++k;
                if (k < s.size() && isDigit(s[k])) {
                    while (k < s.size() && isDigit(s[k]))
                        ++k;
                    j = k;
                }
            }
            Token t;
            t.kind = Tok::Number;
            t.pos = start;
            t.number = std::strtod(std::string(s.substr(i, j - i)).c_str(), nullptr);
            t.decimals = decimals;
            // A literal too large for a double, such as 1e999, turns into infinity and is refused
            // here.
            if (!std::isfinite(t.number))
                throwSyntax("number out of range");
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        if (isNameStart(c)) {
            size_t j = i;
            while (j < s.size() && isNameChar(s[j]))
                ++j;
            std::string w = upperAscii(s.substr(i, j - i));
            // After a dot or an arrow the words AND, OR and NOT are member names, not operators.
            const bool member = prev() == Tok::Dot || prev() == Tok::Arrow;
            Tok k = Tok::Ident;
            if (!member && w == "AND")
                k = Tok::And;
            else if (!member && w == "OR")
                k = Tok::Or;
            else if (!member && w == "NOT")
                k = Tok::Not;
            Token t;
            t.kind = k;
            t.pos = start;
            t.text = std::move(w);
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        // The literal ends at the first closing delimiter, as there is no escape for it; a text
        // that contains one quote has to be written with another delimiter. A [ after an operand
        // falls through to the switch.
        if (c == '\'' || c == '"' || (c == '[' && !endsOperand(prev()))) {
            const char close = c == '[' ? ']' : c;
            const size_t end = s.find(close, i + 1);
            if (end == std::string_view::npos)
                throwSyntax("missing " + std::string(1, close));
            Token t;
            t.kind = Tok::String;
            t.pos = start;
            t.text = std::string(s.substr(i + 1, end - i - 1));
            out.push_back(std::move(t));
            i = end + 1;
            continue;
        }
        // The contents are kept as written; nothing checks here that they form a date.
        if (c == '{') {
            const size_t end = s.find('}', i + 1);
            if (end == std::string_view::npos)
                throwSyntax("missing }");
            Token t;
            t.kind = Tok::DateLit;
            t.pos = start;
            t.text = std::string(s.substr(i + 1, end - i - 1));
            out.push_back(std::move(t));
            i = end + 1;
            continue;
        }
        // At the end of the text this is a zero character, so the tests for two-character
        // operators simply fail.
        const char n = i + 1 < s.size() ? s[i + 1] : '\0';
        switch (c) {
        case '(': push(Tok::LParen, start, 1); break;
        case ')': push(Tok::RParen, start, 1); break;
        case '[': push(Tok::LBracket, start, 1); break;
        case ']': push(Tok::RBracket, start, 1); break;
        case ',': push(Tok::Comma, start, 1); break;
        case '@': push(Tok::At, start, 1); break;
        case '+': push(Tok::Plus, start, 1); break;
        case '-':
            if (n == '>')
                push(Tok::Arrow, start, 2);
            else
                push(Tok::Minus, start, 1);
            break;
        case '*':
            // Both spellings of the power operator give the same token, as #, != and <> do for
            // inequality.
            if (n == '*')
                push(Tok::Caret, start, 2);
            else
                push(Tok::Star, start, 1);
            break;
        case '/': push(Tok::Slash, start, 1); break;
        case '%': push(Tok::Percent, start, 1); break;
        case '^': push(Tok::Caret, start, 1); break;
        case '$': push(Tok::Dollar, start, 1); break;
        case '#': push(Tok::Ne, start, 1); break;
        case '=':
            if (n == '=')
                push(Tok::EqEq, start, 2);
            else
                push(Tok::Eq, start, 1);
            break;
        case '!':
            if (n == '=')
                push(Tok::Ne, start, 2);
            else
                push(Tok::Not, start, 1);
            break;
        case '<':
            if (n == '>')
                push(Tok::Ne, start, 2);
            else if (n == '=')
                push(Tok::Le, start, 2);
            else
                push(Tok::Lt, start, 1);
            break;
        case '>':
            if (n == '=')
                push(Tok::Ge, start, 2);
            else
                push(Tok::Gt, start, 1);
            break;
        default: throwSyntax(std::string("unexpected '") + c + "'");
        }
    }
    // The closing token lets a reader look at the current token without testing for the end of the
    // list; its position is the length of the text.
    Token end;
    end.kind = Tok::End;
    end.pos = s.size();
    out.push_back(std::move(end));
    return out;
}

} // namespace kw::rt
