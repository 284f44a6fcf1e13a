#pragma once
// The QEL transfer programs the session form runs with itself as argument:
// xxftpQEL over the form's FTP client (FTP sessions and local-network
// sessions using FTP), xxnftQEL over the representative's box in the host
// folder (local-network copy). One exchange: every own file of outbox\ goes
// to the host's "up" folder and is then renamed into outbox\archive\ (its
// date kept, so the resync finds the export day); every file waiting in the
// "down" folder comes into inbox\, the success flag last, and leaves the host
// only once it is in place. Each step is a LogEvent row. A step that fails
// ends that direction: what is left is sent or fetched by the next session.
#include <string>

namespace kw::comm {
class frm_xxftp;
}

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

class HostLink;

// The remote folder of this vendor and representative on an FTP host.
std::string ftpRepFolder(const std::string& vendor, const std::string& cpu);

// Runs one exchange over `link` (its folders `base` + "up" and + "down").
void runExchange(comm::frm_xxftp& form, HostLink& link, const std::string& base);

void registerTransferPrograms(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
