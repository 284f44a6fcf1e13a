// The season availability file the line toolbar's concept picker needs:
// written in the vendor folder, one row per season, style, colour and
// dimension of the availability's style-colour rows, empty without them.
#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Each test runs the program by name and then reads the table it left on disk through a separate
// handle, so the checks see the file and not the program's own state. The first test opens an
// availability table in work area 55 under the alias avb before the run; the second runs with none
// and starts from a leftover file instead.
class SeasonAvailability : public DemoRuntimeTest {
protected:
    std::vector<std::vector<std::string>> written()
    {
        auto t = kw::rt::TableFile::open(home_ + "/data/QEL/yyavbsea.dbf");
        std::vector<std::vector<std::string>> rows;
        // Record numbers start at 1, and rows are kept in file order, so a comparison with this
        // result also checks the order in which they were written.
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            std::vector<std::string> row;
            for (const char* f : {"GROUP1", "SCODE", "CCODE", "DCODE"})
                row.push_back(t->value(f).text());
            // For a field of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole string is erased and a blank DCODE reads as "".
            for (std::string& s : row)
                s.erase(s.find_last_not_of(' ') + 1);
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SeasonAvailability, StyleColourRowsOfTheAvailabilityOnceEach)
{
    const std::string path = home_ + "/qelavb.dbf";
    // Four rows go in and two are expected out: the first two are identical and count once, and
    // the last has TYPE 1.
    makeTable(path,
              {field("GROUP1", 'C', 10), field("SCODE", 'C', 10), field("CCODE", 'C', 6), field("DCODE", 'C', 6),
               field("TYPE", 'C', 1)},
              {{Value::character("SP27"), Value::character("PLO100"), Value::character("NAV"), Value::character(""),
                Value::character("2")},
               {Value::character("SP27"), Value::character("PLO100"), Value::character("NAV"), Value::character(""),
                Value::character("2")},
               {Value::character("FA26"), Value::character("TWL200"), Value::character("IVR"), Value::character("S"),
                Value::character("2")},
               // A style row, not a style-colour one.
               {Value::character("SP27"), Value::character("CAP300"), Value::character(""), Value::character(""),
                Value::character("1")}});
    kw::rt::workAreas().open(55, path, "avb");
    // Parked on a row that is neither first nor last, so a scan that did not restore the position
    // would show in the last check.
    kw::rt::workAreas().at(55).go(2);
    qel::runByName("xxyasQel");
    // FA26 comes first although it is the third source row: the file is in group order, not source
    // order.
    EXPECT_EQ(written(), (std::vector<std::vector<std::string>>{{"FA26", "TWL200", "IVR", "S"},
                                                                {"SP27", "PLO100", "NAV", ""}}));
    EXPECT_EQ(kw::rt::workAreas().at(55).recno(), 2u) << "the availability keeps its row";
}

TEST_F(SeasonAvailability, WithoutAvailabilityTheFileIsEmptyAndRewrittenWhole)
{
    // The leftover table has another structure and one row; appending to it or leaving it alone
    // would make written() return a row.
    makeTable(home_ + "/data/QEL/yyavbsea.dbf", {field("OLD", 'C', 4)}, {{Value::character("X")}});
    qel::runByName("xxyasQel");
    EXPECT_TRUE(written().empty());
}

} // namespace
} // namespace kw::test
