// The check for vendors with data: which row ends active, vexist of every
// row, and the warning when no vendor has data.
#include "core/startup/startup_tables.h"
#include "core/startup/vendor_check.h"
#include "startup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// The vexist column has no member here because writeVendors stores it as false in every row, so a
// true value afterwards was set by the check.
struct VendorRow {
    std::string v_id;
    std::string vc_id;
    bool active;
};

// The expected texts stand in the order of the rows, with logical values as T or F: "BBB||T|T" is
// vendor BBB without a sub-folder, active and with data.
struct Case {
    const char* name;
    std::vector<VendorRow> rows;
    std::vector<std::string> dataFiles; // below the program folder
    bool answer;
    std::vector<std::string> expected; // "v_id|vc_id|vactive|vexist"
};

class VendorCheck : public StartupTest {
protected:
    void writeVendors(const std::vector<VendorRow>& rows)
    {
        std::vector<std::vector<Value>> values;
        for (const auto& r : rows)
            values.push_back(
                {Value::character(r.v_id), Value::character(r.vc_id), Value::logical(r.active), Value::logical(false)});
        // The old file goes first so that the table holds nothing but these rows. A caller that
        // has the vendor table open must close it before this.
        std::filesystem::remove(native("CONTROL/xxvendor.dbf"));
        makeTable(native("CONTROL/xxvendor.dbf"),
                  {field("V_ID", 'C', 3), field("VC_ID", 'C', 10), field("VACTIVE", 'L', 1), field("VEXIST", 'L', 1)},
                  values);
    }
};

TEST_F(VendorCheck, ActiveRowAndDataFlags)
{
    // In the second case AAA is marked but has no data, so it loses the mark; BBB has none either,
    // so the mark passes to CCC. In the fourth, AAA has a file in data/AAA, but its row names SUB,
    // so that file does not count.
    const std::vector<Case> cases = {
        {"no active row: the first vendor with data",
         {{"AAA", "", false}, {"BBB", "", false}, {"CCC", "", false}},
         {"data/BBB/xxvenlib.dbf", "data/CCC/xxvenlib.dbf"},
         true,
         {"AAA||F|F", "BBB||T|T", "CCC||F|T"}},
        {"active row without data loses the mark",
         {{"AAA", "", true}, {"BBB", "", false}, {"CCC", "", false}},
         {"data/CCC/xxvenlib.dbf"},
         true,
         {"AAA||F|F", "BBB||F|F", "CCC||T|T"}},
        {"active row with data keeps it",
         {{"AAA", "", false}, {"BBB", "", true}},
         {"data/AAA/xxvenlib.dbf", "data/BBB/xxvenlib.dbf"},
         true,
         {"AAA||F|T", "BBB||T|T"}},
        {"company sub-folder is where the data is looked for",
         {{"AAA", "SUB", true}, {"BBB", "", false}},
         {"data/AAA/xxvenlib.dbf", "data/BBB/xxvenlib.dbf"},
         true,
         {"AAA|SUB|F|F", "BBB||T|T"}},
        {"company sub-folder with data",
         {{"AAA", "", false}, {"BBB", "SUB", false}},
         {"data/BBB/SUB/xxvenlib.dbf"},
         true,
         {"AAA||F|F", "BBB|SUB|T|T"}},
        {"letter case of the folders does not matter",
         {{"qel", "", false}},
         {"DATA/QEL/XXVENLIB.DBF"},
         true,
         {"qel||T|T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round leaves the vendor table open, and it has to be closed before its file
        // is replaced.
        kw::rt::workAreas().closeAll();
        // Both spellings are removed because the last case writes to DATA, which is a separate
        // folder where the file system tells letter case apart.
        std::filesystem::remove_all(native("data"));
        std::filesystem::remove_all(native("DATA"));
        writeVendors(c.rows);
        for (const auto& f : c.dataFiles)
            put(native(f));
        EXPECT_EQ(kw::core::xxvendir(), c.answer);
        // The vendor table is left on the active row.
        std::string active;
        // The active vendor is worked out from the expected rows. Searching for "|T|" finds
        // vactive but not vexist, which has no bar after it: "CCC||F|T" does not match, "BBB||T|T"
        // does.
        for (const auto& r : c.rows)
            for (const auto& e : c.expected)
                if (e.rfind(r.v_id + "|", 0) == 0 && e.find("|T|") != std::string::npos)
                    active = r.v_id;
        EXPECT_EQ(kw::core::vendorText("v_id"), active);
        // The work areas are closed before the file itself is read, so the rows compared are those
        // on disk.
        kw::rt::workAreas().closeAll();
        EXPECT_EQ(rowsOf(native("CONTROL/xxvendor.dbf")), c.expected);
    }
    // Every case has a vendor with data, so the warning box must not have come up in any round.
    EXPECT_TRUE(ui_->shown().empty());
}

TEST_F(VendorCheck, NoVendorWithDataWarnsAndAnswersFalse)
{
    // The fixture's own data belongs to QEL, which is not among these rows, so it cannot count for
    // either vendor.
    writeVendors({{"AAA", "", true}, {"BBB", "", false}});
    // The answer is queued before the call, because the box is shown and answered while xxvendir
    // runs.
    ui_->expectBox(kw::rt::answer::Ok, "There is no Vendor Data on this computer.");
    EXPECT_FALSE(kw::core::xxvendir());
    ASSERT_EQ(ui_->shown().size(), 1u);
    EXPECT_EQ(ui_->shown()[0].text, kw::core::kNoVendorDataText);
    EXPECT_EQ(ui_->shown()[0].title, "Kwanta");
    kw::rt::workAreas().closeAll();
    // The active mark is left alone; nobody has data.
    EXPECT_EQ(rowsOf(native("CONTROL/xxvendor.dbf")), (std::vector<std::string>{"AAA||T|F", "BBB||F|F"}));
}

TEST_F(VendorCheck, DemoInstallationHasItsVendorWithData)
{
    // The vendor table is not rewritten here, so this checks the rows and folders that the fixture
    // itself provides.
    EXPECT_TRUE(kw::core::xxvendir());
    EXPECT_EQ(kw::core::vendorText("v_id"), "QEL");
    EXPECT_TRUE(kw::core::vendorField("vexist").logical());
}

} // namespace
} // namespace kw::test
