#pragma once
// The logos of embroidered orders (the list xxlogos, rows A to F; the logo
// cells a to e of the working lines), the made-to-order flag that follows
// from a line's option codes, and the headings of the code lists.
#include <string>

namespace kw::orders {

// logoletter: "A" for 1 up to "E" for 5 (character 64 + i).
std::string logoletter(int logo);
// logostring: the letters of the logos set on the current working line,
// "A,C"; empty when none.
std::string logostring();
// logobox: the non-blank texts of columns 2-5 of xxlogos row i, trimmed,
// joined by ", ", at most 50 characters.
std::string logobox(int logoRow);
// made2order: mtoflag of the current working line: true for the option
// codes "X"/"A" in column 2, or when a standard option of the line's matrix
// (opm, fields OG<column><letter> holding "S" or ".") differs from the
// line's option code of that column.
void made2order();
// jacqlabels: the short and long headings of a code list of that kind.
void jacqlabels(int kind, std::string& shortHeading, std::string& longHeading);

} // namespace kw::orders
