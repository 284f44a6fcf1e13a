/*
 * Checks that a pending update of the control tables is applied whole or not at all. Each test
 * starts with old files in CONTROL and new ones in CONTROL/UPDATE, calls applyPendingControlUpdate
 * and reads the files back. The flag file decides whether anything happens: it goes after success
 * and stays after a failure, so the update can be tried again. A callback may be passed in, and an
 * error from it must leave the old files as they were.
 */
#include "core/tables/control_update.h"
#include "support/core_fixture.h"
#include "support/error_of.h"

#include "runtime/value/error.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kw::core;

namespace {

// The files hold plain words instead of real tables, because the update moves whole files and the
// words show which copy is in place.
class ControlUpdate : public kw::test::CoreFolderTest {
protected:
    void SetUp() override
    {
        CoreFolderTest::SetUp();
        put(native("CONTROL/xxvendor.dbf"), "old vendor");
        put(native("CONTROL/xxvendor.fpt"), "old vendor memo");
        put(native("CONTROL/xxdbases.dbf"), "old dictionary");
        put(native("CONTROL/xxtagctl.dbf"), "old tags");
        put(native("CONTROL/UPDATE/xxvendor.dbf"), "new vendor");
        put(native("CONTROL/UPDATE/xxvendor.fpt"), "new vendor memo");
        // This index has no old counterpart: a successful update adds it, and one that is undone
        // has to take it away again.
        put(native("CONTROL/UPDATE/xxvendor.cdx"), "new vendor index");
        put(native("CONTROL/UPDATE/xxdbases.dbf"), "new dictionary");
        put(native("CONTROL/UPDATE/xxtagctl.dbf"), "new tags"); // not a replaced table
        put(native("CONTROL/UPDATE/xxvendorx.dbf"), "other");   // not one of its files
    }
    // An empty file is enough; its presence is the signal.
    void flag() { put(native("CONTROL/UPDATE/xxupdate.ctl"), ""); }
    // Lists all names in the folder, so a temporary or backup file left behind makes a comparison
    // fail. They are sorted because a directory is read in no fixed order; capitals sort first,
    // which puts UPDATE at the front.
    std::vector<std::string> controlEntries()
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(native("CONTROL")))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ControlUpdate, WithoutTheFlagNothingHappens)
{
    EXPECT_FALSE(applyPendingControlUpdate());
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.dbf")), "old vendor");
}

TEST_F(ControlUpdate, AppliedOnceAndTheFlagIsGone)
{
    flag();
    // Counts the callback's runs: one for the applied update, and none for the later call without
    // a flag.
    int closes = 0;
    EXPECT_TRUE(applyPendingControlUpdate([&] { ++closes; }));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(exists(native("CONTROL/UPDATE/xxupdate.ctl")));
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.dbf")), "new vendor");
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.fpt")), "new vendor memo");
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.cdx")), "new vendor index");
    EXPECT_EQ(slurp(native("CONTROL/xxdbases.dbf")), "new dictionary");
    EXPECT_EQ(slurp(native("CONTROL/xxtagctl.dbf")), "old tags");
    // The new files stay in the update folder; nothing is left beside them.
    EXPECT_EQ(slurp(native("CONTROL/UPDATE/xxvendor.dbf")), "new vendor");
    EXPECT_EQ(controlEntries(), (std::vector<std::string>{"UPDATE", "xxdbases.dbf", "xxtagctl.dbf", "xxvendor.cdx",
                                                          "xxvendor.dbf", "xxvendor.fpt"}));

    // The installed table is altered so that a second copying would show, since the new files are
    // still in the update folder.
    put(native("CONTROL/xxvendor.dbf"), "changed since");
    EXPECT_FALSE(applyPendingControlUpdate([&] { ++closes; }));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.dbf")), "changed since");
}

TEST_F(ControlUpdate, AReplacedFileKeepsItsSpellingOnDisk)
{
    // The installed file is in capitals and the delivered one in small letters. The content must
    // go into the existing name, or a case-sensitive file system would end up with two vendor
    // tables.
    std::filesystem::rename(native("CONTROL/xxvendor.dbf"), native("CONTROL/XXVENDOR.DBF"));
    flag();
    applyPendingControlUpdate();
    EXPECT_EQ(slurp(native("CONTROL/XXVENDOR.DBF")), "new vendor");
    EXPECT_FALSE(exists(native("CONTROL/xxvendor.dbf")));
}

TEST_F(ControlUpdate, AFailureBeforeTheSwapKeepsOldTablesAndFlag)
{
    flag();
    // The callback's own error number must come out unchanged, not be swallowed or replaced.
    EXPECT_EQ(kw::test::errorOf([] { applyPendingControlUpdate([] { throw kw::rt::RuntimeError(1705, "held"); }); }),
              1705);
    EXPECT_TRUE(exists(native("CONTROL/UPDATE/xxupdate.ctl")));
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.dbf")), "old vendor");
    // The list has no xxvendor.cdx and no working copies, so nothing that was prepared for the
    // swap stays behind.
    EXPECT_EQ(controlEntries(),
              (std::vector<std::string>{"UPDATE", "xxdbases.dbf", "xxtagctl.dbf", "xxvendor.dbf", "xxvendor.fpt"}));
}

TEST_F(ControlUpdate, AFailureHalfWayThroughTheSwapPutsTheOldFilesBack)
{
    flag();
    // The dictionary's place is taken by a folder that cannot be replaced by a file.
    std::filesystem::remove(native("CONTROL/xxdbases.dbf"));
    // Writing a file below this name makes it a folder with content, so putting the new dictionary
    // there must fail.
    put(native("CONTROL/xxdbases.dbf/inside"), "x");
    // Just the fact of an error is checked, not its number, because it arises from the file
    // operation itself.
    EXPECT_NE(kw::test::errorOf([] { applyPendingControlUpdate(); }), 0);
    EXPECT_TRUE(exists(native("CONTROL/UPDATE/xxupdate.ctl")));
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.dbf")), "old vendor");
    EXPECT_EQ(slurp(native("CONTROL/xxvendor.fpt")), "old vendor memo");
    // Putting the old files back is not enough here: the index did not exist before, so it must be
    // gone.
    EXPECT_FALSE(exists(native("CONTROL/xxvendor.cdx")));
    EXPECT_EQ(slurp(native("CONTROL/xxdbases.dbf/inside")), "x");
}

} // namespace
