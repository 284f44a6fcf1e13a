/*
 * Compares the key held in the global values with the key in the current host record and decides
 * whether a write may go on. gather_tst takes its early exits first and then compares; a missing
 * record, two empty keys and a mismatch are logged through note before a box is shown. Message
 * texts travel through globals, which have to be set before the box or the stop file uses them.
 */
#include "core/backup/key_guard.h"

#include "core/errors/error_log.h"
#include "core/messages/messages.h"
#include "core/startup/comm_routines.h"
#include "core/startup/services_setup.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::core {

using rt::Value;

namespace {

int wholeGlobal(std::string_view name)
{
    // A value that is not a number becomes 0, which gather_tst treats as no current record.
    const Value v = globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

void note(const std::string& message, std::string_view program, int recno, int written)
{
    // Two columns of the log row are reused: line carries the host record number and workArea the
    // area being written.
    ErrorLogRow row;
    row.message = message;
    row.number = kKeyGuardNote;
    row.routine = rt::upperAscii(program);
    row.line = recno;
    row.workArea = written;
    appendErrorLog(row);
}

// The stop file takes its eight lines from the handler's values.
void stopBackups(const std::string& message, std::string_view program, int recno, int written)
{
    // Taken once, so xdate and xjulian agree even if midnight passes in between.
    const int32_t today = todayJulian();
    setPublic("xmessage", Value::character(message));
    setPublic("xerror", Value::numeric(kKeyGuardNote, 0));
    setPublic("xprogram", Value::character(rt::upperAscii(program)));
    setPublic("xlineno", Value::numeric(recno, 0));
    setPublic("xselect", Value::numeric(written, 0));
    setPublic("xdate", Value::date(today));
    setPublic("xtime", Value::character(timeNowText()));
    setPublic("xjulian", Value::character(std::to_string(today)));
    backup_stp();
}

// Tells the representative; the message names the keys through gckeyguard.
void tell(const char* key, const std::string& message)
{
    setPublic("gckeyguard", Value::character(message));
    messbox(key);
    programRuntime().globals.release("gckeyguard");
}

} // namespace

bool gather_tst(int hostArea, std::string_view prefix, std::string_view program)
{
    if (globalFlag("glproductlists"))
        return true;
    rt::WorkAreas& areas = rt::workAreas();
    const Value wa = globalValue("gather_wa");
    const int written = wa.isNumber() ? static_cast<int>(wa.number()) : areas.selected();
    // This exit holds for the host alone: with "new" set, a write to another area is still checked
    // against the host record.
    if (written == hostArea && globalFlag("new"))
        return true;

    // The destructor selects the written area again on each return below, so the move to the host
    // needs no clean-up at the exits.
    struct Reselect {
        rt::WorkAreas& areas;
        int area;
        ~Reselect() { areas.select(area); }
    } reselect{areas, written};

    // A host other than the customer area counts as orders. For customers with prefix "n" the
    // names become N_ID, CST and nrecno.
    const bool customers = hostArea == kCustomerArea;
    const std::string keyName = rt::upperAscii(std::string(prefix)) + "_ID";
    const std::string alias = customers ? "CST" : "HDR";
    const char* recnoName = customers ? "nrecno" : "orecno";
    const int recno = wholeGlobal(recnoName);

    areas.select(hostArea);
    rt::WorkArea* host = areas.find(hostArea);
    // Zero, negative numbers and numbers past the last record end here, so go gets a record that
    // exists.
    if (!host || recno <= 0 || static_cast<uint32_t>(recno) > host->reccount()) {
        const std::string message =
            "No current " + alias + " record (m." + rt::upperAscii(recnoName) + "=" + std::to_string(recno) + ")...";
        note(message, program, recno, written);
        tell("_KWA0NOREC", message);
        return false;
    }
    host->go(static_cast<uint32_t>(recno));
    const Value recordKey = host->value(keyName);
    const std::string stored = recordKey.isCharacter() ? recordKey.text() : std::string();
    const std::string global = globalText(keyName);
    const bool recordEmpty = rt::trimmedRight(stored).empty();
    const bool globalEmpty = rt::trimmedRight(global).empty();

    // Has to come before the equality test: two empty keys are equal and would otherwise pass
    // without a log entry or a stop file.
    if (recordEmpty && globalEmpty) {
        const std::string message = "Empty m." + keyName + " & Empty " + alias + "." + keyName + "...";
        note(message, program, recno, written);
        stopBackups(message, program, recno, written);
        messbox("_0030I6GLF");
        return true;
    }
    // Trailing blanks do not count, so "A12   " matches "A12".
    if (rt::trimmedRight(stored) == rt::trimmedRight(global))
        return true;
    const std::string message =
        globalEmpty ? "Empty m." + keyName + ", " + alias + "." + keyName + "=" + stored + "..."
                    : "m." + keyName + "=" + global + " <> " + alias + "." + keyName + "=" + stored + "...";
    note(message, program, recno, written);
    tell("_KWA0KEYMM", message);
    return false;
}

} // namespace kw::core
