// After the import: the programs of the after-import list run only when
// files were routed and only when the program has them; a file whose rows
// were taken in never stays to be taken in twice; the demo vendor's own
// definitions take a catalog, its availability and the prices.
#include "comm/import/inbox_import_fixture.h"
#include "runtime/table/table_copy.h"
#include "runtime/ui/box_type.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;

// Rewrites the stored after-import list so that it names one program the test can count and one
// that does not exist.
class ImportProgramsTest : public InboxImportTest {
protected:
    // The after-import list names AFTERPRG (registered) and NOSUCHPRG (not).
    void afterImportList()
    {
        auto t = kw::rt::TableFile::open(native("CONTROL/xxarray.dbf"), kw::rt::OpenMode::Exclusive);
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            std::string id = t->value("A_ID").text();
            // Character fields come padded with blanks, which would make the comparison with the
            // id fail.
            id.erase(id.find_last_not_of(' ') + 1);
            if (id != "_R760RV5IY")
                continue;
            // The condition below lets two entries through, "imp" and "exp". The first gives
            // AFTERPRG and the second NOSUCHPRG, so one run meets both a known and an unknown
            // program.
            t->setValue(t->fieldIndex("SELECT"),
                        Value::character("al, IIF(al = \"imp\", \"AFTERPRG\", \"NOSUCHPRG\")"));
            t->setValue(t->fieldIndex("WHERE"), Value::character("INLIST(al, \"imp\", \"exp\")"));
        }
        t->flush();
        t->close();
        // The program counts through this fixture's pointer, so it may run only while the fixture
        // lives.
        kw::core::addProgram("AFTERPRG", [this](kw::rt::ProcedureCall&) {
            ++afterRuns_;
            return Value();
        });
    }
    int afterRuns_ = 0;
};

TEST_F(ImportProgramsTest, AfterImportProgramsRunOnlyWhenFilesWereRoutedAndOnlyWhenTheProgramHasThem)
{
    afterImportList();
    rules({{"", "PDF", 1, -10, "", "", false, "", ""}});
    arrive("PRICES.PDF", "pdf", 10);
    arrive("QELOK.FLG", "SUCCESS FLAG FILE\r\n", 1);
    // The first import is called with true, asks its question and gets No. The second passes
    // false, and no box is expected.
    ui_->expectBox(No, "received in the inbox");
    kw::comm::importall(false, true);
    EXPECT_EQ(afterRuns_, 0) << "a declined import runs nothing";

    kw::comm::importall(false, false);
    // The declined import left the files in the inbox, so this one can route them.
    EXPECT_EQ(afterRuns_, 1);
    const std::vector<std::string> errors = errorsLogged();
    // The unknown program costs one logged error and does not keep AFTERPRG from running.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NOSUCHPRG"), std::string::npos) << errors[0];
    EXPECT_EQ(rowsOf(native("data/QEL/XXIMPORT.dbf")).front().find("|T"), std::string::npos)
        << "every rule's flag is cleared afterwards";
}

TEST_F(ImportProgramsTest, RowsTakenInAreNeverTakenInTwiceWhenTheArchiveFails)
{
    vendor("VIMP_DSF", "");
    // The index belongs to the table that is replaced below by one with a single field.
    std::filesystem::remove(native("data/QEL/xxprices.cdx"));
    makeTable(native("data/QEL/xxprices.dbf"), {field("P_ID", 'C', 10)}, {{Value::character("OLD")}});
    rules({{"", "018", 1, 18, "", "", true, "", ""}});
    std::filesystem::remove_all(native("data/QEL/inbox/archive"));
    // A plain file under the folder's name makes moving anything into the archive impossible,
    // which is the failure wanted here.
    put(native("data/QEL/inbox/archive"), "a file where the archive folder should be");
    arriveTable("PRICES.018", {field("P_ID", 'C', 10)}, {{Value::character("NEW")}}, 10);
    ui_->expectBox(Ok, "ARCHIVE is of unknown origin"); // the stray file itself, newer
    kw::comm::importall(false, false);
    EXPECT_EQ(rowsOf(native("data/QEL/xxprices.dbf")), (std::vector<std::string>{"OLD", "NEW"}));
    // The rows are in but the file could not be archived, so it gets a name that no rule matches.
    EXPECT_EQ(filesIn("inbox"), std::vector<std::string>{"PRICES.018.IMPORTED"});

    // The renamed file now counts as unknown and is moved away, so its rows are not appended
    // again.
    ui_->expectBox(Ok, "PRICES.018.IMPORTED is of unknown origin");
    kw::comm::importall(false, false);
    // NEW still appears once after the second run.
    EXPECT_EQ(rowsOf(native("data/QEL/xxprices.dbf")), (std::vector<std::string>{"OLD", "NEW"}));
    EXPECT_EQ(filesIn("inbox/no-clue"), (std::vector<std::string>{"ARCHIVE", "PRICES.018.IMPORTED"}));
}

TEST_F(ImportProgramsTest, TheDemoVendorTakesACatalogItsAvailabilityAndPrices)
{
    vendor("VIMP_DSF", "");
    // Received tables of the demo's own structures: three catalog lines, the
    // availability of two of them, two prices.
    auto received = [&](const char* table, const char* name) {
        auto t = kw::rt::TableFile::open(native(std::string("data/QEL/") + table), kw::rt::OpenMode::Shared, true);
        // The copy has the fields of the demo table but no rows. It is closed first, because the
        // next line opens it exclusively.
        kw::rt::copyStructure(*t, inbox(name))->close();
        return kw::rt::TableFile::open(inbox(name), kw::rt::OpenMode::Exclusive);
    };
    {
        auto lines = received("xxlines.dbf", "CATALOG.004");
        for (const char* id : {"L1", "L2", "L3"}) {
            lines->appendBlank();
            lines->setValue(lines->fieldIndex("X_ID"), Value::character(id));
            lines->setValue(lines->fieldIndex("SCODE"), Value::character(std::string("S") + id));
        }
        lines->close();
        auto avail = received("xxlines.dbf", "AVAIL.004");
        // L2 is in the catalog and L9 is not: one line is there to update, the other must not be
        // added.
        for (const char* id : {"L2", "L9"}) {
            avail->appendBlank();
            avail->setValue(avail->fieldIndex("X_ID"), Value::character(id));
            // An availability file may change only the availability, so this code must not appear
            // in the result.
            avail->setValue(avail->fieldIndex("SCODE"), Value::character("not taken"));
            avail->setValue(avail->fieldIndex("XLAV"), Value::logical(true));
        }
        avail->close();
        auto prices = received("xxprices.dbf", "PRICES.018");
        for (const char* id : {"P1", "P2"}) {
            prices->appendBlank();
            prices->setValue(prices->fieldIndex("P_ID"), Value::character(id));
        }
        prices->close();
    }
    // The oldest file is taken first. The catalog has to come before the availability, or L2 would
    // not exist yet when its flag arrives.
    age(inbox("CATALOG.004"), 30);
    age(inbox("AVAIL.004"), 20);
    age(inbox("PRICES.018"), 10);
    kw::comm::importall(false, false);

    EXPECT_EQ(filesIn("inbox"), std::vector<std::string>{});
    EXPECT_EQ(filesIn("inbox/archive"), (std::vector<std::string>{"AVAIL.004", "CATALOG.004", "PRICES.018"}));
    std::vector<std::string> lines;
    auto t = kw::rt::TableFile::open(native("data/QEL/xxlines.dbf"), kw::rt::OpenMode::Shared, true);
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->go(n);
        std::string id = t->value("X_ID").text(), code = t->value("SCODE").text();
        id.erase(id.find_last_not_of(' ') + 1);
        code.erase(code.find_last_not_of(' ') + 1);
        if (id.rfind("L", 0) == 0) // the demo's own lines stay as they are
            lines.push_back(id + " " + code + (t->value("XLAV").logical() ? " available" : ""));
    }
    // L2 keeps the code from the catalog and gains the flag, and L9 is missing.
    EXPECT_EQ(lines, (std::vector<std::string>{"L1 SL1", "L2 SL2 available", "L3 SL3"}));
    // The price table holds the received rows and nothing else, whereas the catalog left the
    // demo's lines in place.
    EXPECT_EQ(rowsOf(native("data/QEL/xxprices.dbf")), (std::vector<std::string>{"P1|||0", "P2|||0"}));
}

} // namespace
} // namespace kw::test
