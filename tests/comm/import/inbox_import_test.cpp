// One import of a mixed inbox: the definitions file first, rules by name,
// wildcard and extension, memo and index files only beside their own
// table, unknown files set aside, the success flag gate, a declined import
// and hostile names and rules.
#include "comm/import/inbox_import_fixture.h"
#include "runtime/ui/box_type.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

TEST_F(InboxImportTest, OneImportRoutesEveryFileOfTheInbox)
{
    rules({}); // the definitions in force know nothing; the received ones take over
    arrive("AB.009", "ab", 50);
    arrive("ABC.009", "abc", 45);
    arrive("A.009", "a", 40);
    arrive("ABC.010", "abc10", 35);
    arrive("README", "read me", 30);
    arrive("X.FPT", "memo", 28);
    arrive("x.cdx", "index", 27); // a lower-case arrival is found all the same
    arrive("Y.FPT", "not YZ's", 26);
    arrive("YZ.008", "yz", 25);
    std::vector<kw::rt::FieldDef> defs = ruleFields();
    defs.push_back(field("IMP_NOTES", 'M', 4));
    std::vector<Value> ab =
        ruleRow({"AB*", "009", 2, -10, "", "", false, "", ""}); // the sibling's, matched all the same
    ab.push_back(Value::character("documents"));
    std::vector<Value> yz = ruleRow({"", "008", 1, -10, "", "", false, "", ""});
    yz.push_back(Value::character(""));
    makeTable(inbox("XXIMPORT.DBF"), defs, {ab, yz});
    ASSERT_TRUE(exists(inbox("XXIMPORT.FPT")));
    age(inbox("XXIMPORT.DBF"), 5);
    age(inbox("XXIMPORT.FPT"), 5);
    arrive("QELOK.FLG", "SUCCESS FLAG FILE\r\n", 1);

    for (const char* unknown : {"Y.FPT", "X.CDX", "X.FPT", "A.009", "ABC.010", "README"})
        ui_->expectBox(Ok, std::string(unknown) + " is of unknown origin");
    kw::comm::importall(false, false);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);

    EXPECT_EQ(filesIn("inbox"), std::vector<std::string>{}) << "every file left the inbox, the flag erased";
    EXPECT_EQ(filesIn("inbox/no-clue"),
              (std::vector<std::string>{"A.009", "ABC.010", "README", "X.CDX", "X.FPT", "Y.FPT"}));
    EXPECT_EQ(filesIn("inbox/archive"),
              (std::vector<std::string>{"AB.009", "ABC.009", "XXIMPORT.DBF", "XXIMPORT.FPT", "YZ.008"}));
    EXPECT_EQ(filesIn("docbox"), (std::vector<std::string>{"AB.009", "ABC.009", "YZ.008"}));
    EXPECT_EQ(slurp(native("data/QEL/docbox/ABC.009")), "abc");
    // The received definitions are in force, their memo with them.
    EXPECT_EQ(rowsOf(native("data/QEL/XXIMPORT.dbf")).size(), 2u);
    EXPECT_TRUE(exists(native("data/QEL/XXIMPORT.FPT")));
    const std::vector<std::string> log = {
        "IA XXIMPORT.DBF", "IA XXIMPORT.FPT", "IN Y.FPT",   "IN X.CDX",  "IN X.FPT",  "IA AB.009",
        "IA ABC.009",      "IN A.009",        "IN ABC.010", "IN README", "IA YZ.008",
    };
    EXPECT_EQ(logged(), log);
    // Archived copies keep the time they arrived with.
    EXPECT_EQ(*kw::rt::fileTimeUtcMs("data\\QEL\\inbox\\archive\\AB.009"), kNoon - 50 * 60000LL);
}

TEST_F(InboxImportTest, WithoutTheSuccessFlagNothingMovesNotEvenTheSummary)
{
    vendor("VIMP_CSF", "SUMMARY.TXT");
    rules({{"", "PDF", 1, -10, "", "", false, "", ""}});
    arrive("SUMMARY.TXT", "3 files", 20);
    arrive("PRICES.PDF", "pdf", 10);
    ui_->expectBox(Ok, "did not finish receiving");
    kw::comm::importall(false, false);
    EXPECT_EQ(filesIn("inbox"), (std::vector<std::string>{"PRICES.PDF", "SUMMARY.TXT"}));
    EXPECT_EQ(logged(), std::vector<std::string>{});

    // With the flag the summary goes first into the vendor folder.
    arrive("QELOK.FLG", "SUCCESS FLAG FILE\r\n", 1);
    kw::comm::importall(false, false);
    EXPECT_EQ(filesIn("inbox"), std::vector<std::string>{});
    EXPECT_TRUE(exists(native("data/QEL/SUMMARY.TXT")));
    EXPECT_EQ(logged(), (std::vector<std::string>{"IA SUMMARY.TXT", "IA PRICES.PDF"}));
}

TEST_F(InboxImportTest, ADeclinedImportKeepsTheFilesAndTheirFlag)
{
    rules({{"", "PDF", 1, -10, "", "", false, "", ""}});
    arrive("PRICES.PDF", "pdf", 10);
    arrive("QELOK.FLG", "SUCCESS FLAG FILE\r\n", 1);
    ui_->expectBox(No, "received in the inbox");
    kw::comm::importall(false, true);
    EXPECT_EQ(filesIn("inbox"), (std::vector<std::string>{"PRICES.PDF", "QELOK.FLG"}));
    EXPECT_EQ(logged(), std::vector<std::string>{});
    // Nothing waiting: said so, and a lone flag is erased.
    std::filesystem::remove(inbox("PRICES.PDF"));
    ui_->expectBox(Ok, "nothing in the inbox");
    kw::comm::importall(false, true);
    EXPECT_EQ(filesIn("inbox"), std::vector<std::string>{});
}

TEST_F(InboxImportTest, HostileNamesAndRulesChangeNothing)
{
    const std::string vendorTable = slurp(native("CONTROL/xxvendor.dbf"));
    const std::string dictionary = slurp(native("CONTROL/xxdbases.dbf"));
    const std::string customers = slurp(native("data/QEL/XXCUSTMR.dbf"));
    rules({
        {"XXVENDOR", "DBF", 1, 0, "", "", false, "", ""},  // into the control folder
        {"XXCUSTMR", "DBF", 1, -1, "", "", false, "", ""}, // over a vendor data table
        {"XXDBASES", "022", 1, 22, "", "", false, "", ""}, // rows of a control table
        {"NOTES", "TXT", 1, -9, "", "", false, "", ""},    // outside the vendor folder
        {"", "PDF", 1, -10, "", "", false, "", ""},
    });
    arrive("XXVENDOR.DBF", "hostile", 30);
    arrive("XXCUSTMR.DBF", "hostile", 29);
    arrive("XXDBASES.022", "hostile", 28);
    arrive("NOTES.TXT", "hostile", 27);
    arrive("..\\..\\CONTROL\\xxvendor.pdf", "hostile", 26); // hidden on this system: never listed
    arrive("CONTROL\\xxvendor.pdf", "hostile", 26);
    arrive("-rf.pdf", "hostile", 25);
    arrive("QELOK.FLG", "SUCCESS FLAG FILE\r\n", 1);
    kw::comm::importall(false, false);

    EXPECT_EQ(slurp(native("CONTROL/xxvendor.dbf")), vendorTable);
    EXPECT_EQ(slurp(native("CONTROL/xxdbases.dbf")), dictionary);
    EXPECT_EQ(slurp(native("data/QEL/XXCUSTMR.dbf")), customers);
    EXPECT_FALSE(exists(native("doc/NOTES.TXT")));
    EXPECT_EQ(filesIn("inbox"),
              (std::vector<std::string>{"-rf.pdf", "..\\..\\CONTROL\\xxvendor.pdf", "CONTROL\\xxvendor.pdf",
                                        "NOTES.TXT", "XXCUSTMR.DBF", "XXDBASES.022", "XXVENDOR.DBF"}));
    EXPECT_EQ(filesIn("docbox"), std::vector<std::string>{});
    EXPECT_EQ(logged(), std::vector<std::string>{});
    const std::vector<std::string> errors = errorsLogged();
    ASSERT_EQ(errors.size(), 6u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("not a plain file name"), std::string::npos) << errors[0];
    for (const std::string& e : errors)
        EXPECT_EQ(e.rfind("Inbox file ", 0), 0u) << e;
}

} // namespace
} // namespace kw::test
