#pragma once
// The exchange log (log, work area 43): one row per file the program put
// into the outbox or moved from the inbox into its archive or no-clue
// folder. The caller opens the log and sets the file's four values
// (log_fname, log_fsize, log_fdate, log_ftime) from the folder listing.
#include <string>
#include <string_view>

namespace kw::core {

// log_record: appends the row; type "E" export or "I" import, direction
// "O" outbox, "A" archive, "N" no-clue, "M" My Documents (upper-cased).
// Every field takes the global value of its name. The log not open is
// error 52. The selected work area stays.
void log_record(std::string_view type, std::string_view direction);

// log_code: the display text of the current row's type ("T") or direction
// ("D"), 19 characters for a direction; "" for any other letter.
std::string log_code(std::string_view letter);

// log_browse: runs the exchange-log browser xxlogbrw by name.
void log_browse();

} // namespace kw::core
