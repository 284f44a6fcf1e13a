#pragma once
// The commands that start a send/receive session (FTP_COMM, HTTP_COMM) and
// the viewer of past sessions (FTP_BROWSE).
#include "comm/session/session_kind.h"

#include <string>

namespace kw::comm {

// The logs into the outbox (not in developer mode), the edition's export
// hook, the outbox shown first when the representative's row asks for it
// (always in developer mode), then the session form `form` with the flags;
// fromKwelo stays false; edition QEW leaves the marker yylaunchnow.ini for Kwelo instead.
void startSession(const std::string& form, const SessionFlags& flags);
void ftp_comm(const SessionFlags& flags);
void http_comm(const SessionFlags& flags);

// The command text that builds the cursor yyftpbrowse from the session log.
std::string ftpBrowseOpenCommand();
// Builds yyftpbrowse (the open command's work).
void yyftpbrowse_make();
void ftp_browse();

} // namespace kw::comm
