/*
 * Follows logged errors on their way into a mail: rows and sender become an HTML body, the body
 * becomes a list of form fields, and the fields are posted to a script whose answer decides
 * whether they count as sent. The body and field tests are plain text comparisons on one sample
 * sender and one sample row. The sending tests post to a loopback server made afresh for each
 * case, and the address test writes the settings file before it reads the address back.
 */
#include "core/errors/error_mail.h"

#include "support/loopback_http.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::core::MailedError;
using kw::core::MailSender;

MailSender demoSender()
{
    MailSender s;
    s.vendor = "QEL";
    s.version = "Z1CR";
    s.computerCode = "DM1";
    // Mixed case on purpose: the mail shows it as "Demo Representative".
    s.name = "demo REPRESENTATIVE";
    s.phone = "555-0100";
    s.email = "REP@EXAMPLE.COM";
    s.vendorShortName = "QEL ";
    return s;
}

MailedError hostileRow()
{
    MailedError e;
    e.date = "12/27/26";
    e.time = "10:15:00";
    e.number = 12;
    e.routine = "XXOPEN";
    e.line = 40;
    e.workArea = 8;
    // This and the source line together carry the five characters that need escaping in HTML:
    // ampersand, both angle brackets and both quotes.
    e.message = "Variable 'X' <script>alert(1)</script> & more";
    e.source = "IF a < b & c > \"d\"";
    e.callStack = "SHOW_GETS | ";
    return e;
}

TEST(ErrorMailBody, EveryValueIsEscapedAndEachRowIsItsOwnTable)
{
    MailSender sender = demoSender();
    sender.name = "O'Brien <b>";
    MailedError second = hostileRow();
    second.number = 1104;
    const std::string body = kw::core::errorMailBody(sender, {hostileRow(), second});

    EXPECT_EQ(body.find("<script>"), std::string::npos);
    EXPECT_NE(body.find("Variable &#39;X&#39; &lt;script&gt;alert(1)&lt;/script&gt; &amp; more"), std::string::npos);
    // The ampersand has to be escaped before the others; done last, it would turn "&lt;" into
    // "&amp;lt;".
    EXPECT_NE(body.find("IF a &lt; b &amp; c &gt; &quot;d&quot;"), std::string::npos);
    EXPECT_NE(body.find("O&#39;Brien &lt;b&gt;"), std::string::npos);
    // The stored stack ends with a bar, and the body adds the program's own name as the outermost
    // caller.
    EXPECT_NE(body.find("SHOW_GETS | KWANTA.EXE | "), std::string::npos);
    EXPECT_NE(body.find(">Error #:</font></b></td><td>12</td>"), std::string::npos);
    EXPECT_NE(body.find(">Error #:</font></b></td><td>1104</td>"), std::string::npos);
    // One table per row, each followed by its paragraph; rows joined by CR LF.
    size_t tables = 0;
    // Searching from at + 1 steps past the present hit; from at itself the loop would find the
    // same table for ever.
    for (size_t at = body.find("<table border=\"1\" width=\"33%\">"); at != std::string::npos;
         at = body.find("<table", at + 1))
        ++tables;
    EXPECT_EQ(tables, 2u);
    EXPECT_NE(body.find("</table>\r\n<p>&nbsp;</p>\r\n"), std::string::npos);
    EXPECT_NE(body.find("<tr><td>&nbsp;</td><td>&nbsp;</td></tr>\r\n<tr><td width=\"77\">"), std::string::npos);
}

TEST(ErrorMailFields, TheKeysComeInTheScriptsOrderWithItsSpelling)
{
    const kw::rt::FormFields fields = kw::core::errorMailFields(demoSender(), "a@example.com;b@example.com", "BODY");
    ASSERT_EQ(fields.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Receipient", "a@example.com;b@example.com"},
        {"SenderEmail", "REP@EXAMPLE.COM"},
        {"SenderName", "Demo Representative (555-0100)"},
        {"Subject", "Kwanta Error Message - QEL"},
        {"Message", "BODY"}};
    // Compares names, values and order at once. "Receipient" is the spelling the script expects,
    // so correcting it would break the match.
    EXPECT_EQ(fields, expected);
    // Only a blank starts a new word, so the part after the hyphen stays small. Outer blanks go,
    // inner ones stay, and an empty phone leaves no parentheses.
    EXPECT_EQ(kw::core::senderName("  mary-ann  smith ", ""), "Mary-ann  Smith");
}

class ErrorMailSend : public ProgramFolderTest {};

TEST_F(ErrorMailSend, OnlyTheScriptsCompleteAnswerCountsAsSent)
{
    const kw::rt::FormFields fields = {{"Message", "<p>x</p>"}};
    // Short limits, so the case where the server never answers ends after about two seconds.
    kw::rt::HttpOptions quick;
    quick.connectTimeoutSeconds = 2;
    quick.timeoutSeconds = 2;
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool silent;
        bool sent;
    } cases[] = {
        {"accepted", "complete!", 200, false, true},
        {"refused by the script", "failed: no recipient", 200, false, false},
        {"server error", "complete!", 500, false, false},
        {"never answers", "", 200, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttp server(c.body, c.status, c.silent);
        // Success needs both the right status and the right text: "complete!" with status 500 is
        // not sent, nor is status 200 with another text.
        EXPECT_EQ(kw::core::postErrorMail(server.url("/SendEmail.kwh"), fields, quick), c.sent);
        // Exactly one request, so a failed post is not repeated on its own.
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_NE(server.requests()[0].find("POST /SendEmail.kwh"), std::string::npos);
    }
    // Nothing listening, and no address at all.
    std::string closedUrl;
    {
        // The server is gone at the end of this block, which leaves an address where nobody
        // listens.
        LoopbackHttp gone;
        closedUrl = gone.url("/SendEmail.kwh");
    }
    EXPECT_FALSE(kw::core::postErrorMail(closedUrl, fields, quick));
    EXPECT_FALSE(kw::core::postErrorMail("", fields, quick));
    EXPECT_FALSE(kw::core::postErrorMail("file:///etc/passwd", fields, quick));
}

TEST_F(ErrorMailSend, TheAddressComesFromTheSettingsAndNeedsAHost)
{
    EXPECT_EQ(kw::core::errorMailAddress(), "");
    put(native("CONTROL/kwanta.ini"), "[ErrorMail]\r\nHost=https://mail.example.com/\r\nRecipients=a@example.com\r\n");
    // The slash that ends Host is not doubled, and SendEmail.kwh stands in when no Script is set.
    EXPECT_EQ(kw::core::errorMailAddress(), "https://mail.example.com/SendEmail.kwh");
    EXPECT_EQ(kw::core::errorMailRecipients(), "a@example.com");
    put(native("CONTROL/kwanta.ini"), "[ErrorMail]\r\nHost=http://10.0.0.1:8080\r\nScript=cgi/mail.kwh\r\n");
    EXPECT_EQ(kw::core::errorMailAddress(), "http://10.0.0.1:8080/cgi/mail.kwh");
}

} // namespace
} // namespace kw::test
