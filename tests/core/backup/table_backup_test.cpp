// Table backups on the demo installation: what is copied where, the stop
// file that holds the automatic backup back, and a table that cannot be read.
#include "core/backup/table_backup.h"
#include "support/demo_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// Runs backup_scn on the demo installation, with true as from the menu and false as on exit, and
// then looks at the backup folders. The user's answers are queued as expected boxes before the
// call, and the return value lists the tables that were skipped. From the menu the global oc
// reports the outcome: 1 when the tables were copied, 2 when they were not.
class TableBackupTest : public DemoRuntimeTest {
protected:
    std::string stopFile() { return native("data/QEL/yybkstop.ini"); }
    std::string backedUp(const std::string& rel) { return native(rel); }
};

TEST_F(TableBackupTest, CopiesTheMarkedTablesIntoTheirBackupFolders)
{
    std::filesystem::remove_all(native("data/QEL/backup"));
    // Short plain texts do for the memo and index files, since only their bytes are compared after
    // the copy.
    put(native("data/QEL/XXCUSTMR.fpt"), "memo");
    put(native("data/QEL/XXCUSTMR.cdx"), "index");
    put(native("CONTROL/backup/xxerrlog.dbf"), "an older copy");

    EXPECT_TRUE(kw::core::backup_scn(false).empty());

    // The folder is made; table, memo and index files come along.
    EXPECT_EQ(slurp(native("data/QEL/backup/XXCUSTMR.fpt")), "memo");
    EXPECT_EQ(slurp(native("data/QEL/backup/XXCUSTMR.cdx")), "index");
    EXPECT_EQ(slurp(native("data/QEL/backup/XXCUSTMR.dbf")), slurp(native("data/QEL/XXCUSTMR.dbf")));
    // A table without a memo file: table and index only.
    EXPECT_TRUE(exists(native("data/QEL/backup/XXHEADER.dbf")));
    // Whether the demo table has a memo file is left open: the backup must have one exactly when
    // the source does.
    EXPECT_EQ(exists(native("data/QEL/backup/XXHEADER.fpt")), exists(native("data/QEL/XXHEADER.fpt")));
    // The previous copy is replaced; unmarked tables and the dictionary stay out.
    EXPECT_EQ(slurp(native("CONTROL/backup/xxerrlog.dbf")), slurp(native("CONTROL/xxerrlog.dbf")));
    EXPECT_FALSE(exists(native("CONTROL/backup/xxdbases.dbf")));
    EXPECT_FALSE(exists(native("data/QEL/backup/xxitemt.dbf")));
    EXPECT_TRUE(exists(native("contact/backup/xxsched.dbf")));
    // No temporary copies are left behind.
    for (const auto& e : std::filesystem::directory_iterator(native("data/QEL/backup")))
        EXPECT_EQ(e.path().string().find(".~kw"), std::string::npos) << e.path();
    // Each file copied is named in the status line.
    bool named = false;
    // rfind with position 0 tests whether the text starts with "Backing up". The file name is
    // expected in upper case although the file was put there as .fpt.
    for (const std::string& status : ui_->statusHistory())
        named = named || (status.rfind("Backing up", 0) == 0 && status.find("XXCUSTMR.FPT") != std::string::npos);
    EXPECT_TRUE(named);
}

TEST_F(TableBackupTest, TheStopFileHoldsTheBackupBackUntilTheRepresentativeLetsItGo)
{
    // boxes lists the messages with the answer given to each; stopLeft tells whether the stop file
    // is still there afterwards.
    struct Case {
        const char* name;
        bool fromMenu;
        bool stop;
        std::vector<std::pair<int, const char*>> boxes;
        bool copied;
        int oc; // 0: left as it was
        bool stopLeft;
    };
    // On exit the stop file brings up its message and nothing else happens, so oc keeps its value.
    // From the menu, a yes to starting again removes the file at once: even when the next question
    // is answered with no and nothing is copied, it stays gone. A no to starting again keeps the
    // file.
    const Case cases[] = {
        {"exit with the stop file", false, true, {{Ok, "automatic backup is stopped"}}, false, 0, true},
        {"menu, start again: yes",
         true,
         true,
         {{Ok, "automatic backup is stopped"},
          {Yes, "Start backing up again"},
          {Yes, "Back up the tables now?"},
          {Ok, "The backup is complete."}},
         true,
         1,
         false},
        {"menu, start again: no",
         true,
         true,
         {{Ok, "automatic backup is stopped"}, {No, "Start backing up again"}, {Ok, "The backup was not made."}},
         false,
         2,
         true},
        {"menu, start again: yes, back up now: no",
         true,
         true,
         {{Ok, "automatic backup is stopped"}, {Yes, "Start backing up again"}, {No, "Back up the tables now?"}},
         false,
         2,
         false},
        {"menu without the stop file: no", true, false, {{No, "Back up the tables now?"}}, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left copies or a stop file, and either would falsify the checks
        // below.
        std::filesystem::remove_all(native("data/QEL/backup"));
        std::filesystem::remove(stopFile());
        if (c.stop)
            put(stopFile(), "stop");
        // 7 is neither of the outcomes 1 and 2, so an oc that was not touched can be told from one
        // that was set.
        kw::core::setPublic("oc", Value::integer(7));
        // The answers have to be queued first because the boxes come up while backup_scn runs; the
        // count of 0 at the end shows that each one was asked for.
        for (const auto& [answer, fragment] : c.boxes)
            ui_->expectBox(answer, fragment);
        kw::core::backup_scn(c.fromMenu);
        EXPECT_EQ(exists(native("data/QEL/backup/XXCUSTMR.dbf")), c.copied);
        EXPECT_EQ(kw::core::globalValue("oc").number(), c.oc ? c.oc : 7);
        EXPECT_EQ(exists(stopFile()), c.stopLeft);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
    }
}

TEST_F(TableBackupTest, DeveloperModeMakesNoAutomaticBackup)
{
    // With the folder gone, a customer table found there could only come from this call.
    std::filesystem::remove_all(native("data/QEL/backup"));
    kw::core::setPublic("zz_kwl_dev", Value::logical(true));
    kw::core::backup_scn(false);
    EXPECT_FALSE(exists(native("data/QEL/backup/XXCUSTMR.dbf")));
}

TEST_F(TableBackupTest, ATableInUseKeepsItsLastBackupAndTheOthersAreStillCopied)
{
    // The text is no valid table, so it can be recognised later as the untouched earlier copy,
    // while the customer copy is removed so that finding it again proves that the run went on past
    // the failure.
    put(native("data/QEL/backup/XXHEADER.dbf"), "last good copy");
    std::filesystem::remove(native("data/QEL/backup/XXCUSTMR.dbf"));
    // The exclusive hold keeps the backup from reading the table; it has to last until the close()
    // below.
    auto held = kw::rt::TableFile::open(native("data/QEL/XXHEADER.dbf"), kw::rt::OpenMode::Exclusive);
    ui_->expectBox(Ok, "could not be backed up");

    const auto skipped = kw::core::backup_scn(false);

    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("XXHEADER"), std::string::npos) << skipped[0];
    EXPECT_NE(ui_->shown().back().text.find("XXHEADER"), std::string::npos);
    EXPECT_EQ(slurp(native("data/QEL/backup/XXHEADER.dbf")), "last good copy");
    // The attempt that failed must not leave its temporary copy beside the old backup either.
    EXPECT_FALSE(exists(native("data/QEL/backup/XXHEADER.dbf.~kw")));
    EXPECT_TRUE(exists(native("data/QEL/backup/XXCUSTMR.dbf")));

    // A damaged table is no better than one in use.
    held->close();
    put(native("data/QEL/XXHEADER.dbf"), "damaged");
    ui_->expectBox(Ok, "could not be backed up");
    EXPECT_EQ(kw::core::backup_scn(false).size(), 1u);
    EXPECT_EQ(slurp(native("data/QEL/backup/XXHEADER.dbf")), "last good copy");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(TableBackupTest, StatusTextsAreCutAt79Characters)
{
    const std::string t79(79, 'a');
    const std::string t80(80, 'b');
    EXPECT_EQ(kw::core::stat79max(t79), t79);
    // 79 characters pass unchanged, while 80 are cut to 76 plus three dots, which makes 79 again.
    EXPECT_EQ(kw::core::stat79max(t80), std::string(76, 'b') + "...");
    EXPECT_EQ(kw::core::stat79max(""), "");
    EXPECT_EQ(kw::core::callProcedure("stat79max", {Value::character(t80)}).text().size(), 79u);
}

} // namespace
} // namespace kw::test
