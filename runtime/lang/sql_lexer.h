#pragma once
// Tokens of a SELECT statement. Only as much as the statement's structure
// needs: clause words, parentheses, commas and the extent of each piece of
// text. The expressions themselves are handed, as text, to the expression
// compiler.
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

enum class SqlTok {
    End,
    Word,   // a name; text is upper case
    String, // '..', "..", [..]
    Number,
    Literal, // .T. .F. .NULL. and the like
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Dot,
    Star,
    Eq,
    EqEq,
    Not,
    Other, // Other: any other operator character(s)
};

struct SqlToken {
    SqlTok kind = SqlTok::End;
    std::string text; // upper-cased word, or the token's bytes
    size_t pos = 0;   // offset in the statement
    size_t end = 0;   // one past the token
};

// Never fails on an unknown character (paths hold backslashes and colons);
// a text literal without its closing delimiter is a syntax error (10).
std::vector<SqlToken> sqlTokenize(std::string_view text);

} // namespace kw::rt
