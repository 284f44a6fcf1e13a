// Names of menu programs and report layouts by language and edition.
#include "core/messages/menu_names.h"
#include "messages_fixture.h"
#include "support/error_of.h"

#include "runtime/table/work_areas.h"

#include <functional>

namespace {

using namespace kw::core;

// A name is built as language, trimmed name, suffix. The suffix is XXX for a generic program and
// the vendor otherwise, so `tag` for FR and QEL gives FRtagXXX or FRtagQEL. `edit` and `editap`
// get no suffix whichever flag is passed, and an empty vendor adds nothing. A language that is
// empty, or not in capital letters such as '..' or 'fr', falls back to XE.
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

// The hook records names instead of running programs, so this covers the path from `get_menu`
// through the active language and vendor to the name handed over. `get_repo` runs nothing; it
// returns the name and leaves it in `gcreponame`.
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
    // `ordform` carries no XXX even when asked for as generic, unlike `tag` above.
    get_repo("ordform", true);
    EXPECT_EQ(global("gcreponame"), "XEordform");

    // No hook at all is a different error from a hook that cannot find its program: the first
    // gives NotAvailable, the second passes the hook's FileNotFound through to the caller.
    languageServices().runMenuProgram = nullptr;
    EXPECT_EQ(kw::test::errorOf([] { get_menu("tag", true); }), kw::rt::err::NotAvailable);
    languageServices().runMenuProgram = [](const std::string& n) {
        throw kw::rt::RuntimeError(kw::rt::err::FileNotFound, "File '" + n + "' does not exist");
    };
    EXPECT_EQ(kw::test::errorOf([] { get_menu("P08", true); }), kw::rt::err::FileNotFound);
}

// Menu programs share the process-wide work areas with their caller, so `get_menu` has to put back
// the selected area and the row of each table already open, whether the program returns or throws.
TEST_F(MenuNamesRun, TheCallersAreasAndRowsComeBack)
{
    kw::rt::WorkAreas& areas = kw::rt::workAreas();
    // The work areas outlive a single test, so tables left by an earlier one are closed before the
    // numbers are reused.
    areas.closeAll();
    for (int n : {8, 9, 11}) {
        auto t = kw::rt::TableFile::createInMemory({{"K", 'N', 3, 0}});
        for (int r = 0; r < 5; ++r)
            t->appendBlank();
        areas.attach(n, std::move(t), "t" + std::to_string(n));
    }
    // Three kinds of position are set up: a middle row in the selected area, another row in an
    // area not selected, and end of file, which is not a row number that a plain `go` to an
    // existing record would restore.
    areas.at(8).go(2);
    areas.at(9).go(4);
    areas.at(11).goEof();
    areas.select(8);
    // A menu program that walks tables: selects another area, moves rows in
    // the caller's area and two others, opens and closes one of its own.
    languageServices().runMenuProgram = [&](const std::string&) {
        areas.at(8).go(5);
        areas.at(9).goTop();
        areas.at(11).go(3);
        areas.attach(30, kw::rt::TableFile::createInMemory({{"K", 'N', 3, 0}}), "scratch");
        areas.select(9);
    };
    struct Case {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"a menu program that ran", [] { get_menu("tag", true); }},
        {"a menu program that failed",
         [&] {
             // Replaces the hook for the rest of the test. This one moves a row and changes the
             // selection before it throws, so the restore must also happen while the error travels
             // up.
             languageServices().runMenuProgram = [&](const std::string&) {
                 areas.at(9).go(1);
                 areas.select(11);
                 throw kw::rt::RuntimeError(kw::rt::err::FileNotFound, "File 'XEtagXXX' does not exist");
             };
             EXPECT_EQ(kw::test::errorOf([] { get_menu("tag", true); }), kw::rt::err::FileNotFound);
         }},
        {"a report name", [] { get_repo("r09", true); }},
    };
    // The cases share one set of tables and run in order, each starting from the positions the
    // previous one had to restore.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(areas.selected(), 8) << c.what;
        EXPECT_EQ(areas.at(8).recno(), 2u) << c.what;
        EXPECT_EQ(areas.at(9).recno(), 4u) << c.what;
        EXPECT_TRUE(areas.at(11).eof()) << c.what;
    }
    // Restoring covers the caller's tables and does not undo what the program opened: area 30 was
    // attached by the first case.
    EXPECT_TRUE(areas.used(30)) << "what the program opened stays open";
    areas.closeAll();
}

} // namespace
