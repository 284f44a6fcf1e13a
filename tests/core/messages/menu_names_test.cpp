// Names of menu programs and report layouts by language and edition.
#include "core/messages/menu_names.h"
#include "messages_fixture.h"
#include "support/error_of.h"

namespace {

using namespace kw::core;

TEST(MenuNames, NameTable)
{
    struct Case {
        const char* name;
        bool generic;
        const char* language;
        const char* vendor;
        const char* want;
    } cases[] = {
        {"tag", true, "", "QEL", "XEtagXXX"},    {"tag", true, "FR", "QEL", "FRtagXXX"},
        {"tag", false, "", "QEL", "XEtagQEL"},   {"tag", false, "FR", "QEL", "FRtagQEL"},
        {"tag", true, "XE", "QEL", "XEtagXXX"},  {"P08", true, "", "QEL", "XEP08XXX"},
        {"r09", true, "DE", "QEL", "DEr09XXX"},  {"o09", true, "", "QEL", "XEo09XXX"},
        {"edit", false, "", "QEL", "XEedit"},    {"editap", false, "FR", "QEL", "FReditap"},
        {"editap", true, "", "QEL", "XEeditap"}, {" tag ", false, "", "QEL", "XEtagQEL"},
        {"tag", false, "", "", "XEtag"},         {"tag", true, "..", "QEL", "XEtagXXX"},
        {"tag", true, "fr", "QEL", "XEtagXXX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuProgramName(c.name, c.generic, c.language, c.vendor), c.want)
            << c.name << " " << c.language << " " << c.vendor;
}

class MenuNamesRun : public kwtest::MessagesFixture {};

TEST_F(MenuNamesRun, MenusRunByNameAndReportsNamed)
{
    vendor = "QEL";
    std::vector<std::string> ran;
    languageServices().runMenuProgram = [&](const std::string& n) { ran.push_back(n); };
    get_menu("tag", true);
    setLanguage("FR");
    get_menu("tag", true);
    get_menu("edit");
    EXPECT_EQ(ran, (std::vector<std::string>{"XEtagXXX", "FRtagXXX", "FRedit"}));

    EXPECT_EQ(get_repo("r09", false), "FRr09QEL");
    EXPECT_EQ(global("gcreponame"), "FRr09QEL");
    setLanguage("");
    get_repo("ordform", true);
    EXPECT_EQ(global("gcreponame"), "XEordform");

    languageServices().runMenuProgram = nullptr;
    EXPECT_EQ(kw::test::errorOf([] { get_menu("tag", true); }), kw::rt::err::NotAvailable);
    languageServices().runMenuProgram = [](const std::string& n) {
        throw kw::rt::RuntimeError(kw::rt::err::FileNotFound, "File '" + n + "' does not exist");
    };
    EXPECT_EQ(kw::test::errorOf([] { get_menu("P08", true); }), kw::rt::err::FileNotFound);
}

} // namespace
