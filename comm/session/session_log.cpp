/*
 * Keeps one session's events in two places at once: rows of the shared log table and a set of
 * public globals named after its fields. Constructing the object opens the log and creates the
 * globals, and destroying it releases them and closes the log. Each logged event is first stripped
 * of secrets, then written to its row and copied to the globals. Rows are tied to the session by
 * its id, so the reading side returns this session's events even though the table holds others.
 */
#include "comm/session/session_log.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"

namespace kw::comm {

using rt::Value;

namespace {

// The constructor creates these globals and the destructor releases them from the same list, so a
// name added here is handled at both ends.
constexpr const char* kBufferFields[] = {"ftp_sesnid", "ftp_evntid", "ftp_datime", "ftp_event", "ftp_fname",
                                         "ftp_status", "ftp_active", "ftp_errmsg", "ftp_sent",  "ftp_xfname",
                                         "ftp_xfdtim", "ftp_xfv_id", "ftp_xfcpu",  "ftp_xfvrsn"};

// A value that is not text reads as empty, so the id comparisons and row texts below need no type
// check of their own.
std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }

// Opens the log on demand and leaves it selected. The area is tested again after the open, so a
// log that still is not there raises an error here instead of failing at the first field access.
rt::WorkArea& logArea()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kSessionLogArea))
        core::xxopen(core::kSessionLogArea);
    if (!areas.used(core::kSessionLogArea))
        throw rt::RuntimeError(rt::err::NoTableOpen, "The session log (work area 343) cannot be opened.");
    areas.select(core::kSessionLogArea);
    return areas.at(core::kSessionLogArea);
}

} // namespace

SessionLog::SessionLog(std::string sessionId) : sessionId_(std::move(sessionId))
{
    rt::WorkArea& w = logArea();
    rt::Globals& g = core::programRuntime().globals;
    // The buffer: every field blank, as the log's own blank row holds it.
    for (const char* name : kBufferFields) {
        // Stays in force when the field cannot be read, so the global exists even if the table
        // lacks that field.
        Value blank = Value::character("");
        try {
            const int f = w.fieldIndex(name);
            w.goEof();
            blank = w.value(f);
        } catch (const rt::RuntimeError&) {
        }
        g.setPublic(name, blank);
    }
    g.setPublic("ftp_sesnid", Value::character(sessionId_));
}

SessionLog::~SessionLog()
{
    // The globals belong to the program runtime; once that is gone there is nothing to release.
    if (!core::hasProgramRuntime())
        return;
    rt::Globals& g = core::programRuntime().globals;
    for (const char* name : kBufferFields)
        g.release(name);
    rt::WorkAreas& areas = rt::workAreas();
    if (areas.used(core::kSessionLogArea))
        areas.close(core::kSessionLogArea);
}

std::string SessionLog::scrubbed(std::string text) const
{
    for (const std::string& secret : secrets_) {
        // An empty secret would match at every position and the loop below would insert stars
        // without end.
        if (secret.empty())
            continue;
        // The search goes on behind the three stars just inserted. Searching from the same place
        // would never finish for a secret that is itself "*".
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

void SessionLog::log(const SessionEvent& e)
{
    rt::WorkArea& w = logArea();
    const int fSession = w.fieldIndex("FTP_SESNID");
    const int fEvent = w.fieldIndex("FTP_EVNTID");
    const std::string id = core::trimmed(e.id);
    uint32_t found = 0;
    // Searches from the newest row back and stops at the first match. Record numbers start at 1,
    // so 0 in found means no row yet, which is also the result for an empty table.
    for (uint32_t r = w.reccount(); r >= 1 && !found; --r) {
        w.go(r);
        if (!w.deleted() && core::trimmed(textOf(w.value(fSession))) == sessionId_ && core::trimmed(textOf(w.value(fEvent))) == id)
            found = r;
    }
    // The cleaned values are made once and used for both the row and the globals, so the two
    // cannot differ.
    const Value event = Value::character(scrubbed(e.event));
    const Value fileName = Value::character(scrubbed(e.fileName));
    const Value status = Value::character(scrubbed(e.status));
    const Value error = Value::character(scrubbed(e.error));
    const Value state = Value::numeric(e.state, 0);
    if (found) {
        w.go(found);
    } else {
        // Only a new row gets its ids, time and sent mark; a rewrite starts below at FTP_EVENT and
        // leaves them as they are.
        w.appendBlank();
        w.replace("FTP_SESNID", Value::character(sessionId_));
        w.replace("FTP_EVNTID", Value::character(id));
        w.replace("FTP_DATIME", Value::dateTime(rt::localNowMs()));
        w.replace("FTP_SENT", Value::logical(false));
        // The log is the installation's: each row names its vendor, whose head office alone gets it.
        if (const int vendor = w.table().fieldIndex("FTP_V_ID"); vendor >= 0)
            w.replace(vendor, Value::character(core::vendorText("v_id")));
    }
    w.replace("FTP_EVENT", event);
    w.replace("FTP_FNAME", fileName);
    w.replace("FTP_STATUS", status);
    w.replace("FTP_ACTIVE", state);
    w.replace("FTP_ERRMSG", error);
    w.flush();
    // The buffer holds the event as it stands now.
    core::setGlobal("ftp_evntid", Value::character(id));
    // Read back from the row because a rewritten event keeps its creation time, which is not the
    // current time.
    core::setGlobal("ftp_datime", w.value("FTP_DATIME"));
    core::setGlobal("ftp_event", event);
    core::setGlobal("ftp_fname", fileName);
    core::setGlobal("ftp_status", status);
    core::setGlobal("ftp_active", state);
    core::setGlobal("ftp_errmsg", error);
}

std::vector<SessionRow> SessionLog::rows() const
{
    std::vector<SessionRow> out;
    rt::WorkAreas& areas = rt::workAreas();
    // Does not open the log: while it is closed the result is simply empty.
    if (!areas.used(core::kSessionLogArea))
        return out;
    rt::WorkArea& w = areas.at(core::kSessionLogArea);
    // The scan moves the record pointer of an area that others share, so the position is noted
    // here and put back at the end.
    const uint32_t saved = w.recno();
    const bool wasEof = w.eof();
    const int fSession = w.fieldIndex("FTP_SESNID");
    for (uint32_t r = 1; r <= w.reccount(); ++r) {
        w.go(r);
        if (w.deleted() || core::trimmed(textOf(w.value(fSession))) != sessionId_)
            continue;
        SessionRow row;
        const Value when = w.value("FTP_DATIME");
        row.when = when.isDateTime() ? when.dateTimeMs() : 0;
        row.event = core::trimmed(textOf(w.value("FTP_EVENT")));
        row.fileName = core::trimmed(textOf(w.value("FTP_FNAME")));
        row.status = core::trimmed(textOf(w.value("FTP_STATUS")));
        row.error = core::trimmed(textOf(w.value("FTP_ERRMSG")));
        const Value state = w.value("FTP_ACTIVE");
        row.state = state.isNumber() ? static_cast<int>(state.number()) : 0;
        out.push_back(std::move(row));
    }
    // A position past the last record cannot be reached by number, so it is restored as end of
    // file.
    if (wasEof || saved > w.reccount())
        w.goEof();
    else
        w.go(saved);
    return out;
}

std::string idString() { return core::trimmed(core::globalText("vrepcpu")) + rt::uniqueName(); }

} // namespace kw::comm
