// The backup stop file: its eight lines, and a file that cannot be written
// holding the automatic backups off for the session instead.
#include "comm/vendor_tables/backup_stop.h"
#include "core/startup/startup_tables.h"
#include "core/tables/backup_block.h"
#include "support/comm_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Each public variable set here becomes one line of the file, in the order of the assignments,
// numbers and date turned into text and every line ended by CR LF.
TEST_F(CommProgramTest, BackupStopFileHoldsTheErrorsEightLines)
{
    kw::core::openArea(1);
    // Without the century the date is written with a two-digit year, 12/27/25.
    kw::rt::settings().century = false;
    kw::core::setPublic("xmessage", Value::character("File is in use"));
    kw::core::setPublic("xerror", Value::numeric(108));
    kw::core::setPublic("xprogram", Value::character("XXOPEN"));
    kw::core::setPublic("xlineno", Value::integer(12));
    kw::core::setPublic("xselect", Value::numeric(9));
    kw::core::setPublic("xdate", Value::date(2461037)); // 2025-12-27
    kw::core::setPublic("xtime", Value::character("14:05:09"));
    kw::core::setPublic("xjulian", Value::character("2461037"));
    // A stop file is already there, so the comparison also shows that it is replaced and not
    // appended to.
    put(native("data/QEL/yybkstop.ini"), "old content that is longer than the new one\r\n");
    kw::comm::backup_stp();
    EXPECT_EQ(slurp(native("data/QEL/yybkstop.ini")),
              "File is in use\r\n108\r\nXXOPEN\r\n12\r\n9\r\n12/27/25\r\n14:05:09\r\n2461037\r\n");
    // The file was written, so the session's own block is not needed.
    EXPECT_FALSE(kw::core::automaticBackupsBlocked());
}

// Whatever the reason for the failed write, the outcome must be the same: one message, no error
// passed on to the caller, and automatic backups blocked.
class UnwritableStopFile : public CommProgramTest {
protected:
    // The stop file of a vendor whose vs_id names that folder.
    void writeWith(const char* vs_id)
    {
        kw::core::openArea(1);
        // The vendor id is the folder name below data, so "NOFOLDER" leads to a folder that does
        // not exist.
        kw::rt::workAreas().at(1).replace("vs_id", Value::character(vs_id));
        ui_->expectBox(kw::rt::answer::Ok, "could not be written");
        EXPECT_EQ(errorOf([] { kw::comm::backup_stp(); }), 0) << "the caller is handling an error already";
        EXPECT_TRUE(kw::core::automaticBackupsBlocked());
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
    }
};

TEST_F(UnwritableStopFile, AMissingFolderIsShownAndBlocksBackups) { writeWith("NOFOLDER"); }

TEST_F(UnwritableStopFile, AFolderOutsideTheProgramFolderIsRefused)
{
    // The folder is created so that its absence cannot be the reason for the failure. Two steps up
    // from data lead out of the program folder.
    std::filesystem::create_directories(outside("nowhere"));
    writeWith("..\\..\\nowhere");
    EXPECT_FALSE(exists(outside("nowhere/yybkstop.ini")));
}

} // namespace
} // namespace kw::test
