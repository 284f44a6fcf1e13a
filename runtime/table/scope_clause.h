#pragma once
// Scope clauses of the data commands, as stored texts hold them:
// "ALL", "NEXT 1", "REST", "RECORD 5", "FOR <condition>", "WHILE <condition>"
// and their combinations ("NEXT 10 FOR zord='2'"). The conditions stay text
// (they may hold `&name`); compile them with the evaluator.
#include <string>
#include <string_view>

namespace kw::rt {

struct ScopeClause {
    enum class Range { Default, All, Next, Record, Rest } range = Range::Default;
    int count = 0; // NEXT n, RECORD n
    std::string forCondition;
    std::string whileCondition;
};

// Keywords are found outside text literals and brackets only. A malformed
// clause is a syntax error (10).
ScopeClause parseScope(std::string_view text);

} // namespace kw::rt
