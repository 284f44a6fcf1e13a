#include "orders/comm_services/archive_purge.h"

#include "core/errors/error_log.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"

#include <cmath>

namespace kw::orders {

using rt::Value;

namespace {

int32_t today() { return static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay); }

void eraseOldFiles(const std::string& folder, double days)
{
    for (const rt::DirEntry& e : rt::listFolder(folder + "*.*")) {
        if (today() - e.date < days)
            continue;
        // A file in use or read-only stays, is noted in the error log and is
        // tried again at the next set-up; the purge goes on.
        std::string why;
        try {
            rt::eraseFile(folder + e.actualName);
        } catch (const rt::RuntimeError& error) {
            why = error.what();
        }
        if (!why.empty()) {
            core::ErrorLogRow row;
            row.message = "The archived file " + folder + e.actualName + " was kept: " + why;
            row.routine = "ACH_PURGE";
            core::appendErrorLog(row);
        }
    }
}

void purgeLog(double days)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    core::openRequiredTable(core::kExchangeLogArea);
    rt::WorkArea& log = areas.at(core::kExchangeLogArea);
    const double cutoff = today() - (days + kLogGraceDays);
    const int date = log.fieldIndex("LOG_LDATE");
    for (log.goTop(); !log.eof(); log.skip(1)) {
        const Value d = log.value(date);
        if ((d.isDate() || d.isDateTime()) && d.julianDay() < cutoff)
            log.setDeleted(true);
    }
    log.pack();
    areas.close(core::kExchangeLogArea);
    areas.select(was);
}

} // namespace

double archiveDays()
{
    double days = 0;
    if (const auto line = rt::readFirstLine(core::vc_id_path() + kArchiveDaysFile)) {
        const Value text = Value::character(*line);
        days = rt::fn::val(rt::settings(), {&text, 1}).number();
    } else {
        const Value v = core::vendorField("vach_days");
        days = v.isNumber() ? v.number() : 0;
    }
    return std::fabs(days);
}

void ach_purge()
{
    const double days = archiveDays();
    if (!core::globalFlag("zz_kwl_dev") && days > 0) {
        core::setmess("_01S0VN7RC");
        const std::string vendor = core::vc_id_path();
        for (const char* box : {"\\Inbox\\archive\\", "\\Outbox\\archive\\"})
            eraseOldFiles(vendor + box, days);
    }
    core::setmess("_01S0VP57R");
    purgeLog(days);
}

} // namespace kw::orders
