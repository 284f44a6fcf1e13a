// Inbox files taken into a vendor table: replaced, appended or updated by
// key on a three-row target; DFLAG rows removed, <ALIAS>_UPDATE marked; a
// damaged file changes nothing.
#include "comm/import/inbox_import_fixture.h"
#include "runtime/ui/box_type.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Yes;

// Runs imports against a small target table that target() can restore at will, and reads it back
// as one text per record.
class TableImportTest : public InboxImportTest {
protected:
    void SetUp() override
    {
        InboxImportTest::SetUp();
        // With no success flag file named, the tests here import without having to put one in the
        // inbox.
        vendor("VIMP_DSF", "");
        target();
    }
    // Target and incoming file share this layout. DFLAG in an incoming row asks for deletion, and
    // LIN_UPDATE is the mark the import sets on a row it updated by key.
    static std::vector<kw::rt::FieldDef> lineFields()
    {
        return {field("X_ID", 'C', 10), field("SCODE", 'C', 10), field("PRICE", 'N', 8, 2), field("DFLAG", 'L', 1),
                field("LIN_UPDATE", 'L', 1)};
    }
    // LIN_UPDATE starts out false on both sides, so a "U" read back by lines() was set by the
    // import.
    static std::vector<Value> line(const char* id, const char* code, double price, bool dflag = false)
    {
        return {Value::character(id), Value::character(code), Value::numeric(price, 2), Value::logical(dflag),
                Value::logical(false)};
    }
    // The catalog lines (work area 4): A1, A2, A3.
    void target()
    {
        // The index goes with the old rows; one left behind would describe records that have just
        // been replaced.
        std::filesystem::remove(native("data/QEL/xxlines.cdx"));
        makeTable(native("data/QEL/xxlines.dbf"), lineFields(),
                  {line("A1", "OLD1", 1), line("A2", "OLD2", 2), line("A3", "OLD3", 3)});
    }
    // X_ID SCODE PRICE and "U" when marked updated, in record order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        auto t = kw::rt::TableFile::open(native("data/QEL/xxlines.dbf"), kw::rt::OpenMode::Shared, true);
        // Goes by record number and keeps rows marked deleted, shown with a leading "*". A list
        // without "*" therefore also shows that no marked row is left in the table.
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            auto text = [&](const char* f) {
                std::string s = t->value(f).text();
                s.erase(s.find_last_not_of(' ') + 1);
                return s;
            };
            char price[16];
            std::snprintf(price, sizeof price, "%.2f", t->value("PRICE").number());
            out.push_back((t->deleted() ? "*" : "") + text("X_ID") + " " + text("SCODE") + " " + price +
                          (t->value("LIN_UPDATE").logical() ? " U" : ""));
        }
        return out;
    }
};

// The incoming file holds A2, A3 and A9 against A1, A2 and A3 in the table, so there are two
// matches, one row found only in the table and one found only in the file.
TEST_F(TableImportTest, RowsAreReplacedAppendedOrUpdatedByKey)
{
    struct Case {
        const char* label;
        bool keyed, newrec;
        const char* fields;
        std::vector<std::string> want;
    };
    // With a key, A1 stays unmarked, A2 and A3 are updated in place, and newrec decides whether A9
    // is added. A field list of X_ID and PRICE leaves SCODE at OLD2 while the price becomes 20.00.
    // Without a key, newrec false swaps the whole table and newrec true adds the rows at the end,
    // so A2 and A3 then stand there twice; neither way marks a row.
    const Case cases[] = {
        {"by key, unmatched rows dropped", true, false, "", {"A1 OLD1 1.00", "A2 NEW2 20.00 U", "A3 NEW3 30.00 U"}},
        {"by key, unmatched rows appended",
         true,
         true,
         "",
         {"A1 OLD1 1.00", "A2 NEW2 20.00 U", "A3 NEW3 30.00 U", "A9 NEW9 90.00 U"}},
        {"by key, only the listed fields",
         true,
         false,
         "X_ID, PRICE",
         {"A1 OLD1 1.00", "A2 OLD2 20.00 U", "A3 OLD3 30.00 U"}},
        {"every row replaced", false, false, "", {"A2 NEW2 20.00", "A3 NEW3 30.00", "A9 NEW9 90.00"}},
        {"rows appended",
         false,
         true,
         "",
         {"A1 OLD1 1.00", "A2 OLD2 2.00", "A3 OLD3 3.00", "A2 NEW2 20.00", "A3 NEW3 30.00", "A9 NEW9 90.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The previous case changed the table, and the expected rows count from A1, A2 and A3.
        target();
        // An empty key1 is what makes the rule unkeyed. The 4 is the work area of the target
        // table.
        rules({{"", "004", 1, 4, c.fields, "", c.newrec, c.keyed ? "X_ID" : "", ""}});
        arriveTable("CATALOG.004", lineFields(),
                    {line("A2", "NEW2", 20), line("A3", "NEW3", 30), line("A9", "NEW9", 90)}, 10);
        kw::comm::importall(false, false);
        EXPECT_EQ(lines(), c.want);
        EXPECT_EQ(filesIn("inbox"), std::vector<std::string>{});
        EXPECT_FALSE(exists(native("DATA/xxtemp.dbf"))) << "the staging table is erased";
        // The next case brings a file of the same name, which should find no archived copy from
        // this one.
        std::filesystem::remove_all(native("data/QEL/inbox/archive"));
    }
}

TEST_F(TableImportTest, RowsFlaggedForDeletionAreRemoved)
{
    // By key: the incoming flag removes the row it matches; replacing: the flagged rows are not kept.
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "by key" : "replacing");
        target();
        rules({{"", "004", 1, 4, "", "", false, keyed ? "X_ID" : "", ""}});
        arriveTable("CATALOG.004", lineFields(), {line("A2", "GONE", 0, true), line("A3", "NEW3", 30)}, 10);
        kw::comm::importall(false, false);
        // A2 matches the flagged row and goes, and GONE is never written; A1 has no match and
        // stays. When replacing, A1 goes with the old rows and the flagged A2 is not taken over.
        const std::vector<std::string> byKey = {"A1 OLD1 1.00", "A3 NEW3 30.00 U"};
        const std::vector<std::string> replaced = {"A3 NEW3 30.00"};
        EXPECT_EQ(lines(), keyed ? byKey : replaced);
        std::filesystem::remove_all(native("data/QEL/inbox/archive"));
    }
}

// The answer to the notice decides only where the file ends up; the table keeps its three rows
// either way.
TEST_F(TableImportTest, ADamagedFileChangesNothingAndStaysUnlessArchivedOnPurpose)
{
    const std::vector<std::string> before = {"A1 OLD1 1.00", "A2 OLD2 2.00", "A3 OLD3 3.00"};
    for (const int answer : {No, Yes}) {
        SCOPED_TRACE(answer == No ? "kept" : "archived");
        rules({{"", "004", 1, 4, "", "", false, "", ""}});
        // A table whose header promises more rows than the file holds.
        arriveTable("CATALOG.004", lineFields(), {line("A7", "NEW7", 7), line("A8", "NEW8", 8)}, 10);
        const std::string whole = slurp(inbox("CATALOG.004"));
        // A record takes 31 bytes, the deletion mark and 30 bytes of fields, so cutting 20 leaves
        // A7 whole and breaks A8. A7 must not be taken in either.
        put(inbox("CATALOG.004"), whole.substr(0, whole.size() - 20));
        ui_->expectBox(answer, "CATALOG.004 could not be imported");
        kw::comm::importall(false, false);
        EXPECT_EQ(lines(), before);
        const std::vector<std::string> file = {"CATALOG.004"}, none;
        EXPECT_EQ(filesIn("inbox"), answer == No ? file : none);
        EXPECT_EQ(filesIn("inbox/archive"), answer == No ? none : file);
        EXPECT_FALSE(errorsLogged().empty());
    }
    // A target that cannot be opened leaves the file where it was.
    std::filesystem::remove(native("data/QEL/xxlines.dbf"));
    std::filesystem::remove(native("data/QEL/xxlines.cdx"));
    // The Yes pass left its file in the archive, which would spoil the check for an empty archive
    // below.
    std::filesystem::remove_all(native("data/QEL/inbox/archive"));
    arriveTable("CATALOG.004", lineFields(), {line("A7", "NEW7", 7)}, 10);
    kw::comm::importall(false, false);
    EXPECT_EQ(filesIn("inbox"), std::vector<std::string>{"CATALOG.004"});
    EXPECT_EQ(filesIn("inbox/archive"), std::vector<std::string>{});
}

// The hook runs while the append is failing and can change ok_archive. A flag still set archives
// the file without a question; a cleared one leads to the notice, and No keeps the file in the
// inbox.
TEST_F(TableImportTest, AnEditionHookDecidesWhetherAFailedFileIsArchived)
{
    const std::vector<std::string> before = {"A1 OLD1 1.00", "A2 OLD2 2.00", "A3 OLD3 3.00"};
    struct Case {
        const char* label;
        bool clears; // the hook clears ok_archive before it answers 2
        bool archived;
    };
    const Case cases[] = {{"the hook clears the flag: asked, kept", true, false},
                          {"the hook leaves it: archived unasked", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Takes the archive along too, since it lies below the inbox.
        std::filesystem::remove_all(native("data/QEL/inbox"));
        rules({{"", "004", 1, 4, "", "", false, "", ""}});
        arriveTable("CATALOG.004", lineFields(), {line("A7", "NEW7", 7), line("A8", "NEW8", 8)}, 10);
        const std::string whole = slurp(inbox("CATALOG.004"));
        put(inbox("CATALOG.004"), whole.substr(0, whole.size() - 20));
        std::vector<std::string> seen;
        // The lambda refers to seen and c, which live for one pass of the loop, so it must not be
        // called after that pass.
        program().registry.addProgram("xxerrQEL", [&](kw::rt::ProcedureCall&) {
            // The flag is noted before the hook may clear it, so "T" is the value the import
            // itself had set.
            seen.push_back(kw::core::globalText("xprogram") +
                           (kw::core::globalValue("ok_archive").logical() ? " T" : " F"));
            if (c.clears)
                run("ok_archive = .F.\r\n");
            // Answer 2 lets the import go on after the error; it does not retry the append.
            return Value::numeric(2, 0);
        });
        if (!c.archived)
            ui_->expectBox(No, "CATALOG.004 could not be imported");
        kw::comm::importall(false, false);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(seen, std::vector<std::string>{"IIAPPEFROM T"});
        EXPECT_EQ(lines(), before) << "a failed file never changes the table";
        const std::vector<std::string> file = {"CATALOG.004"}, none;
        EXPECT_EQ(filesIn("inbox"), c.archived ? none : file);
        EXPECT_EQ(filesIn("inbox/archive"), c.archived ? file : none);
    }
}

// Outside an import the steps rely on what the caller has set up: the file name in log_fname, the
// flag ok_archive and the selected work area.
TEST_F(TableImportTest, AppendAndDeleteFlagStepsByNameWorkOnTheSelectedTable)
{
    arriveTable("CATALOG.004", lineFields(), {line("A4", "NEW4", 4, true), line("A5", "NEW5", 5)}, 10);
    // Each call opens and closes area 4 itself, so the table is closed when lines() reads it and
    // no table is open there afterwards.
    auto inArea4 = [this](const std::string& code) {
        kw::core::xxopen(4);
        run("log_fname = 'CATALOG.004'\r\nSELECT 4\r\n" + code);
        kw::rt::workAreas().close(4);
    };
    // Declared public so that the flag outlives a single run() and can be read between them.
    run("PUBLIC ok_archive\r\n");
    inArea4("ok_archive = .T.\r\nDO IIAPPEFROM\r\nDO IIDFLAG WITH .T.\r\n");
    EXPECT_TRUE(kw::core::globalValue("ok_archive").logical());
    // A4 came in with DFLAG set and is now marked deleted, yet its record is still there; IIDFLAG
    // by itself does not remove it.
    EXPECT_EQ(lines(), (std::vector<std::string>{"A1 OLD1 1.00", "A2 OLD2 2.00", "A3 OLD3 3.00", "*A4 NEW4 4.00",
                                                 "A5 NEW5 5.00"}));
    // Record 5 is A5, whose flag is set here so that there is one to clear. With .F. the step
    // resets flags instead of marking rows.
    inArea4("GO 5\r\nREPLACE dflag WITH .T.\r\nDO IIDFLAG WITH .F.\r\n");
    // DFLAG is the fourth of five fields and so has a bar on both sides, while LIN_UPDATE comes
    // last and cannot match "|T|".
    EXPECT_EQ(rowsOf(native("data/QEL/xxlines.dbf")).back().find("|T|"), std::string::npos) << "every flag cleared";

    // A damaged file: the flag cleared, nothing appended.
    const std::string whole = slurp(inbox("CATALOG.004"));
    put(inbox("CATALOG.004"), whole.substr(0, whole.size() - 20));
    // Set to true first, so that the false found below comes from the failed append.
    inArea4("ok_archive = .T.\r\nDO IIAPPEFROM\r\n");
    EXPECT_FALSE(kw::core::globalValue("ok_archive").logical());
    // Five records as before, the deleted A4 counted.
    EXPECT_EQ(lines().size(), 5u);
    run("DO IIGETRIDOF\r\n");
    EXPECT_FALSE(program().globals.exists("ok_archive"));
    EXPECT_FALSE(program().globals.exists("ok_erase"));

    // SELECT 4 picks the area that inArea4 closed, so the step finds no table to work on.
    EXPECT_THROW(run("SELECT 4\r\nDO IIDFLAG WITH .T.\r\n"), kw::rt::RuntimeError) << "no table open";
}

} // namespace
} // namespace kw::test
