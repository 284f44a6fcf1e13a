/*
 * Exports the unsent rows of a log table to a file of their own and marks them as sent. exportLog
 * makes several passes over the log: it counts the rows, obtains a file name, stamps the rows,
 * copies them and only then sets the sent field. One predicate picks the rows for counting,
 * stamping and copying, so the three agree. export28 and export43 apply this to two logs;
 * export9mod instead runs a screen and refreshes the form.
 */
#include "core/exchange/log_export.h"

#include "core/errors/error_log.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_case.h"

#include <QApplication>

namespace kw::core {

using rt::Value;

namespace {

bool isSent(const rt::TableFile& t, int sentField)
{
    // A sent field that holds no logical value counts as unsent.
    const Value v = t.value(sentField);
    return v.isLogical() && v.logical();
}

std::string fileNameOf(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/");
    // Either kind of slash ends the folder part; a path without one is already the name.
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void stamp(rt::WorkArea& w, const std::string& field, const Value& v)
{
    // A log without this stamp field is exported all the same; the stamp is left out.
    const int i = w.table().fieldIndex(field);
    if (i >= 0)
        w.replace(i, v);
}

} // namespace

std::string exportLog(const LogExport& log)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::SelectionGuard keep(areas);
    // Opens the log for the length of this function; every way out, an exception included, ends
    // the use.
    const TableUse use(log.workArea, TableUse::Open::Always);

    rt::WorkArea& w = areas.at(log.workArea);
    const int sent = w.fieldIndex(log.prefix + "_sent");
    const int vendorAt = log.vendorField.empty() ? -1 : w.fieldIndex(log.vendorField);
    const std::string activeVendor = rt::upperAscii(vendorText("v_id"));
    // Rows of this export: unsent, and the active vendor's where the log names vendors.
    auto ours = [sent, vendorAt, activeVendor](const rt::TableFile& t) {
        if (isSent(t, sent))
            return false;
        if (vendorAt < 0)
            return true;
        const Value v = t.value(vendorAt);
        std::string id = v.isCharacter() ? v.text() : std::string();
        id.erase(id.find_last_not_of(' ') + 1);
        // A row with a blank vendor is never exported, even when the active vendor's id is blank
        // as well.
        return !id.empty() && rt::upperAscii(id) == activeVendor;
    };
    uint32_t unsent = 0;
    for (w.goTop(); !w.eof(); w.skip(1))
        if (ours(w.table()))
            ++unsent;
    if (unsent == 0)
        return {};

    // Cleared first, so that no name from an earlier export is left in it.
    setPublic("exp_fname", Value::character(""));
    const Value named =
        callProcedure("expofname", {Value::numeric(log.workArea, 0), Value::numeric(1, 0), Value::character("")});
    const std::string path = named.isCharacter() ? named.text() : std::string();
    // Thrown before any row is stamped, so the log is unchanged and the rows wait for the next
    // export.
    if (path.empty())
        throw rt::RuntimeError(rt::err::InvalidPath,
                               "No export file name was given for work area " + std::to_string(log.workArea));
    const std::string name = fileNameOf(path);

    const int32_t today = todayJulian();
    // The whole-number division cuts the milliseconds: 61789 becomes 61000.
    const Value now = Value::dateTime(rt::localNowMs() / 1000 * 1000);
    const std::string time = timeNowText();
    const Value vendor = Value::character(vendorText("v_id"));
    const Value cpu = Value::character(globalText("vrepcpu"));
    const Value version = Value::character(globalText("vrs_number"));
    std::vector<uint32_t> rowsOut;
    for (w.goTop(); !w.eof(); w.skip(1)) {
        if (!ours(w.table()))
            continue;
        // The record numbers are kept because, in a log with a vendor field, exactly these rows
        // are marked later.
        rowsOut.push_back(w.recno());
        stamp(w, log.prefix + "_xfname", Value::character(name));
        if (log.dateTimeStamp) {
            stamp(w, log.prefix + "_xfdtim", now);
        } else {
            stamp(w, log.prefix + "_xfdate", Value::date(today));
            stamp(w, log.prefix + "_xftime", Value::character(time));
        }
        stamp(w, log.prefix + "_xfv_id", vendor);
        stamp(w, log.prefix + "_xfcpu", cpu);
        stamp(w, log.prefix + "_xfvrsn", version);
    }
    w.flush();

    rt::CopyOptions rows;
    rows.predicate = ours;
    // The copy comes after the stamps, so the file carries them, and before the sent marks. If it
    // throws, the rows are still unsent and the next export takes them again, with new stamps.
    rt::copyTo(w.table(), rt::resolveForCreate(path), rows);

    // Without a vendor field every unsent row was exported, so all rows can be marked; those sent
    // earlier just keep their value.
    if (vendorAt < 0) {
        for (w.goTop(); !w.eof(); w.skip(1))
            w.replace(sent, Value::logical(true));
    } else {
        for (const uint32_t n : rowsOut) {
            w.go(n);
            w.replace(sent, Value::logical(true));
        }
    }
    w.flush();
    return name;
}

std::string export28() { return exportLog({kErrorLogArea, "ers", false, {}}); }

std::string export43() { return exportLog({kExchangeLogArea, "log", false, {}}); }

void export9mod()
{
    // The order values are reloaded after the screen has run and before the refresh, so the form
    // shows the new ones.
    callProcedure("xxe09xxx", {Value::numeric(1, 0), Value::logical(true)});
    callProcedure("publicvals", {Value::numeric(kHeaderArea, 0)});
    rt::Form* active = qobject_cast<rt::Form*>(QApplication::activeWindow());
    // The cast gives null when no window is active or the active one is not an rt::Form; the form
    // held in go_scr is then tried, and without either nothing is refreshed.
    if (!active)
        active = qobject_cast<rt::Form*>(rt::toQObject(globalValue("go_scr")));
    if (active)
        active->Refresh();
}

} // namespace kw::core
