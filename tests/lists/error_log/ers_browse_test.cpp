// The error-log viewer over the demo installation and the real tagger: rows
// are told apart by their record number, so of two rows logged within one
// second only the ticked one is deleted or sent; a send reaches a loopback
// script with an escaped body, and a send that fails deletes nothing.
#include "lists/error_log/ers_browse.h"

#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview/ole_listview.h"
#include "lists/tagger/frm_tagger.h"
#include "runtime/ui/listview/list_view_column.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/date.h"
#include "support/demo_program_fixture.h"
#include "support/loopback_http.h"

#include <QLineEdit>

namespace kw::test {
namespace {

using kw::rt::Value;

// The answers a test gives to an expected message box, numbered as the Windows message box results
// are.
constexpr int Ok = 1, Cancel = 2, Yes = 6, No = 7;

// Each test queues what it expects first, the tagger openings through the hook and the message
// boxes through ui_, and then calls ers_browse once. The queued steps run inside that call, and
// the test compares what they recorded and what is left in the error log.
class ErrorLogViewer : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        // Two errors within one second, and one of the day before.
        logged("First of the second", 12, "10:15:07", 27);
        logged("Second of the second <script>x</script> & y", 1104, "10:15:07", 27);
        logged("The day before", 125, "09:00:00", 26);
        // vrepemail is left unset here. Tests that need to send at once set it themselves, and the
        // last test depends on it being absent.
        kw::core::setPublic("vrepname", Value::character("demo representative"));
        kw::core::setPublic("vrepcpu", Value::character("DM1"));
        kw::core::setPublic("vrs_number", Value::character("Z1CR"));
    }
    void TearDown() override
    {
        // Checked while the hook is still attached, so an opening that was queued but never
        // happened fails the test. The hook is a member of this fixture and has to be detached
        // before it is destroyed.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }

    // Appends one row dated in December 2026. Program, line, work area and code line are the same
    // for every row, so rows sharing a time are told apart by message and error number.
    static void logged(const char* message, int number, const char* time, int day)
    {
        kw::rt::WorkAreas& areas = kw::rt::workAreas();
        if (!areas.used(kw::core::kErrorLogArea))
            kw::core::xxopen(kw::core::kErrorLogArea);
        kw::rt::WorkArea& ers = areas.at(kw::core::kErrorLogArea);
        ers.appendBlank();
        ers.replace("XMESSAGE", Value::character(message));
        ers.replace("XERROR", Value::numeric(number, 0));
        ers.replace("XPROGRAM", Value::character("XXOPEN"));
        ers.replace("XLINENO", Value::numeric(40, 0));
        ers.replace("XSELECT", Value::numeric(8, 0));
        ers.replace("XLINECODE", Value::character("USE xxcustmr"));
        ers.replace("XDATE", Value::date(kw::rt::julianFromYmd(2026, 12, day)));
        ers.replace("XTIME", Value::character(time));
        ers.flush();
        // Closed again after each row, because ers_browse and messagesLeft open the table
        // themselves.
        areas.close(kw::core::kErrorLogArea);
    }
    // The messages left in the error log, in record order.
    static std::vector<std::string> messagesLeft()
    {
        kw::rt::WorkAreas& areas = kw::rt::workAreas();
        kw::core::xxopen(kw::core::kErrorLogArea);
        kw::rt::WorkArea& ers = areas.at(kw::core::kErrorLogArea);
        std::vector<std::string> out;
        // Goes by record number and skips rows marked as deleted, since reccount() still counts
        // those until they are physically removed.
        for (uint32_t n = 1; n <= ers.reccount(); ++n) {
            ers.go(n);
            if (!ers.deleted())
                out.push_back(kw::core::trimmed(ers.value("XMESSAGE").text()));
        }
        areas.close(kw::core::kErrorLogArea);
        return out;
    }

    static kw::lists::ole_listview& list(kw::rt::Form& f)
    {
        auto* t = qobject_cast<kw::lists::frm_tagger*>(&f);
        EXPECT_NE(t, nullptr);
        EXPECT_NE(t->listView(), nullptr);
        return *t->listView();
    }
    // The row showing a message.
    static int rowOf(kw::rt::Form& f, const std::string& message)
    {
        kw::lists::ole_listview& lv = list(f);
        // The column is looked up by name, so the helper does not depend on the order in which the
        // viewer lays out its columns.
        const int c = lv.columnPosition("MESSAGE");
        for (int r = 1; r <= lv.rowCount(); ++r)
            if (kw::core::trimmed(lv.cellText(r, c)) == message)
                return r;
        ADD_FAILURE() << "no row " << message;
        // Rows count from 1, so 0 stands for no row; the failure has already been recorded.
        return 0;
    }
    // Opens the viewer's tagger, ticks the rows of the messages and presses
    // the button; records how many rows it showed.
    void tagger(std::vector<std::string> messages, const char* button)
    {
        // The step runs later, when ers_browse opens the tagger, so messages and button are
        // captured by value: the parameters are gone by then. Steps are used up in the order they
        // were queued, one for each opening.
        hook.expect("frm_tagger*", [this, messages, button](kw::rt::Form& f) {
            // Counted before anything is ticked or pressed, so each entry is the list as the user
            // first sees it.
            shownRows.push_back(list(f).rowCount());
            captions.push_back(f.windowTitle().toStdString());
            headers.push_back(list(f).columnNamed("PROGRAM")->header()->text().toStdString());
            for (const std::string& m : messages)
                list(f).checker(rowOf(f, m), 1, true);
            // As the tests below use them, Tbr_btn_ok1 deletes the ticked rows, Tbr_btn_ok2 sends
            // them and Tbr_btn_cancel1 leaves the viewer.
            kw::rt::clickButton(&f, std::string("Cnt_toolbar1.") + button);
        });
    }
    // Has to run before ers_browse, and again for each new loopback server, because the host is
    // taken from this file.
    void mailTo(const std::string& host)
    {
        put(native("CONTROL/kwanta.ini"), "[ErrorMail]\r\nHost=" + host + "\r\nRecipients=support@example.com\r\n");
    }

    // Whatever the hook reports as unexpected becomes a test failure.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<int> shownRows;
    std::vector<std::string> captions;
    std::vector<std::string> headers;
    const std::string first = "First of the second";
    const std::string second = "Second of the second <script>x</script> & y";
};

TEST_F(ErrorLogViewer, DeletingOneOfTwoRowsOfTheSameSecondDeletesOnlyIt)
{
    // The viewer opens its tagger twice here: with 3 rows, where the second message is ticked and
    // deleted, and again with the 2 rows left, where Cancel ends it.
    tagger({second}, "Tbr_btn_ok1");
    ui_->expectBox(Yes, "Delete checked error messages.");
    tagger({}, "Tbr_btn_cancel1");
    kw::lists::ers_browse();
    EXPECT_EQ(shownRows, (std::vector<int>{3, 2}));
    EXPECT_EQ(captions.front(), "Kwanta Error Log");
    EXPECT_EQ(headers.front(), "Routine") << "the column labels come from their messages";
    EXPECT_EQ(messagesLeft(), (std::vector<std::string>{first, "The day before"}));
    kw::core::xxopen(kw::core::kErrorLogArea);
    // A row that was merely marked as deleted would still be counted, giving 3.
    EXPECT_EQ(kw::rt::workAreas().at(kw::core::kErrorLogArea).reccount(), 2u) << "removed for good on leaving";
    EXPECT_EQ(kw::rt::workAreas().areaOf(kw::lists::kErrorLogCursor), 0);
}

TEST_F(ErrorLogViewer, NoToTheDeleteQuestionKeepsTheRowsAndShowsTheListAgain)
{
    tagger({first, second}, "Tbr_btn_ok1");
    // This is the same question as in the test above, matched by another part of its text;
    // expectBox needs only a piece of the message.
    ui_->expectBox(No, "Are you sure?");
    tagger({first}, "Tbr_btn_ok2");
    ui_->expectBox(No, "Send checked error messages to Kwanta.");
    tagger({}, "Tbr_btn_cancel1");
    kw::lists::ers_browse();
    // Three openings: after the refused delete, after the refused send, and the one that is
    // cancelled. The count stays at 3 throughout.
    EXPECT_EQ(shownRows, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(messagesLeft().size(), 3u);
}

TEST_F(ErrorLogViewer, SendingOneOfTwoRowsOfTheSameSecondPostsExactlyItEscaped)
{
    struct Case {
        const char* name;
        std::string answer;
        int status;
        const char* box;
    } cases[] = {
        {"accepted", "complete!", 200, "Error message(s) sent."},
        {"refused", "complete!", 500, "Send failed."},
        {"other answer", "mail server down", 200, "Send failed."},
    };
    kw::core::setPublic("vrepemail", Value::character("REP@EXAMPLE.COM"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so its request list starts empty and the count of 1 below
        // belongs to this case alone.
        LoopbackHttp server(c.answer, c.status);
        mailTo(server.url());
        // Only one opening is queued: unlike a delete, a send ends the viewer whether it succeeded
        // or not.
        tagger({second}, "Tbr_btn_ok2");
        ui_->expectBox(Yes, "Send checked error messages to Kwanta.");
        ui_->expectBox(Ok, c.box);
        kw::lists::ers_browse();
        // Checked inside the loop so that a box left over from one case cannot be taken for one of
        // the next.
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        ASSERT_EQ(server.requests().size(), 1u);
        const std::string request = server.requests()[0];
        EXPECT_NE(request.find("POST /SendEmail.kwh"), std::string::npos);
        // The body is multipart form data: the field name in a header, an empty line, then the
        // value.
        EXPECT_NE(request.find("name=\"Receipient\"\r\n\r\nsupport@example.com"), std::string::npos);
        EXPECT_NE(request.find("Second of the second &lt;script&gt;x&lt;/script&gt; &amp; y"), std::string::npos);
        EXPECT_EQ(request.find("<script>"), std::string::npos);
        EXPECT_EQ(request.find(first), std::string::npos) << "only the ticked row of that second is sent";
        // vrepname was set in small letters, so this also shows that the name is sent with capital
        // initials.
        EXPECT_NE(request.find("Demo Representative"), std::string::npos);
        EXPECT_EQ(messagesLeft().size(), 3u) << "a send deletes nothing";
    }
}

TEST_F(ErrorLogViewer, NoHostSetMeansTheSendFails)
{
    // The address is set so that the viewer gets past asking for it; mailTo is not called, which
    // leaves the send without a host.
    kw::core::setPublic("vrepemail", Value::character("REP@EXAMPLE.COM"));
    tagger({first}, "Tbr_btn_ok2");
    ui_->expectBox(Yes, "Send checked");
    ui_->expectBox(Ok, "Send failed.");
    kw::lists::ers_browse();
    EXPECT_EQ(messagesLeft().size(), 3u);
}

TEST_F(ErrorLogViewer, WithoutAnEmailAddressTheUserInformationIsAskedFor)
{
    // One server serves both halves of the test, so the single request counted at the end also
    // proves that the cancelled half sent nothing.
    LoopbackHttp server;
    mailTo(server.url());
    // Cancel in the e-mail box: the address is required and the viewer ends.
    tagger({first}, "Tbr_btn_ok2");
    ui_->expectBox(Yes, "Send checked");
    ui_->expectBox(Cancel, "Please enter your email address");
    ui_->expectBox(Ok, "Email address is required.");
    kw::lists::ers_browse();
    EXPECT_TRUE(server.requests().empty());

    // OK: the user-information form takes the address and the send goes.
    tagger({first}, "Tbr_btn_ok2");
    ui_->expectBox(Yes, "Send checked");
    ui_->expectBox(Ok, "Please enter your email address");
    // Queued between the boxes because the form opens after the address question is answered with
    // OK and before the result is shown.
    hook.expect("xxrepxxx", [](kw::rt::Form& f) {
        f.findChild<QLineEdit*>("txt_rin_email")->setText("rep@example.com");
        kw::rt::clickButton(&f, "cmd_src_save");
    });
    ui_->expectBox(Ok, "Error message(s) sent.");
    kw::lists::ers_browse();
    ASSERT_EQ(server.requests().size(), 1u);
    // The address was typed in small letters; it is sent, and kept in vrepemail, in capitals.
    EXPECT_NE(server.requests()[0].find("name=\"SenderEmail\"\r\n\r\nREP@EXAMPLE.COM"), std::string::npos);
    EXPECT_EQ(kw::core::globalText("vrepemail"), "REP@EXAMPLE.COM");
}

} // namespace
} // namespace kw::test
