#pragma once
// The demo installation ready for exports: a fixed clock, the demo
// representative R12 named by computer code, the exchange log and the
// order headers open, headers written straight into work area 9 and the
// export definitions changed row by row.
#include "core/tables/table_open.h"
#include "runtime/expr/fn_date.h"
#include "support/demo_program_fixture.h"
#include "support/error_of.h"

#include <QDate>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kw::test {

class ExportTest : public DemoRuntimeTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    static constexpr int64_t kDayMs = 86400000;

    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        day(2026, 3, 5);
        areas().at(kw::core::kVendorArea).replace("VEXP_CPU", kw::rt::Value::logical(true));
        kw::core::setPublic("vrepcpu", kw::rt::Value::character("R12"));
        kw::core::xxopen(kw::core::kExchangeLogArea);
        kw::core::xxopen(kw::core::kHeaderArea);
    }
    void TearDown() override
    {
        kw::rt::setClockForTests(0);
        DemoRuntimeTest::TearDown();
    }

    static kw::rt::WorkAreas& areas() { return kw::rt::workAreas(); }
    // One o'clock in the morning of that day.
    static void day(int y, int m, int d) { kw::rt::setClockForTests(QDate(y, m, d).toJulianDay() * kDayMs + 3600000); }
    static int32_t julian(int y, int m, int d) { return static_cast<int32_t>(QDate(y, m, d).toJulianDay()); }

    // An order header; its notes go into the memo field oxprepnts.
    static void header(const std::string& id, bool flagged, const std::string& notes = {},
                       const std::string& number = {})
    {
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        hdr.appendBlank();
        hdr.replace("O_ID", kw::rt::Value::character(id));
        hdr.replace("OXNUMBER", kw::rt::Value::character(number));
        hdr.replace("OXPREPNTS", kw::rt::Value::character(notes));
        hdr.replace("EXPORT", kw::rt::Value::logical(flagged));
        hdr.flush();
    }
    // The three stamps of every header, "name|date|time" ("||" when blank).
    static std::vector<std::string> headerStamps()
    {
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        std::vector<std::string> out;
        for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
            hdr.go(n);
            std::string name = hdr.value("HDR_XFNAME").text();
            name.erase(name.find_last_not_of(' ') + 1);
            const kw::rt::Value d = hdr.value("HDR_XFDATE");
            std::string time = hdr.value("HDR_XFTIME").text();
            time.erase(time.find_last_not_of(' ') + 1);
            out.push_back(name + "|" + (d.julianDay() ? std::to_string(d.julianDay()) : "") + "|" + time);
        }
        return out;
    }

    // Sets one field of the first definition of the work area and kind.
    static void definition(int area, int kind, const char* field, const kw::rt::Value& v)
    {
        kw::rt::SelectionGuard keep(areas());
        kw::core::xxopen(kw::core::kExportDefinitionsArea);
        kw::rt::WorkArea& exp = areas().at(kw::core::kExportDefinitionsArea);
        bool found = false;
        for (exp.goTop(); !exp.eof() && !found; exp.skip(1))
            if (exp.value("EXP_WAN").number() == area && exp.value("EXP_EXT").number() == kind) {
                exp.replace(field, v);
                found = true;
            }
        areas().close(kw::core::kExportDefinitionsArea);
        ASSERT_TRUE(found) << "no definition " << area << "/" << kind;
    }

    // The names on disk in the outbox folder, hidden ones too (sub-folders
    // aside), sorted.
    std::vector<std::string> outboxFiles() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(native("data/QEL/outbox")))
            if (e.is_regular_file())
                out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The exchange log's rows: type, direction, vendor, name and size.
    static std::vector<std::string> logged()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& log = areas().at(kw::core::kExchangeLogArea);
        for (uint32_t n = 1; n <= log.reccount(); ++n) {
            log.go(n);
            std::string name = log.value("LOG_FNAME").text();
            name.erase(name.find_last_not_of(' ') + 1);
            out.push_back(log.value("LOG_TYPE").text() + log.value("LOG_DIR").text() + log.value("LOG_V_ID").text() +
                          " " + name + " " + std::to_string(static_cast<long long>(log.value("LOG_FSIZE").number())));
        }
        return out;
    }
};

} // namespace kw::test
