/*
 * Makes the path of a new export file and keeps the day's counter that tells such files apart.
 * expofname first works out the vendor folder and the folders to search, then takes one of two
 * ways. A fixed name is checked against files of the same base name and returned without a look at
 * the counter. Otherwise code, month, day and extension are built first, then the counter table is
 * opened, stepped until no file carries the base name, and written back before it closes. The file
 * itself is not created here, so the saved counter is what reserves the name.
 */
#include "comm/export/export_names.h"

#include "core/errors/error_log.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "runtime/os/files.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error_helpers.h"
#include "runtime/value/text_case.h"

#include <QDate>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kw::comm {

using rt::Value;

namespace {

constexpr const char* kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Numbers are rounded to a whole number (12.6 gives "13") and text is trimmed. Other types give
// "", which the callers treat as no value.
std::string plainText(const Value& v)
{
    if (v.isCharacter())
        return core::trimmed(v.text());
    if (v.isNumber())
        return std::to_string(static_cast<long long>(std::llround(v.number())));
    return {};
}

// n must be 0 to 35, as the index is not checked. Month 12 gives C, day 31 gives V.
char digitChar(int n) { return kDigits[n]; }

// Lower-case letters answer -1, so callers turn their text to upper case first.
int digitValue(char c)
{
    for (int i = 0; i < 36; ++i)
        if (kDigits[i] == c)
            return i;
    return -1;
}

// A stored counter as two base-36 digits; "" when it is none.
std::string counterText(const Value& v)
{
    std::string s = rt::upperAscii(plainText(v));
    // A counter stored as the number 7 becomes "07"; an empty one stays empty and fails the length
    // test below.
    while (!s.empty() && s.size() < 2)
        s.insert(s.begin(), '0');
    if (s.size() != 2 || digitValue(s[0]) < 0 || digitValue(s[1]) < 0)
        return {};
    return s;
}

// In 2024 the code "12345" gives "1234", "57" gives "5744" and an empty one "XXX4", so the result
// has four characters in each case.
std::string representativeCode(int year)
{
    const Value byCpu = core::vendorField("vexp_cpu");
    // A vendor field that is not logical counts as false, and the rep number is used.
    const bool cpu = byCpu.isLogical() && byCpu.logical();
    std::string code = plainText(core::globalValue(cpu ? "vrepcpu" : "vrepnum"));
    const char yearDigit = static_cast<char>('0' + year % 10);
    if (code.size() > 4)
        code.resize(4);
    if (code.empty())
        return std::string("XXX") + yearDigit;
    while (code.size() < 4)
        code += yearDigit;
    return code;
}

std::string extension(const Value& what, int kind)
{
    // Kind 6 is tested first because it is the one kind where text is accepted; the others need a
    // number.
    if (kind == 6)
        return plainText(what);
    if (!what.isNumber())
        rt::throwTypeMismatch();
    const int area = static_cast<int>(what.number());
    char buf[16];
    if (kind == 1 || kind == 5) {
        // Area 0 has no number to show and gives "DBF"; 41 gives "041". Kind 4 adds 300, so 43
        // gives "343".
        if (area == 0)
            return "DBF";
        std::snprintf(buf, sizeof buf, "%03d", area);
        return buf;
    }
    if (kind == 4) {
        std::snprintf(buf, sizeof buf, "%03d", area + 300);
        return buf;
    }
    rt::WorkAreas& areas = rt::workAreas();
    const std::string alias = areas.at(area).alias();
    areas.select(area);
    return alias;
}

// The day's counter table, open in a free work area while a name is made.
class CounterTable {
public:
    // Opens the existing table, or creates it with its tag. The path of the old memory file is set
    // in the second case alone, which is how todaysCounter knows whether to read it.
    explicit CounterTable(const std::string& vendorFolder) : keep_(rt::workAreas())
    {
        rt::WorkAreas& areas = rt::workAreas();
        area_ = areas.highestFree();
        const std::string path = vendorFolder + "\\yyexport.dbf";
        if (const auto native = rt::resolveExisting(path)) {
            try {
                areas.open(area_, *native);
            } catch (const rt::RuntimeError& e) {
                // A stale index is built again; the rows are what counts.
                if (e.number() != rt::err::IndexMismatch)
                    throw;
                // The error code keeps a failed removal from throwing. The folder listing is
                // dropped before the table is opened again, since it may still name the removed
                // index.
                std::error_code ec;
                std::filesystem::remove(rt::structuralIndexPath(*native), ec);
                rt::forgetFolderListing(std::filesystem::path(*native).parent_path().string());
                areas.open(area_, *native).indexOn("XXPORTDATE", "XXPORTDATE", true);
            }
            return;
        }
        std::vector<rt::FieldDef> fields(2);
        fields[0].name = "XXPORTDATE";
        fields[0].type = 'D';
        fields[0].width = 8;
        fields[1].name = "XXPORTNUM";
        fields[1].type = 'C';
        fields[1].width = 2;
        rt::TableFile::create(rt::resolveForCreate(path), fields)->close();
        rt::WorkArea& w = areas.open(area_, *rt::resolveExisting(path));
        w.indexOn("XXPORTDATE", "XXPORTDATE", true);
        fromMemoryFile_ = vendorFolder + "\\yyexport.mem";
    }
    ~CounterTable()
    {
        // A destructor must not throw, so an error on closing is dropped; expofname has flushed
        // the row by then.
        try {
            rt::workAreas().close(area_);
        } catch (const rt::RuntimeError&) {
        }
    }
    rt::WorkArea& area() { return rt::workAreas().at(area_); }
    // The older installation's saved counter, read once when the table is new.
    const std::string& memoryFile() const { return fromMemoryFile_; }

private:
    // Declared first, so it is set up before the work area is opened and goes after the destructor
    // body has closed it.
    rt::SelectionGuard keep_;
    int area_ = 0;
    std::string fromMemoryFile_;
};

// The last counter value of today ("" when none was used yet), and the row
// that holds it (0 when there is none).
std::string todaysCounter(CounterTable& table, int32_t today, uint32_t& row)
{
    rt::WorkArea& w = table.area();
    row = 0;
    for (w.goTop(); !w.eof(); w.skip(1)) {
        const Value d = w.value("XXPORTDATE");
        if (d.isDate() && d.julianDay() == today) {
            // The row is noted even when its counter is unusable: expofname then starts at 01 and
            // writes into this row instead of adding a second one for the day.
            row = w.recno();
            return counterText(w.value("XXPORTNUM"));
        }
    }
    if (table.memoryFile().empty() || !rt::fileExists(table.memoryFile()))
        return {};
    Value date, number;
    for (const auto& [name, value] : rt::loadMemoryFile(table.memoryFile())) {
        if (rt::upperAscii(name) == "XXPORTDATE")
            date = value;
        else if (rt::upperAscii(name) == "XXPORTNUM")
            number = value;
    }
    // A saved counter of another day gives "", so today starts at 01.
    return date.isDate() && date.julianDay() == today ? counterText(number) : std::string();
}

// The files of the folders whose base name is that of `name`.
std::vector<std::string> sameBaseName(const std::string& name, const std::vector<std::string>& folders)
{
    // The pattern alone is not enough: A.* can also fit A.B.C, whose base name here is A.B. A file
    // can be found twice when two of the folders are the same, which does no harm to the callers'
    // tests.
    std::vector<std::string> found;
    const std::string base = baseNameOf(name);
    for (const std::string& f : folders)
        for (const rt::DirEntry& e : rt::listFolder(f + base + ".*"))
            if (baseNameOf(e.name) == base)
                found.push_back(e.name);
    return found;
}

// Separators, colons, wildcards and ".." are refused because the name is joined to a folder and
// its base name goes into a listing pattern.
bool plainFileName(std::string_view name)
{
    return !name.empty() && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// A fixed name may replace its own file (and that file's memo), never give
// its base name to a second file.
void checkFixedName(const std::string& fixed, const std::vector<std::string>& folders)
{
    if (!plainFileName(fixed))
        throw rt::RuntimeError(rt::err::InvalidPath,
                               "The fixed export file name \"" + fixed + "\" is not a plain file name.");
    const std::string own = rt::upperAscii(fixed);
    // With ORDERS.DBF as the fixed name, ORDERS.DBF and ORDERS.FPT may lie in the folders, but
    // ORDERS.343 is refused.
    const std::string memo = baseNameOf(own) + ".FPT";
    for (const std::string& other : sameBaseName(own, folders))
        if (other != own && other != memo)
            throw rt::RuntimeError(rt::err::FileExists, "The fixed export file name " + own + " is refused: the file " +
                                                            other +
                                                            " waits in the outbox or its archive under the same "
                                                            "base name, and one would take the other's memo file.");
}

std::string withBackslash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

} // namespace

// Works from the right and stops at the first digit that does not wrap: in "0Z" the Z becomes 0
// and carries, giving "10". A carry out of the first digit is lost, so "ZZ" gives "00"; expofname
// therefore tests for ZZ before it calls this.
std::string base36inc(std::string_view value)
{
    std::string s = rt::upperAscii(value);
    for (size_t i = s.size(); i-- > 0;) {
        const int d = digitValue(s[i]);
        // A character that is no base-36 digit becomes 1 and ends the carry.
        const int next = d < 0 ? 1 : (d + 1) % 36;
        s[i] = digitChar(next);
        if (next != 0)
            break;
    }
    return s;
}

std::string baseNameOf(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Just the last dot counts: "a.b.dbf" gives "A.B".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return rt::upperAscii(name);
}

std::string exportFolder(std::string_view folder)
{
    const std::string given = core::trimmed(std::string(folder));
    if (!given.empty())
        return withBackslash(given);
    const std::string vendorFolder =
        core::globalText("avc_path").empty() ? core::vc_id_path() : core::trimmed(core::globalText("avc_path"));
    return vendorFolder + "\\outbox\\";
}

std::string expofname(const Value& what, int kind, std::string_view folder)
{
    return expofname(what, kind, folder, core::globalText("exp_fname"));
}

// For 15 March 2024, code "1234", area 343, kind 1 and a last counter of "09", the file name is
// 12343F0A.343.
std::string expofname(const Value& what, int kind, std::string_view folder, std::string_view fixedName)
{
    const std::string vendorFolder =
        core::globalText("avc_path").empty() ? core::vc_id_path() : core::trimmed(core::globalText("avc_path"));
    const std::string outbox = exportFolder({});
    const std::string target = exportFolder(folder);
    // The archive is searched too, so a name already sent and archived is not given to another
    // file.
    const std::vector<std::string> folders = {target, outbox, outbox + "archive\\"};

    const std::string fixed = core::trimmed(std::string(fixedName));
    if (!fixed.empty()) {
        checkFixedName(fixed, folders);
        return rt::upperAscii(target + fixed);
    }

    const int32_t today = core::todayJulian();
    const QDate date = QDate::fromJulianDay(today);
    const std::string head = representativeCode(date.year()) + digitChar(date.month()) + digitChar(date.day());
    // Must come before the counter table is opened: for an alias it selects the work area, and a
    // type mismatch ends the call with the counter untouched.
    const std::string ext = extension(what, kind);

    uint32_t row = 0;
    std::string counter;
    std::string name;
    {
        CounterTable table(vendorFolder);
        counter = todaysCounter(table, today, row);
        for (;;) {
            // Tested before stepping, so ZZ itself can still be given out; the call after that
            // fails.
            if (counter == "ZZ")
                throw rt::RuntimeError(rt::err::FileExists,
                                       "Every export file name of today is taken: the daily counter in " +
                                           vendorFolder + "\\yyexport.dbf is at ZZ.");
            counter = counter.empty() ? "01" : base36inc(counter);
            name = head + counter + "." + ext;
            if (sameBaseName(name, folders).empty())
                break;
        }
        // What is saved is the counter that was accepted, so names passed over are not tried again
        // today.
        rt::WorkArea& w = table.area();
        if (row)
            w.go(row);
        else {
            w.appendBlank();
            w.replace("XXPORTDATE", Value::date(today));
        }
        w.replace("XXPORTNUM", Value::character(counter));
        w.flush();
    }
    return rt::upperAscii(target + name);
}

} // namespace kw::comm
