// The language file and the choice of language.
#include "messages_fixture.h"
#include "runtime/os/files.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "support/demo_install.h"
#include "support/error_of.h"

#include <QDir>
#include <QFile>

namespace {

using namespace kw::core;
using kw::rt::Value;
using kwtest::row;

// Tests the language file `yylangua.ini` in the data folder, which `lang_ini` reads and
// `lang_pick` writes.
class MessagesLanguage : public kwtest::MessagesFixture {
protected:
    void SetUp() override
    {
        MessagesFixture::SetUp();
        QDir().mkpath(dir.filePath("data/QEL"));
        // `lang_ini` and `lang_pick` are mostly called without a folder here and then take it from
        // `avc_path`.
        globals.setPublic("avc_path", Value::character("data\\QEL"));
    }
    void writeLanguageFile(const QByteArray& bytes)
    {
        QFile f(dir.filePath("data/QEL/yylangua.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray languageFile() const
    {
        QFile f(dir.filePath("data/QEL/yylangua.ini"));
        // The marker keeps a missing file apart from an empty one, which would read as an empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

// The first line counts, trimmed and in capitals, and it must be exactly two letters: ' fr '
// becomes FR, while FRENCH, F1 and a path give no language. A blank first line is not skipped in
// favour of the second.
TEST_F(MessagesLanguage, LanguageFileFirstLine)
{
    struct Case {
        const char* file; // nullptr: no file
        const char* want;
    } cases[] = {
        {nullptr, ""},      {"FR\r\n", "FR"}, {" fr \r\nDE\r\n", "FR"}, {"de", "DE"},       {"", ""},
        {"FRENCH\r\n", ""}, {"F1\r\n", ""},   {"..\\x\r\n", ""},        {"\r\nFR\r\n", ""}, {"XE\r\n", "XE"},
    };
    for (const Case& c : cases) {
        QFile::remove(dir.filePath("data/QEL/yylangua.ini"));
        // Tests the pointer, not the content: an empty string writes an empty file, nullptr leaves
        // no file at all.
        if (c.file)
            writeLanguageFile(c.file);
        // With a table in place `lang_ini` need not open the one on disk, which this folder does
        // not have.
        useRows({});
        lang_ini();
        EXPECT_EQ(global("gclanguagecode"), c.want) << (c.file ? c.file : "(no file)");
        EXPECT_EQ(global("gcmsgtext"), "");
        EXPECT_EQ(globals.get("gnmsgboxtype").number(), 0);
    }
}

TEST_F(MessagesLanguage, LangIniOpensTheMessageTable)
{
    // Without a table `lang_ini` has to open the installed one, and the temporary folder holds
    // none, hence the error.
    setMessageTable(nullptr);
    EXPECT_EQ(kw::test::errorOf([] { lang_ini("data\\QEL"); }), kw::rt::err::FileNotFound);
}

// With one language on offer there is nothing to pick: the code is taken in capitals, and no
// picker is needed. Called plainly this happens silently; with true the user is told and the main
// window refreshed.
TEST_F(MessagesLanguage, OneLanguageIsTakenWithoutWritingTheFile)
{
    useRows({row("_SAR0V36HM", "", "", "", "Language", "Only one language.", "64")});
    languageServices().languageList = [] { return std::vector<std::string>{"fr"}; };
    bool refreshed = false;
    languageServices().refreshMainWindow = [&] { refreshed = true; };
    lang_pick();
    EXPECT_EQ(global("gclanguagecode"), "FR");
    EXPECT_EQ(languageFile(), "<none>");
    EXPECT_FALSE(refreshed);
    EXPECT_TRUE(ui->shown().empty());

    ui->expectBox(kw::rt::answer::Ok, "Only one language.");
    lang_pick(true);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(ui->pendingExpectations(), 0u);
}

// Follows `lang_pick` through its steps: `gcv_id` is set while the list is built, the field rights
// table is opened, the picker runs, and the chosen code goes into the global value and the file.
TEST_F(MessagesLanguage, SeveralLanguagesArePicked)
{
    ASSERT_EQ(kw::test::installDemo(dir.path()), "");
    kw::rt::workAreas().closeAll();
    vendor = "QEL";
    std::vector<std::string> builtFor;
    languageServices().languageList = [&] {
        // Captures the value during the build, since it is released before `lang_pick` returns.
        builtFor.push_back(global("gcv_id"));
        // An empty code, and FR twice in different case, make the row numbers matter: answer 2 is
        // DE, counted from 0.
        return std::vector<std::string>{"", "FR", "DE", "fr"};
    };
    int preselected = -1;
    bool fieldRightsOpen = false;
    // Captured by reference, so assigning `answer` later changes what the picker returns without
    // installing it again.
    std::optional<int> answer = 2;
    languageServices().pickLanguage = [&](const std::vector<std::string>& codes, int start) {
        EXPECT_EQ(codes.size(), 4u);
        preselected = start;
        fieldRightsOpen = kw::rt::workAreas().used(kFieldRightsArea);
        return answer;
    };
    setLanguage("");
    lang_pick();
    EXPECT_EQ(builtFor, std::vector<std::string>{"QEL"}) << "the list is built for the active edition";
    EXPECT_FALSE(globals.exists("gcv_id")) << "released after the build";
    EXPECT_TRUE(fieldRightsOpen);
    EXPECT_EQ(preselected, 0) << "no language in force: the first row";
    EXPECT_EQ(global("gclanguagecode"), "DE");
    EXPECT_EQ(languageFile(), "DE\r\n");

    answer = std::nullopt; // Cancel
    lang_pick();
    EXPECT_EQ(preselected, 2) << "the language in force is preselected";
    EXPECT_EQ(global("gclanguagecode"), "DE");
    EXPECT_EQ(languageFile(), "DE\r\n");

    setLanguage("FR");
    lang_pick();
    // Both 'FR' at 1 and 'fr' at 3 name the language in force; the earlier row wins.
    EXPECT_EQ(preselected, 1) << "the first row of the language in force";

    // A folder that cannot take the file: the choice holds, nothing is said.
    globals.assign("avc_path", Value::character("data\\QEL\\missing\\deeper"));
    // A plain file named `missing` keeps the folder `missing/deeper` from existing or being
    // created, so the write must fail.
    QFile(dir.filePath("data/QEL/missing")).open(QIODevice::WriteOnly); // a file in the way
    answer = 1;
    lang_pick();
    EXPECT_EQ(global("gclanguagecode"), "FR");
    EXPECT_TRUE(ui->shown().empty());

    // A list that fails while it is built leaves no gcv_id behind.
    languageServices().languageList = []() -> std::vector<std::string> {
        throw kw::rt::RuntimeError(kw::rt::err::VariableNotFound, "Variable 'X' is not found");
    };
    // The error reaches the caller, yet `gcv_id` must still be released on the way out.
    EXPECT_EQ(kw::test::errorOf([] { lang_pick(); }), kw::rt::err::VariableNotFound);
    EXPECT_FALSE(globals.exists("gcv_id"));
    kw::rt::workAreas().closeAll();
}

// An empty list and no list service are different cases: the first quietly keeps the language in
// force, the second raises NotAvailable.
TEST_F(MessagesLanguage, NoLanguageListChangesNothing)
{
    languageServices().languageList = [] { return std::vector<std::string>{}; };
    setLanguage("FR");
    lang_pick();
    EXPECT_EQ(global("gclanguagecode"), "FR");
    languageServices().languageList = nullptr;
    EXPECT_EQ(kw::test::errorOf([] { lang_pick(); }), kw::rt::err::NotAvailable);
}

} // namespace
