#pragma once
// Log exports: the unsent rows of a log go into one table file in the
// outbox, named by the communication subsystem's export names (expofname,
// reached by name), each row stamped with that file, and then every row of
// the log counts as sent. Nothing unsent: no file, no stamps, and the daily
// counter of the export names is not advanced.
#include <string>

namespace kw::core {

struct LogExport {
    int workArea = 0;
    std::string prefix;         // of the stamp and sent fields: "ers", "log", "ftp"
    bool dateTimeStamp = false; // one date-time stamp (<prefix>_xfdtim) in place of date and time
    // A log the whole installation shares names the vendor of each row in
    // this field: only the active vendor's rows are exported and marked.
    std::string vendorField;
};

// Exports the log; answers the file name without folder, "" when nothing
// was unsent. The log is opened through xxopen and closed again unless it
// was open; the selected work area stays.
std::string exportLog(const LogExport& log);

// export28: the error log; export43: the exchange log.
std::string export28();
std::string export43();

// export9mod: places model orders in the outbox (the screen xxe09xxx with
// format 1 and the model flag), then reloads the current order's values and
// refreshes the active form.
void export9mod();

} // namespace kw::core
