// The box browser on the tagger screen, driven through a tagger double: the
// file cursor, moves of checked files with one gone meanwhile, and the
// orders list shown again after No.
#include "comm/boxes/whats_in_the.h"
#include "lists/listview/ole_listview.h"
#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/register_tagger.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/os/files.h"
#include "runtime/table/table_copy.h"
#include "runtime/ui/box_type.h"
#include "support/export_program_fixture.h"

#include <QPushButton>

#include <deque>
#include <fstream>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// The screens are replaced by procedures of the same names that answer from a queue and count
// their calls, so whole dialogs run through without a window.
class WhatsInTheTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // The tagger: the list view it was asked for is noted, the answer is
        // the next one queued; an orders answer tags the first order.
        kw::core::addProcedure("tagger_xxx", [this](kw::rt::ProcedureCall& c) {
            const std::string list = c.arg(0).text();
            shownLists.push_back(list);
            // The rows are counted during the call because the cursor is open just as long as the
            // list is shown; after the return there is nothing left to count.
            if (list == "FILELIST")
                fileCounts.push_back(static_cast<int>(areas().at(areas().areaOf("curFiles")).reccount()));
            // An empty answer is a cancel. Once the queue has run out the double goes on
            // cancelling, so a list shown more often than planned ends instead of looping, and
            // shownLists then shows the extra call.
            std::string answer = answers.empty() ? "" : answers.front();
            if (!answers.empty())
                answers.pop_front();
            // Tagged orders are read from the xxorders array and not from the answer alone, so the
            // double sets the mark as the real screen would.
            if (list == "TAGORDERS" && !answer.empty()) {
                kw::rt::Globals& g = kw::core::programRuntime().globals;
                g.setElement("xxorders", 1, 1, Value::character("->" + g.element("xxorders", 1, 1).text()));
            }
            return Value::character(answer);
        });
        kw::core::addProcedure("show_gets", [this](kw::rt::ProcedureCall&) {
            ++redrawn;
            return Value();
        });
        kw::core::addProcedure("brr_xxx", [this](kw::rt::ProcedureCall&) {
            ++repainted;
            return Value();
        });
    }
    // Creates no folders: the path has to lie in one that the base fixture already made.
    void file(const std::string& rel) { std::ofstream(native(rel)) << "data"; }

    std::deque<std::string> answers;
    std::vector<std::string> shownLists;
    std::vector<int> fileCounts;
    int redrawn = 0;
    int repainted = 0;
};

TEST_F(WhatsInTheTest, CheckedInboxFilesMoveToTheArchiveAndAFileGoneMeanwhileIsToldOnce)
{
    file("data/QEL/inbox/PRICES.DBF");
    file("data/QEL/inbox/STOCK.DBF");
    // An answer is the button followed by the checked keys. The missing file stands between the
    // two real ones to show that the move carries on past it. The empty answer closes the list
    // when it comes up again.
    answers = {"OK3<tag>PRICES.DBF</tag><tag>GONE.DBF</tag><tag>STOCK.DBF</tag>", ""};
    ui_->expectBox(Yes, "ARCHIVE");
    ui_->expectBox(Ok, "GONE.DBF");
    kw::comm::whats_in_the("INBOX");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(shownLists, (std::vector<std::string>{"FILELIST", "FILELIST"}));
    // Two files before the move and none after it, so the cursor is built anew from the folder for
    // each showing.
    EXPECT_EQ(fileCounts, (std::vector<int>{2, 0}));
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\inbox\\archive\\PRICES.DBF"));
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\inbox\\archive\\STOCK.DBF"));
    EXPECT_EQ(areas().areaOf("curFiles"), 0) << "the cursor is closed after each list";
    EXPECT_EQ(repainted, 1);
}

TEST_F(WhatsInTheTest, NoToTheQuestionShowsTheOrdersListAgain)
{
    header("_R12AAAAA1", false);
    kw::rt::copyTo(areas().at(kw::core::kHeaderArea).table(), native("data/QEL/outbox/R1263501.009"));
    // Traced: OK1 on the file list opens the orders; OK1 with a tag brings the question, and No
    // shows the orders again; the third answer leaves them for the file list, and the fourth
    // leaves that.
    answers = {"OK1", "OK1<tag>_R12AAAAA1</tag>", "", ""};
    ui_->expectBox(No, "out of the outbox");
    kw::comm::whats_in_the("OUTBOX");
    EXPECT_EQ(shownLists, (std::vector<std::string>{"FILELIST", "TAGORDERS", "TAGORDERS", "FILELIST"}));
    EXPECT_EQ(redrawn, 1);
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\outbox\\R1263501.009"));
}

// The real tagger takes the file list as it is passed: the caption with
// its apostrophe, the button captions, the file cursor the open command made.
TEST_F(WhatsInTheTest, TheRealTaggerShowsTheInboxFiles)
{
    file("data/QEL/inbox/PRICES.DBF");
    // Registered after the fixture's double, so in this test the real form opens and shownLists
    // plays no part.
    kw::lists::registerTagger(program().registry, program().forms);
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    program().forms.setTestHook(&hook);
    // Starts at -1, so a form that never opened, or one without a list view, cannot pass for an
    // empty or a filled list.
    int rows = -1;
    hook.expect("frm_tagger*", [&rows](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "What's in the Inbox");
        auto* move = f.findChild<QPushButton*>("Tbr_btn_ok3");
        ASSERT_NE(move, nullptr);
        EXPECT_NE(move->text().toStdString().find("&Move to Archive"), std::string::npos);
        EXPECT_FALSE(move->isEnabled()) << "nothing is checked yet";
        if (auto* t = qobject_cast<kw::lists::frm_tagger*>(&f); t && t->listView())
            rows = t->listView()->rowCount();
        // The form has to be closed from here, or the call below would not return. Cancel also
        // means that the file must still be in the inbox at the end.
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_cancel1");
    });
    kw::comm::whats_in_the("INBOX");
    EXPECT_TRUE(hook.verify());
    // The hook is local to this test, so the forms must let go of it before it goes out of scope.
    program().forms.setTestHook(nullptr);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\inbox\\PRICES.DBF"));
}

TEST_F(WhatsInTheTest, AnUnknownBoxIsAnError)
{
    EXPECT_THROW(kw::comm::whats_in_the("ATTIC"), kw::rt::RuntimeError);
    // The button in front is dropped, the keys keep their order, and a blank inside a file name
    // does not split it.
    EXPECT_EQ(kw::comm::taggedKeys("OK2<tag>A B.PDF</tag><tag>C</tag>"), (std::vector<std::string>{"A B.PDF", "C"}));
}

} // namespace
} // namespace kw::test
