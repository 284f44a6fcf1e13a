#pragma once
// The box that reports faults in configuration data (list-view definition
// rows, colour-theme elements) to whoever maintains them: titled
// "Programmer Message", information icon, OK, system-modal, closing itself
// after 50 seconds, in every run. A faulty value goes on the clipboard and
// is quoted under the text, so it can be found in the table.
#include <string_view>

namespace kw::lists {

inline constexpr const char* kProgrammerMessageTitle = "Programmer Message";
inline constexpr int kProgrammerMessageBox = 64 + 4096; // information, OK, system-modal
inline constexpr int kProgrammerMessageTimeoutMs = 50000;

// An empty clipboard value shows the text alone and leaves the clipboard.
void programmer_message(std::string_view text, std::string_view clipboardValue = {});

} // namespace kw::lists
