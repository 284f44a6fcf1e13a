#pragma once
// The box browser's file list: the global array xxoutbox, one row per file
// of the shown folder, seven columns (name, type, size, date-time and the
// sort keys of type, size and date, each ending with the name so that equal
// keys order by name), its count noobox and its current row xxobox. An
// empty folder gives one placeholder row and a count of 0.
#include "runtime/os/files.h"

#include <string>
#include <vector>

namespace kw::rt {
class ArrayValue;
}

namespace kw::comm {

// The ordinary files of the folder (trailing backslash), by name.
std::vector<rt::DirEntry> boxFiles(const std::string& folder);

// The local date-time of a listing entry (platform unit).
int64_t entryDateTimeMs(const rt::DirEntry& e);

// Fills the array with the files, or with the placeholder row holding
// `emptyText`; answers the number of files.
int fillBoxArray(rt::ArrayValue& array, const std::vector<rt::DirEntry>& files, const std::string& emptyText);

// Builds xxoutbox, noobox and xxobox (1) for the folder. The placeholder is
// the text of _02F0LQNZ0, the description and "...".
int makeBoxArray(const std::string& folder, const std::string& description);

// The file name of a row's first column, the tag marker taken away.
std::string rowFileName(const std::string& column1);

} // namespace kw::comm
