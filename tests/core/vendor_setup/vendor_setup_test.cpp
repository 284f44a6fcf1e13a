// Vendor set-up on the demo vendor: every step in its order, the state it
// leaves, a second run in the same pass, the tables it removes deleted rows
// from, and a vendor folder that lacks a table.
#include "core/tables/table_open.h"
#include "core/vendor_setup/vendor_setup.h"
#include "vendor_setup_fixture.h"

#include <algorithm>

namespace kw::test {
namespace {

using kw::rt::Value;

bool isArray(const char* name)
{
    // find gives a null pointer for a name that does not exist, so a missing global counts as "not
    // an array" instead of raising an error.
    const kw::rt::Globals::Cell* c = kw::core::programRuntime().globals.find(name);
    return c && c->value.isArray();
}

TEST_F(VendorSetupTest, SetsTheDemoVendorUpThroughEveryStep)
{
    area(kw::core::kTemporaryArea);
    // Both record numbers start above zero, so the zeros checked further down show that the set-up
    // reset them.
    kw::core::setPublic("nrecno", Value::integer(4));
    kw::core::setPublic("orecno", Value::integer(2));
    // Counted before the call, so that status texts from the earlier program set-up cannot satisfy
    // the search for the steps.
    const size_t before = ui_->statusHistory().size();

    // Called by its registered name with two arguments; the other cases call the function
    // directly.
    kw::core::callProcedure("ven_setup", {Value::logical(true), Value::logical(false)});

    // The status texts of the steps, in the fixed order of the steps.
    const std::vector<std::string> steps = {"Removing old rows from the exchange log...",
                                            "Opening the vendor's tables...",
                                            "Setting the relations between tables...",
                                            "Building the vendor's pick lists...",
                                            "Building the customer list...",
                                            "Preparing the vendor's cursors..."};
    const std::vector<std::string> shown = statusesSince(before);
    auto at = shown.begin();
    for (const std::string& s : steps) {
        // Each search starts where the previous text was found, so a step shown too early is not
        // found. Other status texts may stand between the steps.
        at = std::find(at, shown.end(), s);
        ASSERT_NE(at, shown.end()) << s;
    }

    // These tables must stay open after the set-up, unlike the temporary area checked next.
    for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea, kw::core::kOrderLinesArea,
                   kw::core::kWorkingLinesArea, kw::core::kFieldRightsArea, kw::core::kMainScreenPanesArea})
        EXPECT_TRUE(areas().used(wa)) << wa;
    EXPECT_FALSE(areas().used(kw::core::kTemporaryArea));
    EXPECT_FALSE(areas().at(kw::core::kHeaderArea).relationCount()) << "the orphan check's relation is gone";
    EXPECT_TRUE(isArray("xxlibprocs"));
    EXPECT_TRUE(isArray("xxclients"));
    EXPECT_TRUE(isArray("xxnletters"));
    EXPECT_TRUE(isArray("xxcstflds"));
    EXPECT_EQ(kw::core::programRuntime().registry.hookLibrary(), "XX_QEL");
    // The representative from the installation's settings; the title shows him.
    EXPECT_EQ(kw::core::globalText("vrepcpu"), "DM1");
    EXPECT_EQ(kw::core::globalText("vrepnum"), "1001");
    EXPECT_EQ(kw::core::globalText("vrepname"), "Demo Representative");
    // Blank customer and order values, no current customer or order.
    EXPECT_EQ(kw::core::globalText("nxname"), std::string(40, ' '));
    EXPECT_EQ(kw::core::globalText("oxnumber"), std::string(10, ' '));
    EXPECT_TRUE(globals().get("oxprepnts").isCharacter()) << "memo fields too";
    EXPECT_EQ(globals().get("nrecno").number(), 0);
    EXPECT_EQ(globals().get("orecno").number(), 0);
    EXPECT_TRUE(globals().exists("u_id")) << "the contact-link values";
    EXPECT_FALSE(kw::core::globalFlag("glsizescalespreadfieldsexist"));
    // The demo's hook list names ITT_IVF12: the edition's condition, with the gender.
    EXPECT_EQ(kw::core::globalText("forexp1"), "FOR zsex=m.zsex.and.g_id=m.g_id.and.z_id=m.z_id.and.zord='2'");
    EXPECT_FALSE(kw::core::globalFlag("zz_kwl_dev"));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(VendorSetupTest, RunsAgainWithinAPassAndRemovesDeletedRows)
{
    // Each table gets one live and one deleted row, the deleted one second among the orders and
    // first among the order lines, so that removal does not depend on position.
    appendRow(kw::core::kHeaderArea, {{"o_id", text("_DM100001")}});
    appendRow(kw::core::kHeaderArea, {{"o_id", text("_DM100002")}}, true);
    appendRow(kw::core::kOrderLinesArea, {{"o_id", text("_DM100001")}}, true);
    appendRow(kw::core::kOrderLinesArea, {{"o_id", text("_DM100001")}});
    kw::core::ven_setup();
    // A changed value between the two runs shows that the second run blanks the customer values
    // again. That run also starts with the tables the first one left open.
    kw::core::setPublic("nxname", text("edited"));
    kw::core::ven_setup();

    EXPECT_EQ(area(kw::core::kHeaderArea).reccount(), 1u);
    EXPECT_EQ(area(kw::core::kOrderLinesArea).reccount(), 1u);
    // The tables are closed before their files are read, so the next checks see what is on disk
    // and not the state of an open work area.
    kw::rt::workAreas().closeAll();
    EXPECT_EQ(rowsOf(native("data/QEL/XXHEADER.dbf")).size(), 1u) << "gone from the file";
    EXPECT_EQ(rowsOf(native("data/QEL/XXDETAIL.dbf")).size(), 1u);
    EXPECT_EQ(kw::core::globalText("nxname"), std::string(40, ' '));
}

TEST_F(VendorSetupTest, OrdersOfAMissingOrDeletedCustomerAreOrphans)
{
    appendRow(kw::core::kCustomerArea, {{"n_id", text("_DM100001")}});
    appendRow(kw::core::kCustomerArea, {{"n_id", text("_DM100002")}}, true);
    // The flag is tested in both directions: a stale one is cleared when the customer is on file,
    // and a missing one is set when the customer is deleted, unknown or not named.
    const struct {
        const char* order;
        const char* customer;
        bool flaggedBefore;
        bool orphan;
    } cases[] = {
        {"_DM100011", "_DM100001", true, false},  // a customer on file: cleared
        {"_DM100012", "_DM100001", false, false}, // and stays clear
        {"_DM100013", "_DM100002", false, true},  // the customer is deleted
        {"_DM100014", "_DM199999", false, true},  // the customer is missing
        {"_DM100015", "", true, true},            // the order names none
    };
    // Orders are appended in the order of the cases, which is what lets record n be compared with
    // cases[n - 1] below.
    for (const auto& c : cases)
        appendRow(kw::core::kHeaderArea,
                  {{"o_id", text(c.order)}, {"n_id", text(c.customer)}, {"eof_cst", Value::logical(c.flaggedBefore)}});
    kw::core::ven_setup();

    kw::rt::workAreas().closeAll();
    auto hdr = kw::rt::TableFile::open(native("data/QEL/XXHEADER.dbf"), kw::rt::OpenMode::Shared, true);
    // Orphans are flagged and not removed, so every order must still be there. The assertion also
    // keeps the index into cases within range.
    ASSERT_EQ(hdr->recordCount(), std::size(cases));
    for (uint32_t n = 1; n <= hdr->recordCount(); ++n) {
        hdr->go(n);
        EXPECT_EQ(hdr->value(hdr->fieldIndex("EOF_CST")).logical(), cases[n - 1].orphan) << cases[n - 1].order;
    }
}

TEST_F(VendorSetupTest, AVendorFolderWithoutATableStopsTheSetUpNamingIt)
{
    for (const char* table : {"XXCUSTMR", "XXHEADER", "XXDETAIL", "xxitemt"}) {
        SCOPED_TRACE(table);
        // Each round starts the program afresh, so no table or global from the previous round can
        // hide the missing file.
        restartProgram();
        kw::core::kwlsetup();
        const std::string file = native(std::string("data/QEL/") + table + ".dbf");
        const std::string kept = outside(std::string(table) + ".dbf");
        // The table is moved out of the installation and not deleted, so it can be put back for
        // the next round.
        std::filesystem::rename(file, kept);
        try {
            kw::core::ven_setup();
            // This records the failure without leaving the test, so the table is still moved back
            // below.
            ADD_FAILURE() << "the set-up went on";
        } catch (const kw::rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), kw::rt::err::FileNotFound);
            // The message names the table with backslashes, whatever form the path has on disk.
            EXPECT_NE(std::string(e.what()).find(std::string("data\\QEL\\") + table + ".dbf"), std::string::npos)
                << e.what();
        }
        // Tables opened before the set-up stopped are closed first; then the file returns, so the
        // next round lacks only its own table.
        kw::rt::workAreas().closeAll();
        std::filesystem::rename(kept, file);
    }
}

TEST_F(VendorSetupTest, WorkingLinesWithTheScaleSpreadFields)
{
    // The set-up of the fixture may hold tables open, so they are closed before the working lines
    // table is replaced.
    kw::rt::workAreas().closeAll();
    // The index was built for the old table and goes with it, as the new one has different fields.
    std::filesystem::remove(native("data/QEL/xxitemt.cdx"));
    makeTable(native("data/QEL/xxitemt.dbf"),
              {field("O_ID", 'C', 10), field("ZORD", 'C', 1), field("NZTU", 'N', 8), field("SCL_STATUS", 'C', 1)}, {});
    kw::core::ven_setup();
    // The first test finds this flag false with the demo's own table, so the fields of the
    // replaced table are what turn it on.
    EXPECT_TRUE(kw::core::globalFlag("glsizescalespreadfieldsexist"));
}

} // namespace
} // namespace kw::test
