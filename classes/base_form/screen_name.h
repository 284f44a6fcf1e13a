#pragma once
// A screen's stripped name and alias: its form name in upper case without
// any "FRM", then without any "_", then without any "XX"; the alias is its
// first three characters and keys the screen's field rights.
// frm_hdrqel -> HDRQEL (alias HDR), FRM_P08XXX -> P08X, frm_xxftp -> FTP.
#include <string>
#include <string_view>

namespace kw::classes {

std::string strippedScreenName(std::string_view formName);
std::string screenAlias(std::string_view formName);

} // namespace kw::classes
