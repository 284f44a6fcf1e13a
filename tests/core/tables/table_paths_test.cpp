/*
 * Checks how table paths are put together and taken apart as plain text, and how a table is looked
 * up on the install drives. The path functions work on their arguments alone, with the vendor
 * passed in as a value, so no tables are opened. The drive search does touch the disk: drive
 * letters are mapped to folders outside the program folder, and files are placed there to be
 * found.
 */
#include "core/tables/table_paths.h"
#include "support/core_fixture.h"

#include <gtest/gtest.h>

using namespace kw::core;

namespace {

TEST(Xxfilnam, Spellings)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"data\\QEL\\xxcustmr.dbf", "xxcustmr.dbf"},
        {"  data\\QEL\\xxcustmr.dbf  ", "xxcustmr.dbf"},
        {"xxcustmr.dbf", "xxcustmr.dbf"},
        {"", ""},
        {"    ", ""},
        {"data\\QEL\\", "QEL\\"},
        {"\\", "\\"},
        {"\\xx", "xx"},
        {"c:\\kwl_QEL\\data", "data"},
        {"a\\\\", "\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xxfilnam(c.path), c.name) << "path [" << c.path << "]";
}

TEST(Xxdbpath, EveryLocationCode)
{
    // The company here is only blanks and must add no folder, and the padding after BOX7 must not
    // reach the path.
    const VendorPlace plain{"QEL", "   ", "BOX7  "};
    // The company is trimmed before it becomes a folder below the vendor. The third value is
    // empty, and code 5 does not skip it: two backslashes then stand together after repbox.
    const VendorPlace company{"QEL", " ACME ", ""};
    // Each code is tried with both vendors, which shows the codes whose path includes the vendor
    // and company folders. The unknown codes 77 and -1 give the bare table name, just as 7 does.
    const struct {
        int code;
        const char* plainPath;
        const char* companyPath;
    } cases[] = {
        {0, "control\\xxtab", "control\\xxtab"},
        {1, "data\\QEL\\xxtab", "data\\QEL\\ACME\\xxtab"},
        {2, "contact\\xxtab", "contact\\xxtab"},
        {3, "a:\\xxtab", "a:\\xxtab"},
        {4, "data\\QEL\\update\\xxtab", "data\\QEL\\ACME\\update\\xxtab"},
        {5, "data\\QEL\\repbox\\BOX7\\xxtab", "data\\QEL\\ACME\\repbox\\\\xxtab"},
        {6, "data\\QEL\\bitmaps\\xxtab", "data\\QEL\\ACME\\bitmaps\\xxtab"},
        {7, "xxtab", "xxtab"},
        {8, "doc\\QEL\\xxtab", "doc\\QEL\\ACME\\xxtab"},
        {88, "doc\\QEL\\analysis\\xxtab", "doc\\QEL\\ACME\\analysis\\xxtab"},
        {9, "doc\\xxtab", "doc\\xxtab"},
        {10, "data\\QEL\\docbox\\xxtab", "data\\QEL\\ACME\\docbox\\xxtab"},
        {11, "data\\QEL\\sublists\\xxtab", "data\\QEL\\ACME\\sublists\\xxtab"},
        {12, "images\\xxtab", "images\\xxtab"},
        {13, "data\\QEL\\inbox\\XML\\xxtab", "data\\QEL\\ACME\\inbox\\XML\\xxtab"},
        {99, "data\\QEL\\inbox\\archive\\xxtab", "data\\QEL\\ACME\\inbox\\archive\\xxtab"},
        {77, "xxtab", "xxtab"},
        {-1, "xxtab", "xxtab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xxdbpath(c.code, " xxtab  ", plain), c.plainPath) << "code " << c.code;
        EXPECT_EQ(xxdbpath(c.code, "xxtab", company), c.companyPath) << "code " << c.code;
    }
    // The vendor code is used as stored, not trimmed.
    EXPECT_EQ(xxdbpath(1, "t", VendorPlace{"QE ", "", ""}), "data\\QE \\t");
}

TEST(UpgradeFolders, OnlyControlVendorAndContact)
{
    const VendorPlace v{"QEL", "ACME", ""};
    EXPECT_EQ(upgradeBaseFolder(0, v), "control\\");
    EXPECT_EQ(upgradeBaseFolder(1, v), "data\\QEL\\ACME\\");
    EXPECT_EQ(upgradeBaseFolder(1, VendorPlace{"QEL", "", ""}), "data\\QEL\\");
    EXPECT_EQ(upgradeBaseFolder(2, v), "contact\\");
    // Other codes have no upgrade folder and give an empty optional, so a caller must test the
    // result before using it.
    for (int code : {3, 4, 7, 99})
        EXPECT_FALSE(upgradeBaseFolder(code, v).has_value()) << code;
}

class InstallDrives : public kw::test::CoreFolderTest {};

TEST_F(InstallDrives, FirstDriveThatHasTheTableInOrderCDE)
{
    // Only builds the text, without looking at the disk: no drive is mapped yet at this point.
    // Blanks around vendor and table are trimmed.
    EXPECT_EQ(installTablePath('D', " QEL ", " XXCUSTMR "), "D:\\kwl_QEL\\data\\QEL\\XXCUSTMR.dbf");
    const std::string table = "kwl_QEL/data/QEL/xxcustmr.dbf";
    for (char d : {'C', 'D', 'E'})
        kw::rt::mapDrive(d, outside(std::string("drive") + d));
    struct Case {
        std::vector<char> holding;
        std::optional<char> found;
    };
    const Case cases[] = {
        {{}, std::nullopt}, {{'E'}, 'E'}, {{'D', 'E'}, 'D'}, {{'C', 'D', 'E'}, 'C'}, {{'C', 'E'}, 'C'},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left behind; otherwise a file on an earlier drive would
        // hide the one expected now.
        for (char d : {'C', 'D', 'E'})
            std::filesystem::remove(outside(std::string("drive") + d + "/" + table));
        // A file that is merely present is enough for the search; no real table is built.
        for (char d : c.holding)
            put(outside(std::string("drive") + d + "/" + table));
        const auto got = findInstallTable("QEL", "XXCUSTMR"); // other case than on disk
        if (!c.found)
            EXPECT_FALSE(got.has_value());
        else
            EXPECT_EQ(got, installTablePath(*c.found, "QEL", "XXCUSTMR"));
    }
}

TEST_F(InstallDrives, AnUnmappedDriveIsPassedOver)
{
    // Only E is mapped here, so the search has to get past C and D without an error before it
    // reaches the table.
    kw::rt::mapDrive('E', outside("driveE"));
    put(outside("driveE/kwl_QEL/data/QEL/xxheader.dbf"));
    EXPECT_EQ(findInstallTable("QEL", "xxheader"), installTablePath('E', "QEL", "xxheader"));
}

} // namespace
