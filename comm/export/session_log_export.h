#pragma once
// export343: the active vendor's unsent rows of the session log (work area
// 343, ftp_v_id naming the vendor of each row; a row naming none is never
// exported) into one
// outbox file with the extension "343", stamped with that file, the moment
// of the export (one date-time), the vendor, the computer code and the
// version; afterwards every row counts as sent. No row unsent: no file, and
// the daily counter of the export names is not advanced. Nothing is shown
// and no exchange-log row is written.
#include <string>

namespace kw::comm {

// Answers the file name without folder, "" when nothing was unsent.
std::string export343();

} // namespace kw::comm
