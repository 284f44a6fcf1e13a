#include "runtime/os/paths.h"

#include "support/program_folder_fixture.h"
#include "runtime/value/error.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

using namespace kw::rt;

namespace {

class PathsTest : public kw::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        put(native("CONTROL/xxdbases.dbf"));
        put(native("data/QEL/inbox/archive/R1263503.009"));
        std::filesystem::create_directories(native("data/QEL/outbox/archive"));
    }
};

TEST_F(PathsTest, SpellingsLandOnOneFile)
{
    struct Case {
        const char* path;
        const char* expected; // below the program folder
    } cases[] = {
        {"CONTROL\\xxdbases.dbf", "CONTROL/xxdbases.dbf"},
        {"control\\XXDBASES.DBF", "CONTROL/xxdbases.dbf"},
        {"Control/xxDbases.dbf", "CONTROL/xxdbases.dbf"},
        {"control\\\\xxdbases.dbf", "CONTROL/xxdbases.dbf"},
        {".\\control\\.\\xxdbases.dbf", "CONTROL/xxdbases.dbf"},
        {"data\\..\\control\\xxdbases.dbf", "CONTROL/xxdbases.dbf"},
        {"DATA/qel/INBOX/Archive/r1263503.009", "data/QEL/inbox/archive/R1263503.009"},
        {"data\\QEL\\Inbox\\archive\\..\\archive\\R1263503.009", "data/QEL/inbox/archive/R1263503.009"},
        {"data\\QEL\\inbox\\", "data/QEL/inbox"},
        {"Data\\Qel\\Outbox\\Archive", "data/QEL/outbox/archive"},
    };
    for (const Case& c : cases) {
        auto r = resolveExisting(c.path);
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(*r, native(c.expected)) << c.path;
        EXPECT_EQ(resolveForCreate(c.path), native(c.expected)) << c.path;
    }
}

TEST_F(PathsTest, PathsThatDoNotResolve)
{
    for (const char* p : {"control\\xxdbases.cdx", "contro\\xxdbases.dbf", "data\\QEL\\inbox\\archive\\R1263503.0091",
                          "data\\QEW\\inbox", "C:\\kwl_root.ini", "a:\\orders.009", "c:kwl_root.ini",
                          "\\\\server\\share\\x.txt", "CONTROL\\xxdbases.dbf\\more"}) {
        EXPECT_FALSE(resolveExisting(p)) << p;
    }
}

TEST_F(PathsTest, ContainmentRefusesEscapes)
{
    put(outside("secret.txt"));
    for (const char* p : {"..\\secret.txt", "data\\..\\..\\secret.txt", "data\\QEL\\..\\..\\..\\secret.txt",
                          "\\etc\\passwd", "/etc/passwd", "C:\\x.txt", "c:x.txt"}) {
        try {
            resolveExisting(p, Containment::Required);
            ADD_FAILURE() << p << " was not refused";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidPath) << p;
        }
        EXPECT_THROW(resolveForCreate(p, Containment::Required), RuntimeError) << p;
    }
    // Inside the folder ".." is fine, and without containment a path may leave.
    EXPECT_TRUE(resolveExisting("data\\..\\CONTROL\\xxdbases.dbf", Containment::Required));
    auto up = resolveExisting("..\\secret.txt");
    ASSERT_TRUE(up);
    EXPECT_EQ(*up, outside("secret.txt"));
    EXPECT_THROW(resolveExisting(std::string_view("con\0trol", 8)), RuntimeError);
}

// A link inside the program folder is judged by where it leads: out of the
// folder (or nowhere) it is refused as a ".." would be; inside, it is fine.
TEST_F(PathsTest, ContainmentJudgesWhereLinksLead)
{
    namespace fs = std::filesystem;
    put(outside("secret/passwords.txt"));
    put(native("CONTROL/real/inside.txt"));
    fs::create_directory_symlink(outside("secret"), native("data/QEL/out"));
    fs::create_symlink(outside("secret/passwords.txt"), native("CONTROL/copy.txt"));
    fs::create_symlink(outside("secret/new.txt"), native("CONTROL/dangling.txt"));
    fs::create_directory_symlink(native("CONTROL/real"), native("data/QEL/in"));
    for (const char* p :
         {"data\\QEL\\out\\passwords.txt", "DATA\\qel\\OUT\\passwords.txt", "data\\QEL\\out", "CONTROL\\copy.txt",
          "data\\QEL\\out\\new.txt", "data\\QEL\\out\\sub\\new.txt", "CONTROL\\dangling.txt"}) {
        SCOPED_TRACE(p);
        try {
            resolveForCreate(p, Containment::Required);
            ADD_FAILURE() << "not refused for creating";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidPath);
        }
        try {
            EXPECT_FALSE(resolveExisting(p, Containment::Required)); // not there at all
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidPath);
        }
    }
    EXPECT_THROW(resolveExisting("data\\QEL\\out\\passwords.txt", Containment::Required), RuntimeError);
    // Links that stay inside, and any link for the program's own paths.
    EXPECT_EQ(resolveExisting("data\\QEL\\in\\inside.txt", Containment::Required), native("data/QEL/in/inside.txt"));
    EXPECT_EQ(resolveForCreate("data\\QEL\\in\\new.txt", Containment::Required), native("data/QEL/in/new.txt"));
    EXPECT_TRUE(resolveExisting("data\\QEL\\out\\passwords.txt"));
}

TEST_F(PathsTest, DrivesMapThroughSettings)
{
    const std::string cRoot = outside("driveC");
    put(cRoot + "/kwl_root.ini");
    EXPECT_THROW(resolveForCreate("C:\\kwl_root.ini"), RuntimeError);
    mapDrive('c', cRoot);
    for (const char* p : {"C:\\kwl_root.ini", "c:\\KWL_ROOT.INI", "C:kwl_root.ini", "C:\\..\\..\\kwl_root.ini"}) {
        auto r = resolveExisting(p);
        ASSERT_TRUE(r) << p;
        EXPECT_EQ(*r, cRoot + "/kwl_root.ini") << p;
    }
    EXPECT_FALSE(resolveExisting("D:\\kwl_root.ini"));
    mapDrive('C', "");
    EXPECT_FALSE(resolveExisting("C:\\kwl_root.ini"));
}

TEST_F(PathsTest, NewNamesKeepTheCallersSpelling)
{
    EXPECT_EQ(resolveForCreate("Data\\qel\\NewFolder\\File.TXT"), native("data/QEL/NewFolder/File.TXT"));
    EXPECT_EQ(resolveForCreate("control\\XXUPDATE.CTL"), native("CONTROL/XXUPDATE.CTL"));
}

TEST_F(PathsTest, ListingFollowsOutsideChanges)
{
    EXPECT_FALSE(resolveExisting("control\\new.txt"));
    put(native("CONTROL/NEW.TXT"));
    auto r = resolveExisting("control\\new.txt");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, native("CONTROL/NEW.TXT"));

    std::filesystem::remove(native("CONTROL/NEW.TXT"));
    EXPECT_FALSE(resolveExisting("control\\new.txt"));
    put(native("CONTROL/New.Txt"));
    r = resolveExisting("CONTROL\\NEW.txt");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, native("CONTROL/New.Txt"));

    std::filesystem::rename(native("data/QEL"), native("data/Qel2"));
    EXPECT_FALSE(resolveExisting("data\\qel\\inbox"));
    EXPECT_TRUE(resolveExisting("data\\QEL2\\inbox"));
}

TEST_F(PathsTest, SettledListingStillSeesNewEntries)
{
    // A folder untouched for an hour: its listing is kept and trusted.
    const std::string folder = native("CONTROL");
    const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
    EXPECT_FALSE(resolveExisting("control\\later.dbf"));
    EXPECT_TRUE(resolveExisting("control\\XXDBASES.DBF"));
    put(native("CONTROL/LATER.DBF"));
    EXPECT_TRUE(resolveExisting("control\\later.dbf"));
    std::filesystem::remove(native("CONTROL/xxdbases.dbf"));
    EXPECT_FALSE(resolveExisting("control\\XXDBASES.DBF"));
}

TEST_F(PathsTest, ExactSpellingWinsOverOthers)
{
    put(native("twice/X.txt"), "upper");
    put(native("twice/x.txt"), "lower");
    EXPECT_EQ(*resolveExisting("twice\\x.txt"), native("twice/x.txt"));
    EXPECT_EQ(*resolveExisting("twice\\X.txt"), native("twice/X.txt"));
    // Neither spelled so: the first in name order, the same every time.
    EXPECT_EQ(*resolveExisting("twice\\x.TXT"), native("twice/X.txt"));
}

TEST_F(PathsTest, AccentedNamesMatchWithoutRegardToCase)
{
    // Windows-1252: 0xFC is u with diaeresis, 0xDC its capital.
    const std::string created = resolveForCreate("data\\M\xfcller.txt");
    EXPECT_EQ(created, native("data/M\xc3\xbcller.txt"));
    put(created);
    auto r = resolveExisting("DATA\\M\xdcLLER.TXT");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, created);
    EXPECT_EQ(platformFromNative(*r).substr(platformFromNative(*r).size() - 10), "M\xfcller.txt");
}

} // namespace
