#include "comm/export/session_log_export.h"

#include "core/exchange/log_export.h"
#include "core/tables/work_area_numbers.h"

namespace kw::comm {

std::string export343() { return core::exportLog({core::kSessionLogArea, "ftp", true}); }

} // namespace kw::comm
