#pragma once
// The files of a folder, oldest first, in the public array xximpfiles: one
// row per file with its name (upper case), size, date, time (hh:mm:ss) and
// attributes. The inbox import reads the inbox through it.
#include "runtime/os/files.h"

#include <string_view>
#include <vector>

namespace kw::comm {

// The order filesorter gives: for each position the earliest entry from it
// on (date, then time text; the first of equals) swaps into it.
void sortOldestFirst(std::vector<rt::DirEntry>& files);

// filesorter: lists the folder and pattern ("inbox\*.*"), fills xximpfiles
// (declared public when it is not an array yet) and answers the number of
// files; none leaves the array as it was.
int filesorter(std::string_view pattern);

} // namespace kw::comm
