#pragma once
// The error log (ers, work area 28): one row per run-time error the handler
// logged, and the integrity notes of the key counter (-1) and the key guard
// (-2). Writers open it through xxopen, append one row and close it again;
// the selected work area stays as it was.
#include "runtime/value/value.h"

#include <string>

namespace kw::core {

// Error numbers of the integrity notes.
inline constexpr int kKeyCounterNote = -1;
inline constexpr int kKeyGuardNote = -2;

struct ErrorLogRow {
    std::string message;   // xmessage
    int number = 0;        // xerror
    std::string routine;   // xprogram, upper case
    int line = 0;          // xlineno
    int workArea = 0;      // xselect
    std::string source;    // xlinecode
    std::string callStack; // xcallstack; "" for notes
};

// Appends the row stamped with today's date, its Julian day number and the
// time now. A log that cannot be opened or written is a run-time error.
void appendErrorLog(const ErrorLogRow& row);

// The call stack as logged: the routines at the depths (depth - 4) down to
// (depth - 10), nearer first, each followed by " | "; the outermost program
// (depth 1) is never listed.
std::string callStackText(int depth);

// yyerrxxx: gives the error log its xcallstack column when it lacks one and
// writes the call stack of its caller into the last row. Answers "".
std::string yyerrxxx();

// The clock as the logs stamp it.
int32_t todayJulian();
std::string timeNowText();     // hh:mm:ss
double secondsSinceMidnight(); // with fractions

} // namespace kw::core
