// The steps of one inbox file called by name (on the file the log value
// names), and a copy that fails while the edition's hook answers: the
// source never goes unless the copy is there.
#include "comm/import/inbox_import_fixture.h"
#include "runtime/ui/box_type.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::Ok;

class InboxStepsTest : public InboxImportTest {
protected:
    void SetUp() override
    {
        InboxImportTest::SetUp();
        vendor("VIMP_DSF", "");
    }
    bool flagDeclared(const char* name) { return program().globals.exists(name); }
};

TEST_F(InboxStepsTest, TheMoveStepsByNameWorkOnTheFileTheLogValueNames)
{
    struct Case {
        const char* label;
        const char* code;
        const char* box; // a fragment of the notice, or ""
        std::vector<std::string> archive, noClue, log;
    };
    const Case cases[] = {
        {"archived with its memo file",
         "DO IIMOVEFILE WITH 2",
         "",
         {"CATALOG.004", "CATALOG.FPT"},
         {},
         {"IA CATALOG.004", "IA CATALOG.FPT"}},
        {"into no-clue", "DO IIMOVEFILE WITH 3", "", {}, {"CATALOG.004", "CATALOG.FPT"}, {"IN CATALOG.004", "IN CATALOG.FPT"}},
        {"set aside with the notice",
         "DO IICLUELESS",
         "CATALOG.004 is of unknown origin",
         {},
         {"CATALOG.004", "CATALOG.FPT"},
         {"IN CATALOG.004", "IN CATALOG.FPT"}},
        {"a location without a rule is refused", "DO IIMOVEFILE WITH 1", "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(native("data/QEL/inbox"));
        const size_t logRows = logged().size();
        arrive("CATALOG.004", "rows", 10);
        arrive("CATALOG.FPT", "memo", 10);
        if (*c.box)
            ui_->expectBox(Ok, c.box);
        kw::core::xxopen(kw::core::kExchangeLogArea);
        run(std::string("log_fname = 'catalog.004'\r\n") + c.code + "\r\n");
        kw::rt::workAreas().close(kw::core::kExchangeLogArea);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(filesIn("inbox/archive"), c.archive);
        EXPECT_EQ(filesIn("inbox/no-clue"), c.noClue);
        const std::vector<std::string> log = logged();
        EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(logRows), log.end()), c.log);
        const bool moved = !c.archive.empty() || !c.noClue.empty();
        EXPECT_EQ(filesIn("inbox").empty(), moved);
    }
    EXPECT_NE(errorsLogged().back().find("not into a folder"), std::string::npos) << errorsLogged().back();
    EXPECT_FALSE(flagDeclared("ok_erase")) << "the notice's step discards both flags";

    // What the steps cannot work on is a clear error.
    const char* wrong[] = {
        "log_fname = 'CATALOG.004'\r\nDO IIMOVEFILE WITH 4\r\n", // no such target kind
        "log_fname = 'GONE.004'\r\nDO IIMOVEFILE WITH 2\r\n",    // not in the inbox
        "log_fname = '..\\XXLINES.DBF'\r\nDO IICLUELESS\r\n",    // not a plain name
        "log_fname = ''\r\nDO IICLUELESS\r\n",                   // no file in hand
        "DO IIMOVERASE\r\n",                                     // no copy in hand
    };
    kw::core::xxopen(kw::core::kExchangeLogArea);
    for (const char* code : wrong)
        EXPECT_THROW(run(code), kw::rt::RuntimeError) << code;
    EXPECT_TRUE(exists(inbox("CATALOG.004")));
}

TEST_F(InboxStepsTest, AFailedCopyNeverErasesItsSourceWhateverTheHookAnswers)
{
    rules({{"", "PDF", 1, -10, "", "", false, "", ""}});
    struct Case {
        const char* label;
        int answer;
        bool clears; // the hook clears ok_erase
        bool unblock; // the hook takes the obstacle away
        bool archived;
    };
    const Case cases[] = {
        {"go on, the flag left set", 2, false, false, false},
        {"go on, the flag cleared", 2, true, false, false},
        {"retried once the folder is free", 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(native("data/QEL/inbox"));
        arrive("PRICES.PDF", "pdf", 10);
        // A folder where the archived copy should go: the copy fails.
        std::filesystem::create_directories(inbox("archive/PRICES.PDF"));
        std::vector<std::string> seen;
        program().registry.addProgram("xxerrQEL", [&](kw::rt::ProcedureCall&) {
            seen.push_back(kw::core::globalText("xprogram") + (kw::core::globalValue("ok_erase").logical() ? " T" : " F"));
            if (c.clears)
                run("ok_erase = .F.\r\n");
            if (c.unblock)
                std::filesystem::remove_all(inbox("archive/PRICES.PDF"));
            return Value::numeric(c.answer, 0);
        });
        kw::comm::importall(false, false);
        EXPECT_EQ(seen, std::vector<std::string>{"IIMOVERASE T"});
        EXPECT_EQ(filesIn("docbox"), std::vector<std::string>{"PRICES.PDF"});
        EXPECT_EQ(filesIn("inbox").empty(), c.archived);
        EXPECT_EQ(filesIn("inbox/archive") == std::vector<std::string>{"PRICES.PDF"}, c.archived);
        EXPECT_FALSE(flagDeclared("ok_archive")) << "the flags live for one file";
        std::filesystem::remove_all(native("data/QEL/docbox"));
    }
}

} // namespace
} // namespace kw::test
