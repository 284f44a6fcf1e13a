/*
 * Writes the backup stop file from the globals of the error being handled. The text is put
 * together first, then written to a path below the program folder, and problems on the way are
 * turned into a reason text instead of an error. If there is such a reason, automatic backups are
 * blocked in memory and the user is told, provided there is a user interface.
 */
#include "comm/vendor_tables/backup_stop.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/backup_block.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"

#include <cmath>
#include <fstream>

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kExclamationBox = 48;

// Gives numbers without decimals, rounded to the nearest whole: 12.6 becomes 13. Text passes
// through unchanged and other types give an empty text.
std::string wholeText(const Value& v)
{
    if (!v.isNumber())
        return v.isCharacter() ? v.text() : std::string{};
    return std::to_string(static_cast<long long>(std::llround(v.number())));
}

std::string plainText(const Value& v) { return v.isCharacter() ? v.text() : wholeText(v); }

std::string stopFileText()
{
    using core::globalValue;
    std::string date;
    // Without a valid date the text stays empty, but its line is still written, so the lines after
    // it keep their numbers.
    const Value d = globalValue("xdate");
    if (d.isDate())
        date = rt::dateText(d.julianDay(), rt::settings());
    return plainText(globalValue("xmessage")) + "\r\n" + wholeText(globalValue("xerror")) + "\r\n" +
           plainText(globalValue("xprogram")) + "\r\n" + wholeText(globalValue("xlineno")) + "\r\n" +
           wholeText(globalValue("xselect")) + "\r\n" + date + "\r\n" + plainText(globalValue("xtime")) + "\r\n" +
           plainText(globalValue("xjulian")) + "\r\n";
}

// An empty text when the file was written, else why not.
std::string writeStopFile(const std::string& path, const std::string& text)
{
    try {
        // vs_id comes with the vendor table: the file stays below the program folder.
        std::ofstream out(rt::resolveForCreate(path, rt::Containment::Required), std::ios::binary | std::ios::trunc);
        // An open that fails sets the stream's state and throws nothing, so it is tested here; a
        // path that is refused arrives in the catch below.
        if (!out)
            return "the file cannot be created";
        out << text;
        // Closed before the last test because buffered text may reach the disk only now, and a
        // full disk would show only then.
        out.close();
        return out ? std::string{} : "the file cannot be written";
    } catch (const rt::RuntimeError& e) {
        return e.what();
    }
}

} // namespace

std::string backup_ini() { return "data\\" + core::vendorText("vs_id") + "\\yybkstop.ini"; }

void backup_stp()
{
    std::string path;
    std::string failure;
    try {
        // Kept apart from the write so that the message can name the file when writing fails; if
        // building the path itself fails, it stays empty.
        path = backup_ini();
        failure = writeStopFile(path, stopFileText());
    } catch (const rt::RuntimeError& e) {
        failure = e.what();
    }
    if (failure.empty())
        return;
    // Comes before the message, so the block holds while the box is open and also when there is no
    // user interface.
    core::blockAutomaticBackups();
    if (rt::hasUi())
        rt::ui().messageBox("The backup stop file " + path + " could not be written (" + failure +
                                ").\r\nAutomatic backups are off until Kwanta is started again.",
                            kExclamationBox, "Kwanta");
}

} // namespace kw::comm
