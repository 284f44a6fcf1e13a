#pragma once
// Tokens of the expression language.
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

enum class Tok {
    End,
    Number,
    String,
    DateLit,
    Ident,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Dot,
    Arrow,
    At,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Caret,
    Eq,
    EqEq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Dollar,
    And,
    Or,
    Not,
    True,
    False,
    Null,
};

struct Token {
    Tok kind = Tok::End;
    std::string text; // identifier (upper case), string contents, date literal contents
    double number = 0;
    int decimals = 0;
    size_t pos = 0;
};

// Splits an expression into tokens; a syntax error (10) on a stray
// character or an unclosed literal. `[` opens a text literal unless it
// follows a name or a closing bracket, where it is a subscript.
std::vector<Token> tokenize(std::string_view text);

} // namespace kw::rt
