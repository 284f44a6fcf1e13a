#pragma once
// The session log ftp (work area 343, CONTROL\ssftplog, one log for the
// installation, opened shared): one row per event of a send/receive
// session, born when an event id is logged the first time and rewritten in
// place as its state moves (0 running, above 0 done, below 0 failed).
//
// While a session form is open every field of the log also has a global
// value of its name, the session record buffer; the session id stands in
// ftp_sesnid from the start, and each logged event leaves its fields there.
// A row keeps the time it was created: rewriting it changes its texts and
// state, never its time.
//
// Secrets (the host's user name and password) never reach a row: every
// occurrence in a text is replaced before it is written.
#include "runtime/value/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kw::comm {

struct SessionEvent {
    std::string id;
    std::string event;
    std::string fileName;
    std::string status;
    int state = 0;
    std::string error;
};

struct SessionRow {
    int64_t when = 0; // date-time, ms
    std::string event, fileName, status, error;
    int state = 0;
};

class SessionLog {
public:
    // Opens the log and makes the buffer with the session id.
    explicit SessionLog(std::string sessionId);
    // Releases the buffer; the log is closed.
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    const std::string& sessionId() const noexcept { return sessionId_; }
    void setSecrets(std::vector<std::string> secrets) { secrets_ = std::move(secrets); }

    // Appends or rewrites the event's row of this session; the log is left
    // selected.
    void log(const SessionEvent& e);
    // This session's rows in the order they were appended.
    std::vector<SessionRow> rows() const;

private:
    std::string scrubbed(std::string text) const;

    std::string sessionId_;
    std::vector<std::string> secrets_;
};

// The computer code followed by a fresh ten-character token ("_" and nine
// letters and digits from the date and time), new at every call.
std::string idString();

} // namespace kw::comm
