#include "runtime/os/files.h"

#include "support/program_folder_fixture.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <ctime>
#include <set>

using namespace kw::rt;

namespace {

class FilesTest : public kw::test::ProgramFolderTest {};

// 5 March 2026 10:20:30 UTC.
constexpr int64_t kExportDay = 1772706030000;

TEST_F(FilesTest, CopyKeepsTheModificationTime)
{
    put(native("data/QEL/outbox/R1263503.009"), "header rows");
    std::filesystem::create_directories(native("data/QEL/outbox/archive"));
    setFileTimeUtcMs("DATA\\qel\\OUTBOX\\r1263503.009", kExportDay);
    put(native("data/QEL/outbox/archive/R1263503.009"), "an older copy, longer");

    copyFile("data\\QEL\\outbox\\R1263503.009", "data\\qel\\Outbox\\ARCHIVE\\R1263503.009");
    EXPECT_EQ(slurp(native("data/QEL/outbox/archive/R1263503.009")), "header rows");
    EXPECT_EQ(fileTimeUtcMs("data\\QEL\\outbox\\archive\\R1263503.009"), kExportDay);

    moveFile("data\\QEL\\outbox\\R1263503.009", "data\\QEL\\outbox\\archive\\R1263503.X09");
    EXPECT_FALSE(fileExists("data\\QEL\\outbox\\R1263503.009"));
    EXPECT_EQ(fileTimeUtcMs("data\\QEL\\outbox\\archive\\r1263503.x09"), kExportDay);

    // Copying a file onto itself (another spelling) leaves it whole.
    copyFile("data\\QEL\\outbox\\archive\\R1263503.X09", "DATA\\QEL\\OUTBOX\\ARCHIVE\\r1263503.x09");
    EXPECT_EQ(slurp(native("data/QEL/outbox/archive/R1263503.X09")), "header rows");

    try {
        copyFile("data\\QEL\\outbox\\missing.009", "data\\x.009");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

TEST_F(FilesTest, EraseOneOrByWildcard)
{
    for (const char* n : {"A.009", "b.009", "C.011", "D.0090", "sub.009/keep.txt"})
        put(native(std::string("box/") + n));
    EXPECT_TRUE(eraseFile("BOX\\a.009"));
    EXPECT_FALSE(eraseFile("box\\a.009"));
    EXPECT_FALSE(eraseFile("nowhere\\a.009"));
    EXPECT_THROW(eraseFile("box\\sub.009"), RuntimeError);
    EXPECT_EQ(eraseMatching("box\\*.009"), 1); // b.009; the folder stays
    EXPECT_TRUE(fileExists("box\\C.011"));
    EXPECT_TRUE(fileExists("box\\D.0090"));
    EXPECT_TRUE(folderExists("box\\sub.009"));
    EXPECT_EQ(eraseMatching("box\\?.0*"), 2);
    EXPECT_EQ(eraseMatching("nowhere\\*.*"), 0);
}

TEST_F(FilesTest, MakeFolderKeepsSpellingAndExistingLevels)
{
    std::filesystem::create_directories(native("data/QEL"));
    makeFolder("DATA\\qel\\Inbox\\No-Clue");
    EXPECT_TRUE(std::filesystem::is_directory(native("data/QEL/Inbox/No-Clue")));
    EXPECT_TRUE(folderExists("data\\QEL\\inbox\\no-clue"));
    EXPECT_FALSE(fileExists("data\\QEL\\inbox\\no-clue"));
    makeFolder("data\\qel\\inbox\\no-clue"); // already there: fine
    put(native("plain.txt"));
    EXPECT_THROW(makeFolder("plain.txt\\sub"), RuntimeError);
    EXPECT_TRUE(removeFolder("data\\qel\\inbox\\NO-CLUE"));
    EXPECT_FALSE(folderExists("data\\QEL\\Inbox\\No-Clue"));
}

TEST_F(FilesTest, ListingLikeAdir)
{
    put(native("out/r1263503.009"), "12345");
    put(native("out/B.DBF"), "");
    put(native("out/.hidden"), "h");
    std::filesystem::create_directories(native("out/archive"));
    setFileTimeUtcMs("out\\r1263503.009", kExportDay);
    ::chmod(native("out/B.DBF").c_str(), 0444);

    auto files = listFolder("OUT\\*.*");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "B.DBF");
    EXPECT_EQ(files[0].attributes, "RA...");
    EXPECT_EQ(files[1].name, "R1263503.009");
    EXPECT_EQ(files[1].actualName, "r1263503.009");
    EXPECT_EQ(files[1].size, 5);
    EXPECT_EQ(files[1].attributes, ".A...");
    time_t t = kExportDay / 1000;
    tm local{};
    localtime_r(&t, &local);
    EXPECT_EQ(files[1].date, julianFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
    char hms[16];
    std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    EXPECT_EQ(files[1].time, hms);

    auto all = listFolder("out\\*", "DH");
    std::vector<std::string> names;
    for (auto& e : all)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".HIDDEN", "ARCHIVE", "B.DBF", "R1263503.009"}));
    EXPECT_EQ(all[3].attributes, ".A..D");
    EXPECT_EQ(all[2].attributes, ".A.H.");

    auto noExtension = listFolder("out\\*.", "D");
    ASSERT_EQ(noExtension.size(), 3u);
    EXPECT_EQ(noExtension[2].name, "ARCHIVE");
    EXPECT_TRUE(listFolder("missing\\*.*").empty());
    ::chmod(native("out/B.DBF").c_str(), 0644);
}

TEST(Wildcards, MatchLikeThePlatform)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"R1263503.009", "*.009", true},
        {"R1263503.009", "*.00", false},
        {"abc", "*.", true},
        {"abc.dbf", "*.", false},
        {"abc", "abc.*", true},
        {"ABC.DBF", "a?c.dbf", true},
        {"abc.dbf", "*.*", true},
        {"abcd", "a?c", false},
        {"x.tar.gz", "*.gz", true},
        {"yyexport.mem", "YY*", true},
        {"ww01.fxp", "ww*.*", true},
        {"xw01.fxp", "ww*.*", false},
        {"R1263503.009", "R126350?.00?", true},
        {"", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcardMatch(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(FilesTest, TextFilesUseCrLf)
{
    EXPECT_THROW(writeTextLines("data\\yycomset.ini", {"x"}), RuntimeError); // no folder
    makeFolder("data");
    writeTextLines("data\\yycomset.ini", {"5551234", "", "T"});
    EXPECT_EQ(slurp(native("data/yycomset.ini")), "5551234\r\n\r\nT\r\n");
    put(native("data/mixed.txt"), "one\r\ntwo\nthree");
    EXPECT_EQ(readTextLines("DATA\\MIXED.TXT"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(readFirstLine("data\\Mixed.txt"), "one");
    put(native("data/yylangua.ini"), "");
    EXPECT_EQ(readFirstLine("data\\yylangua.ini"), "");
    EXPECT_EQ(readFirstLine("data\\nothere.ini"), std::nullopt);
    EXPECT_EQ(readFirstLine("C:\\kwl_root.ini"), std::nullopt);
}

TEST_F(FilesTest, WholeFilesKeepEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    makeFolder("control");
    writeWholeFile("Control\\Bytes.bin", bytes);
    EXPECT_EQ(readWholeFile("CONTROL\\BYTES.BIN"), bytes);
    appendToFile("control\\bytes.bin", "tail");
    EXPECT_EQ(readWholeFile("control\\bytes.bin"), bytes + "tail");
    EXPECT_EQ(fileSize("control\\bytes.bin"), 260);
    try {
        readWholeFile("control\\none.bin");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

TEST(UniqueNames, AreDistinctAndShaped)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string n = uniqueName();
        ASSERT_EQ(n.size(), 10u);
        EXPECT_EQ(n[0], '_');
        EXPECT_EQ(n.find_first_not_of("_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
        EXPECT_TRUE(seen.insert(n).second) << n;
    }
}

} // namespace
