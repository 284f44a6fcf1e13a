#pragma once
// The address files of the send/receive sessions (YYFTPDIR.INI,
// YYHTPDIR.INI, YYNFTDIR.INI in the vendor folder): text lines ending in
// CR LF, read with their leading and trailing blanks dropped.
//   line 1  the host address, or for a LAN copy the host root folder
//   line 2  "1": FTP in passive mode (read by the FTP form only)
// A missing file or an empty line 1 means no address is known.
#include <optional>
#include <string>
#include <string_view>

namespace kw::comm {

struct AddressFile {
    enum class State { Missing, Unreadable, Read };
    State state = State::Missing;
    std::string address;  // line 1, trimmed
    bool passive = false; // line 2, trimmed, is "1"
};

AddressFile readAddressFile(std::string_view path);

// Writes the address as line 1, keeping the old line 2 unchanged when the
// file had one. The old lines are read first and the new file replaces the
// old one whole, so a failed write leaves the old file as it was. False
// when the file cannot be written.
bool writeAddressFile(std::string_view path, std::string_view address);

} // namespace kw::comm
