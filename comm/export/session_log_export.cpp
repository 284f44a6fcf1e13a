#include "comm/export/session_log_export.h"

#include "core/exchange/log_export.h"
#include "core/tables/work_area_numbers.h"

namespace kw::comm {

// The session log is the installation's: each row names the vendor whose
// session it logged, and only the active vendor's rows go to its head office.
std::string export343() { return core::exportLog({core::kSessionLogArea, "ftp", true, "ftp_v_id"}); }

} // namespace kw::comm
