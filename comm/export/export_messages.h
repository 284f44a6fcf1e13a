#pragma once
// What the representative is told about an export.
#include <string>
#include <string_view>

namespace kw::comm {

// exportmess: the status line "_01U0J3WCV", then the box "_SAR0M63R6"
// naming the files of the list (names joined by ", "), its singular or
// plural form chosen by the number of names. The message text reads the
// list from the value gcexpfiles, set only while the box is up.
void exportmess(std::string_view list);

// The number of file names in such a list.
int exportedFileCount(std::string_view list);

// Shows a message box whose text inserts a detail (the work area and kind,
// a field name, why a file was not written) from the value gcthismessage,
// set only while the box is up.
void tellExportProblem(std::string_view key, const std::string& detail);

} // namespace kw::comm
