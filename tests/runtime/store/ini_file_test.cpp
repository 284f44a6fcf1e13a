#include "runtime/store/ini_file.h"

#include "runtime/os/files.h"
#include "support/program_folder_fixture.h"
#include "runtime/value/error.h"

using namespace kw::rt;

namespace {

const char* const kSample = "; dial-up settings\r\n"
                            "[Host]\r\n"
                            "Address = ftp.example.com \r\n"
                            "passive=1\r\n"
                            "Query=a=b&c=d\r\n"
                            "Quoted=\"  padded  \"\r\n"
                            "Empty=\r\n"
                            "address=second one is ignored\r\n"
                            "\r\n"
                            "[host]\r\n"
                            "Passive=from the duplicate section\r\n"
                            "  [ Archive ]  \r\n"
                            "Days=30\r\n"
                            ";Days=99\r\n"
                            "Gr\xfc\xdf=\xe9t\xe9\r\n";

TEST(IniRead, PrivateProfileRules)
{
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Host", "Address", "ftp.example.com"},
        {"HOST", "ADDRESS", "ftp.example.com"}, // no regard to case, first key wins
        {"host", "passive", "1"},               // first section wins
        {"Host", "Query", "a=b&c=d"},           // value holds "="
        {"Host", "Quoted", "  padded  "},       // quotes removed, inner blanks kept
        {"Host", "Empty", ""},
        {"Host", "Missing", "<default>"},
        {"Nowhere", "Address", "<default>"},
        {"Archive", "days", "30"},              // blanks around the section name
        {"archive", "GR\xdc\xdf", "\xe9t\xe9"}, // Windows-1252 letters fold too
        {"Archive", ";Days", "<default>"},      // a comment is no key
    };
    for (const Case& c : cases)
        EXPECT_EQ(iniValueOf(kSample, c.section, c.key, "<default>"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(iniKeys(kSample, "HOST"), (std::vector<std::string>{"Address", "passive", "Query", "Quoted", "Empty"}));
}

TEST(IniWrite, ChangesOneLineInPlace)
{
    // A key that exists: only its value changes, every other byte stays.
    std::string expected = kSample;
    expected.replace(expected.find("passive=1"), 9, "passive=0");
    EXPECT_EQ(iniWithValue(kSample, "HOST", "PASSIVE", "0"), expected);

    // A new key goes after the section's last entry, before its blank line.
    expected = kSample;
    expected.insert(expected.find("\r\n\r\n[host]") + 2, "Port=21\r\n");
    EXPECT_EQ(iniWithValue(kSample, "host", "Port", "21"), expected);

    // A new section goes at the end.
    EXPECT_EQ(iniWithValue(kSample, "Dial", "Phone", "5551234"), std::string(kSample) + "[Dial]\r\nPhone=5551234\r\n");
    // A file without a final line end and with LF lines keeps them.
    EXPECT_EQ(iniWithValue("[A]\nx=1", "a", "y", "2"), "[A]\nx=1\r\ny=2\r\n");
    EXPECT_EQ(iniWithValue("", "A", "x", "1"), "[A]\r\nx=1\r\n");
    // A written value reads back the same.
    const std::string written = iniWithValue(kSample, "Host", "Query", "k=v=w");
    EXPECT_EQ(iniValueOf(written, "host", "query"), "k=v=w");
}

class IniFileTest : public kw::test::ProgramFolderTest {};

TEST_F(IniFileTest, MissingFileGivesDefaultAndWriteCreatesIt)
{
    makeFolder("data\\QEL");
    EXPECT_EQ(readIniValue("data\\QEL\\yyftpdir.ini", "Host", "Address", "none"), "none");
    writeIniValue("DATA\\qel\\YYFTPDIR.INI", "Host", "Address", "10.0.0.1");
    EXPECT_EQ(slurp(native("data/QEL/YYFTPDIR.INI")), "[Host]\r\nAddress=10.0.0.1\r\n");
    writeIniValue("data\\QEL\\yyftpdir.ini", "host", "address", "10.0.0.2");
    EXPECT_EQ(slurp(native("data/QEL/YYFTPDIR.INI")), "[Host]\r\nAddress=10.0.0.2\r\n");
    EXPECT_EQ(readIniValue("data\\QEL\\yyftpdir.ini", "HOST", "ADDRESS"), "10.0.0.2");
}

TEST_F(IniFileTest, ValuesThatWouldBreakTheFileAreRefused)
{
    makeFolder("data");
    for (auto [section, key, value] :
         {std::tuple{"Host", "Address", "two\r\nlines"}, std::tuple{"Host", "a=b", "1"}, std::tuple{"Ho]st", "a", "1"},
          std::tuple{"", "a", "1"}, std::tuple{"Host", " ", "1"}}) {
        EXPECT_THROW(writeIniValue("data\\x.ini", section, key, value), RuntimeError) << key;
    }
    EXPECT_FALSE(fileExists("data\\x.ini"));
}

} // namespace
