#pragma once
// The QEL defaults of the dial-up settings, each overridable by a row of
// the vendor's codes table in the group "comm".
#include <string>
#include <vector>

namespace kw::editions::qel {

struct DialUpDefault {
    const char* setting;
    const char* builtIn; // the host's number and the terminal's path have none
};
const std::vector<DialUpDefault>& dialUpDefaults();

// comm_defa: the eight settings through parm_defa; the codes table (36) is
// opened for it and closed again when it was not open before.
void comm_defa();

} // namespace kw::editions::qel
