/*
 * Prepares on disk what an inbox import works from and reads back what it left behind. A test
 * writes its rules, lets files arrive with chosen ages, runs the import and then compares folder
 * listings and log rows. The helpers share state through the vendor record in its work area and
 * through the files below data/QEL and CONTROL, so a test that imports more than once has to clear
 * leftovers itself.
 */
#pragma once
// The demo vendor's inbox ready for an import: a fixed clock, files that
// arrive with the times that order them, the definitions rewritten rule by
// rule, and what the folders and the logs hold afterwards.
#include "comm/import/import_all.h"
#include "core/tables/table_open.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/files.h"
#include "support/demo_program_fixture.h"

#include <QDate>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kw::test {

class InboxImportTest : public DemoRuntimeTest {
protected:
    static constexpr int64_t kDayMs = 86400000;
    // Noon of 5 March 2026.
    static constexpr int64_t kNoon = 2461105LL * kDayMs - 2440588LL * kDayMs + 12 * 3600000LL;

    void SetUp() override
    {
        // The base comes first: vendor() writes into the vendor work area, which has to be open by
        // then.
        DemoRuntimeTest::SetUp();
        kw::rt::setClockForTests(QDate(2026, 3, 5).toJulianDay() * kDayMs + 12 * 3600000);
        vendor("VIMP_DSF", "QELOK.FLG");
        vendor("VIMP_CSF", "");
    }
    void TearDown() override
    {
        kw::rt::setClockForTests(0);
        DemoRuntimeTest::TearDown();
    }

    static void vendor(const char* field, const std::string& value)
    {
        kw::rt::workAreas().at(kw::core::kVendorArea).replace(field, kw::rt::Value::character(value));
        kw::rt::workAreas().at(kw::core::kVendorArea).flush();
    }
    std::string inbox(const std::string& name = {}) const { return native("data/QEL/inbox/") + name; }
    // Sets a file's time to that many minutes before noon (UTC), which orders the listing.
    static void age(const std::string& path, int minutes)
    {
        // With 50 minutes the file is stamped 11:10 UTC. file_clock may count from another epoch
        // than the system clock, hence the conversion below.
        const auto utc =
            std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(kNoon - minutes * 60000LL));
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(utc));
    }
    void arrive(const std::string& name, const std::string& bytes, int minutesAgo)
    {
        // Written before it is aged, since writing would set the time to the present again.
        put(inbox(name), bytes);
        age(inbox(name), minutesAgo);
    }
    void arriveTable(const std::string& name, const std::vector<kw::rt::FieldDef>& fields,
                     const std::vector<std::vector<kw::rt::Value>>& rows, int minutesAgo)
    {
        makeTable(inbox(name), fields, rows);
        // Stamps the table alone; a memo file made beside it needs its own call of age().
        age(inbox(name), minutesAgo);
    }

    // The names on disk in a folder below the vendor folder, sorted.
    std::vector<std::string> filesIn(const std::string& folder) const
    {
        std::vector<std::string> out;
        const std::string path = native("data/QEL/" + folder);
        // A folder that was never created reads the same as an empty one.
        if (!std::filesystem::exists(path))
            return out;
        for (const auto& e : std::filesystem::directory_iterator(path))
            if (e.is_regular_file())
                out.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so tests compare names sorted by byte, capitals
        // before small letters.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The definitions: fields of the rules and one row per rule.
    static std::vector<kw::rt::FieldDef> ruleFields()
    {
        // The order must match the values of ruleRow(), which are placed by position.
        return {field("IMP_FNAME", 'C', 20), field("IMP_FEXT", 'C', 10),  field("IMP_KW", 'N', 1),
                field("IMP_WAN", 'N', 5),    field("IMP_DESC", 'C', 40),  field("IMP_FIELDS", 'C', 100),
                field("IMP_TYPE", 'C', 20),  field("IMP_NEWREC", 'L', 1), field("IMP_KEY1", 'C', 10),
                field("IMP_KEY2", 'C', 10),  field("IMP_FLAG", 'L', 1)};
    }
    // An empty name with ext "PDF" gives a rule by extension alone. In the tests wan 4 sends rows
    // to the table of work area 4, and -10 sends files to docbox.
    struct Rule {
        std::string name, ext;
        int kw, wan;
        std::string fields, type;
        bool newrec;
        std::string key1, key2;
    };
    static std::vector<kw::rt::Value> ruleRow(const Rule& r)
    {
        using kw::rt::Value;
        return {Value::character(r.name),
                Value::character(r.ext),
                Value::numeric(r.kw, 0),
                Value::numeric(r.wan, 0),
                Value::character("Rule " + r.name + "." + r.ext),
                Value::character(r.fields),
                Value::character(r.type),
                Value::logical(r.newrec),
                Value::character(r.key1),
                Value::character(r.key2),
                Value::logical(false)};
    }
    void rules(const std::vector<Rule>& list)
    {
        std::vector<std::vector<kw::rt::Value>> rows;
        for (const Rule& r : list)
            rows.push_back(ruleRow(r));
        // An index left from the previous definitions would not fit the rewritten rows.
        std::filesystem::remove(native("data/QEL/XXIMPORT.cdx"));
        makeTable(native("data/QEL/XXIMPORT.dbf"), ruleFields(), rows);
    }

    // The exchange log: type, direction and file name of each row.
    std::vector<std::string> logged() const
    {
        std::vector<std::string> out;
        for (const std::string& row : rowsOf(native("CONTROL/xxexclog.dbf"))) {
            std::vector<std::string> f;
            size_t from = 0;
            // Empty parts are kept, so positions hold: "A||B" gives "A", "" and "B". The text
            // after the last bar is added below the loop.
            for (size_t at; (at = row.find('|', from)) != std::string::npos; from = at + 1)
                f.push_back(row.substr(from, at - from));
            f.push_back(row.substr(from));
            out.push_back(f[0] + f[1] + " " + f[7]);
        }
        return out;
    }
    // The error log's messages.
    std::vector<std::string> errorsLogged() const
    {
        std::vector<std::string> out;
        if (!exists(native("CONTROL/xxerrlog.dbf")))
            return out;
        auto t = kw::rt::TableFile::open(native("CONTROL/xxerrlog.dbf"), kw::rt::OpenMode::Shared, true);
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            std::string m = t->value("XMESSAGE").text();
            // For an all-blank message find_last_not_of gives npos, and npos + 1 is 0, so the
            // whole text is erased.
            m.erase(m.find_last_not_of(' ') + 1);
            out.push_back(m);
        }
        return out;
    }
};

} // namespace kw::test
