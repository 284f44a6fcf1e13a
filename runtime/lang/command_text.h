#pragma once
// Reading command lines: words and clauses at the top level (outside text
// literals and brackets), the platform's keyword abbreviations, comments and
// argument lists.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

struct CommandWord {
    size_t begin = 0;
    size_t end = 0;
    std::string upper;
};

// Blank-separated words at the top level of a command text, in order.
std::vector<CommandWord> topLevelWords(std::string_view text);

// A word names a keyword when it is the keyword, or an abbreviation of at
// least four letters of it (case already upper).
bool keywordMatches(std::string_view upperWord, std::string_view keyword);

std::string trimBlanks(std::string_view s);
std::string upperText(std::string_view s);

// The text without a trailing `&&` comment (outside literals).
std::string stripLineComment(std::string_view line);
// A `*` or NOTE line.
bool isCommentLine(std::string_view trimmedLine);

// Splits at top-level commas; each piece trimmed. An empty text gives none.
std::vector<std::string> splitArguments(std::string_view text);

// A command's clauses: the text before the first keyword (head) and the
// text after each keyword up to the next one. Keywords of four letters or
// more may be abbreviated. A keyword given twice is a syntax error.
struct Clauses {
    std::string head;
    std::map<std::string, std::string> args; // keyword (as listed) -> text
    bool has(const std::string& kw) const { return args.count(kw) > 0; }
    const std::string& get(const std::string& kw) const;
};
Clauses parseClauses(std::string_view text, const std::vector<std::string>& keywords);

// A plain variable name (optionally m.), upper case without the prefix; empty
// when the text is anything else.
std::string plainVariableName(std::string_view text);

// The leading name of an assignment target ("a", "m.a", "a[1,2]", "o.p.q",
// "a(3)") when the text is `target = expression`; the position of `=` in
// *eqPos. Returns false for anything else (`==` is a comparison).
bool splitAssignment(std::string_view text, std::string& target, std::string& expr);

} // namespace kw::rt
