#pragma once
// The two ways code kept in data runs, both in memory through the program's
// interpreter: nothing is written to a program file.
//   singlelinecommands  command texts (a list's open, interface and close
//                       texts, double- and right-click commands): one
//                       command a line, lines ended by CR LF.
//   multilinecommands   program texts (the list-view event hooks), run as a
//                       program with up to ten arguments.
// Errors in the code are ordinary run-time errors: the error handler the
// program installed decides.
#include "runtime/value/value.h"

#include <string_view>
#include <vector>

namespace kw::lists {

// An empty text runs nothing; empty lines are skipped.
void singlelinecommands(std::string_view text);
// The arguments are passed by reference: what the program leaves in its
// parameters is written back. More than ten is an invalid argument (11).
void multilinecommands(std::string_view text, std::vector<rt::Value>& args);

} // namespace kw::lists
