#pragma once
// Program texts to statements: physical lines (CR LF, LF or CR), `;` line
// continuation, `*` / NOTE / `&&` comments, and the block statements IF,
// DO CASE, FOR, FOR EACH, DO WHILE, SCAN and WITH; PROCEDURE and FUNCTION
// sections after the main body.
#include "runtime/lang/statement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class Interpreter;

struct SourceLine {
    int number = 0;   // first physical line, 1-based
    std::string text; // comment removed, trimmed, continuations joined
};
std::vector<SourceLine> programLines(std::string_view text);

// Syntax errors (10) name the program as routine, with line and source.
std::unique_ptr<Program> parseProgram(Interpreter& in, std::string_view text, const std::string& name);

// Inside WITH: `.member` at the start of an operand gets the holder's name.
std::string rewriteWithMembers(std::string_view line, const std::string& holder);

} // namespace kw::rt
