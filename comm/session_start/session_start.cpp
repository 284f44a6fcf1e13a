/*
 * Starts send/receive sessions and shows the log of past ones. A start runs the exports and the
 * vendor hook, may show the outbox, and then either opens the session form or, for one edition,
 * leaves a marker file instead. The viewer copies the log into an in-memory cursor, newest first,
 * and hands that cursor to the tagger list by name. The cursor's column order is fixed in two
 * places that must agree: the values collected per row and the field list.
 */
#include "comm/session_start/session_start.h"
#include "runtime/value/text_trim.h"

#include "comm/session/frm_xxftp.h"
#include "core/messages/messages.h"
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/built/list_definition.h"
#include "lists/tagger/tagger_arguments.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <cstdio>

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kRepArea = 94;
constexpr const char* kBrowse = "yyftpbrowse";

std::string vendorFolder()
{
    std::string f = rt::trimmed(core::globalText("avc_path"));
    while (!f.empty() && f.back() == '\\')
        f.pop_back();
    return f + "\\";
}

// Does the representative's row ask for the outbox before each session?
bool previewAsked()
{
    rt::WorkAreas& areas = rt::workAreas();
    const rt::SelectionGuard keep(areas);
    // Remembered so that the table is closed again below only if it was opened here; an area the
    // caller already had open stays open.
    const bool wasOpen = areas.used(kRepArea);
    bool wanted = false;
    try {
        if (!wasOpen)
            core::xxopen(kRepArea);
        // A table without the VCHKOUTBOX column means no preview, the same as a missing table.
        if (rt::WorkArea* rtp = areas.find(kRepArea); rtp && rtp->table().fieldIndex("VCHKOUTBOX") >= 0) {
            const std::string cpu = core::globalText("vrepcpu");
            // Stops at the first row that has both this computer's code and the mark. A matching
            // row without the mark does not end the search, so a later one can still ask for the
            // preview.
            for (uint32_t n = 1; n <= rtp->reccount() && !wanted; ++n) {
                rtp->go(n);
                const Value code = rtp->value("VREPCPU");
                if (code.isCharacter() && rt::trimmed(code.text()) == rt::trimmed(cpu) &&
                    rtp->value("VCHKOUTBOX").logical())
                    wanted = true;
            }
        }
    } catch (const rt::RuntimeError&) {
        // An installation without the rep table asks for no preview.
    }
    if (!wasOpen && areas.used(kRepArea))
        areas.close(kRepArea);
    return wanted;
}

// Formats a date-time as yyyymmddhhmmss. The value counts milliseconds, with whole days as Julian
// day numbers, so the quotient gives the date and the remainder the time: 45296 seconds into the
// day become 123456. The leading zeros keep the width at 14 for ordinary years, so the texts sort
// in time order.
std::string fourteen(int64_t ms)
{
    const rt::Ymd d = rt::ymdFromJulian(static_cast<int32_t>(ms / rt::kMsPerDay));
    const int64_t s = (ms % rt::kMsPerDay) / 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return buf;
}

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }

} // namespace

void startSession(const std::string& form, const SessionFlags& flags)
{
    const bool developer = core::zz_kwl_dev();
    if (!developer)
        for (const char* exporter : {"EXPORT28", "EXPORT43", "EXPORT343"})
            core::callProcedure(exporter);
    // Runs after the exports and before the preview, so the outbox is shown with what both have
    // put there.
    core::runVendorHook("exportxx");
    if (previewAsked() || developer)
        core::callProcedure("WHATS_IN_THE", {Value::character("OUTBOX")});
    // This edition does not open the session form: it writes an empty marker file and returns,
    // whether or not the write succeeded.
    if (rt::upperAscii(core::vendorText("vp_id")) == "QEW") {
        const std::string marker = vendorFolder() + "yylaunchnow.ini";
        try {
            rt::writeWholeFile(marker, "");
        } catch (const rt::RuntimeError&) {
            // The marker's path is public just for the time of the message and is released right
            // after it.
            core::setPublic("gcThisMessage", Value::character(marker));
            core::messbox("_02F0KWLNO");
            core::programRuntime().globals.release("gcThisMessage");
        }
        return;
    }
    rt::DoFormOptions o;
    // The form takes its arguments by position, in the same order in which the registered commands
    // read theirs.
    o.args = {Value::logical(flags.ftpSession), Value::logical(flags.useFtp), Value::logical(flags.autoLaunch),
              Value::logical(flags.httpSession)};
    core::programRuntime().forms.doForm(form, std::move(o));
}

void ftp_comm(const SessionFlags& flags) { startSession(kFtpSessionForm, flags); }
void http_comm(const SessionFlags& flags) { startSession(kHttpSessionForm, flags); }

std::string ftpBrowseOpenCommand() { return "DO yyftpbrowse_make"; }

void yyftpbrowse_make()
{
    rt::WorkAreas& areas = rt::workAreas();
    // A cursor left from an earlier call is closed first, so that the name is free for the new
    // one.
    if (const int n = areas.areaOf(kBrowse))
        areas.close(n);
    if (!areas.used(core::kSessionLogArea))
        core::xxopen(core::kSessionLogArea);
    rt::WorkArea& ftp = areas.at(core::kSessionLogArea);
    struct Row {
        int64_t when;
        std::vector<Value> values;
    };
    std::vector<Row> rows;
    const rt::LangSettings& s = rt::Runtime::current().settings();
    for (uint32_t n = 1; n <= ftp.reccount(); ++n) {
        ftp.go(n);
        // Deleted rows are left out only while the deleted setting is on; otherwise they are
        // listed with the rest.
        if (ftp.deleted() && s.deleted)
            continue;
        const Value when = ftp.value("FTP_DATIME");
        // A row without a time counts as 0. It then sorts behind the dated rows and its time texts
        // stay empty.
        const int64_t ms = when.isDateTime() ? when.dateTimeMs() : 0;
        std::string error = textOf(ftp.value("FTP_ERRMSG"));
        // Cut to the width of the cursor's FTP_ERRMSG column, which is set to 125 below. The
        // search text gets the shortened message too.
        if (error.size() > 125)
            error.resize(125);
        const std::string event = textOf(ftp.value("FTP_EVENT"));
        const std::string file = textOf(ftp.value("FTP_FNAME"));
        const std::string status = textOf(ftp.value("FTP_STATUS"));
        const std::string shown = ms ? rt::dateTimeText(ms, s) : std::string();
        // The order of these values must match the field list below, because they are stored by
        // index and not by name.
        rows.push_back(
            {ms,
             {when, Value::character(event), Value::character(file), Value::character(status), Value::character(error),
              Value::character(ms ? fourteen(ms) : std::string()), ftp.value("FTP_EVNTID"),
              Value::character(shown + " - " + event + " - " + file + " - " + status + " - " + error)}});
    }
    // Newest first; rows with equal times keep their order in the log because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.when > b.when; });
    const rt::TableFile& log = ftp.table();
    // Copies a column's definition from the log so that type and width follow it. The offset is
    // cleared because it describes the place in the log's record, not in the cursor's.
    auto fieldOf = [&log](const char* name) {
        rt::FieldDef f = log.fieldDef(log.fieldIndex(name));
        f.offset = 0;
        return f;
    };
    std::vector<rt::FieldDef> fields = {fieldOf("FTP_DATIME"), fieldOf("FTP_EVENT"),     fieldOf("FTP_FNAME"),
                                        fieldOf("FTP_STATUS"), {"FTP_ERRMSG", 'C', 125}, {"STR_DATIME", 'C', 14},
                                        fieldOf("FTP_EVNTID")};
    // The search text is longer than a text field holds.
    fields.push_back({"SHERLOCK", 'M', 4});
    const int area = areas.lowestFree();
    rt::WorkArea& c = areas.attach(area, rt::TableFile::createInMemory(fields), kBrowse);
    for (const Row& r : rows) {
        c.appendBlank();
        for (size_t i = 0; i < r.values.size(); ++i)
            c.replace(static_cast<int>(i), r.values[i]);
    }
    // Leaves the cursor selected and on its newest row.
    c.goTop();
    areas.select(area);
}

void ftp_browse()
{
    core::setmess("_01U0J5GBU");
    core::xxopen(core::kSessionLogArea);
    // The same command text builds the cursor now and goes to the tagger as its open text.
    const std::string open = ftpBrowseOpenCommand();
    core::callProcedure("singlelinecommands", {Value::character(open)});
    lists::TaggerArguments a;
    a.listName = "FTPLOG";
    a.controlSource = kBrowse;
    a.openText = open;
    a.caption = "Send/Receive Log";
    a.application = "KWANTA";
    a.pick = true;
    a.returnMarker = true;
    // Closes the cursor and the log when the function is left, also when the tagger call ends in
    // an error. It is declared before that call for this reason.
    struct Close {
        ~Close()
        {
            rt::WorkAreas& areas = rt::workAreas();
            if (const int n = areas.areaOf(kBrowse))
                areas.close(n);
            if (areas.used(core::kSessionLogArea))
                areas.close(core::kSessionLogArea);
        }
    } close;
    core::callProcedure("tagger_xxx", a.values());
}

} // namespace kw::comm
