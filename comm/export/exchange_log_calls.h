#pragma once
// The exchange-log rows of the file export and the inbox import: the file's
// name, size, date and time are read from its folder listing into
// log_fname, log_fsize, log_fdate and log_ftime, and log_record appends the
// row. The exchange log must be open (the callers open it). A file that is
// not in its folder leaves no row.
#include <string>
#include <string_view>

namespace kw::comm {

// After an outbox file was written: one row "E"/"O". Answers whether the
// file was found.
bool logExportedFile(std::string_view path);

// After an inbox file was moved to archive\ ("A") or no-clue\ ("N"): one
// row "I" and the direction for the file at its new place, and one for each
// of its memo and index companions found beside it.
void logMovedInboxFile(std::string_view path, std::string_view direction);

} // namespace kw::comm
