// The pages of the current-customer and current-order panes made from
// their templates.
#include "mainwindow/main_window/window_settings.h"
#include "mainwindow/panes/current_panes.h"
#include "mainwindow/panes/html_template.h"
#include "runtime/os/files.h"
#include "runtime/ui/html/html_pane.h"
#include "support/mainwindow_fixture.h"

namespace kw::test {
namespace {

using kw::rt::answer::Ok;
using namespace kw::mainwindow;

// Runs expandTemplate over a table of templates. The value callback counts its calls, so a row
// checks both the text produced and how often expressions were asked for.
TEST(HtmlTemplate, PlaceholdersAreEvaluatedOnceAndReplacedEverywhere)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
        // Counts distinct expressions, not occurrences: <%a%>-<%a%>-<%b%> has three placeholders
        // but needs 2 evaluations, because the value of a is reused.
        int evaluations;
    };
    // Values are escaped as they go in and are not scanned again: the value <%a%> of tricky ends
    // up as &lt;%a%&gt; and is not taken for a placeholder. An empty <%%> or an unclosed <% ends
    // the expansion, and the rest of the text is copied as it stands.
    const std::vector<Case> cases = {
        {"no placeholders", "<p>plain</p>", "<p>plain</p>", 0},
        {"repeated", "<%a%>-<%a%>-<%b%>", "A-A-B", 2},
        {"an empty one stops the rest", "<%a%> <%%> <%b%>", "A <%%> <%b%>", 1},
        {"a <% without %>", "<%a%> <%b", "A <%b", 1},
        {"a value with markup", "<%amp%>", "Tom &amp; &lt;Jerry&gt;", 1},
        {"a value holding <%", "<%tricky%>|<%a%>", "&lt;%a%&gt;|A", 2},
        {"a failing one", "<%bad%> <%a%>", "[bad failed] A", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int evaluations = 0;
        const auto value = [&](const std::string& e) -> std::string {
            ++evaluations;
            if (e == "a")
                return "A";
            if (e == "b")
                return "B";
            if (e == "amp")
                return "Tom & <Jerry>";
            if (e == "tricky")
                return "<%a%>";
            // Reached by the expression bad. The message "failed" goes to the failure callback,
            // which gives [bad failed], and the <%a%> after it is still replaced.
            throw kw::rt::RuntimeError(kw::rt::err::InvalidArgument, "failed");
        };
        const auto failure = [](const std::string& e, const std::string& m) { return "[" + e + " " + m + "]"; };
        EXPECT_EQ(expandTemplate(c.in, value, failure), c.out);
        EXPECT_EQ(evaluations, c.evaluations);
    }
}

class CurrentPanesTest : public MainWindowTest {
protected:
    // The vendor code put in gcvenid is also the folder name in the data\QEL paths the tests write
    // to and read from.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        useWindowSettingsFile(outside("window.ini"));
        set("gcvenid", text("QEL"));
    }
};

TEST_F(CurrentPanesTest, PageIsWrittenFromTheTemplateOverTheCurrentValues)
{
    kw::rt::writeWholeFile("data\\QEL\\currentcustomer.htm", "<b><%ALLTRIM(m.nxname)%></b> <%m.nxname%>");
    set("nxname", text("Smith & Sons "));
    kw::rt::HtmlPane web;
    refreshPane(web, customerPane(), nullptr);
    // The page goes to a second file with the yy prefix. ALLTRIM drops the trailing blank of the
    // name, while the plain m.nxname keeps it.
    EXPECT_EQ(kw::rt::readWholeFile("data\\QEL\\yycurrentcustomer.htm"), "<b>Smith &amp; Sons</b> Smith &amp; Sons ");
    EXPECT_TRUE(web.showsPage());

    // A placeholder whose value is not text shows a marker, told once.
    kw::rt::writeWholeFile("data\\QEL\\currentcustomer.htm", "<%m.nrecno%>|<%ALLTRIM(m.nxname)%>");
    set("nrecno", number(3));
    ui_->expectBox(Ok, "is not text");
    refreshPane(web, customerPane(), nullptr);
    refreshPane(web, customerPane(), nullptr);
    const std::string page = kw::rt::readWholeFile("data\\QEL\\yycurrentcustomer.htm");
    EXPECT_NE(page.find("color:#c00000"), std::string::npos) << page;
    // The placeholder after the failing one is still filled in, so one bad value does not cost the
    // whole page.
    EXPECT_NE(page.find("|Smith &amp; Sons"), std::string::npos) << page;
}

TEST_F(CurrentPanesTest, WithoutATemplateTheFallbackPageOrANoticeIsShown)
{
    kw::rt::eraseFile("data\\QEL\\currentOrder.htm");
    // A page left from an earlier run. It must be neither shown nor overwritten when the template
    // is gone.
    kw::rt::writeWholeFile("data\\QEL\\yycurrentOrder.htm", "old page");
    kw::rt::HtmlPane web;
    refreshPane(web, orderPane(), nullptr);
    EXPECT_NE(web.toPlainText().indexOf("no fallback page is set"), -1);
    EXPECT_EQ(kw::rt::readWholeFile("data\\QEL\\yycurrentOrder.htm"), "old page");
    kw::rt::writeWholeFile("fallback.htm", "<p>Fallback</p>");
    windowSettings().setString(windowKey("Panes"), "OrderPage", "fallback.htm");
    refreshPane(web, orderPane(), nullptr);
    // The fallback is shown from its own file, with no yy copy made from it.
    EXPECT_EQ(web.location(), "fallback.htm");
    EXPECT_NE(web.toPlainText().indexOf("Fallback"), -1);
}

TEST_F(CurrentPanesTest, TheEditionsHookMakesThePageInstead)
{
    bool ran = false;
    // Answers the lookup for MakeCurCst with the procedure and the library holding it, and any
    // other name with an empty text. The procedure added to xx_QEL below is the one this answer
    // points to.
    kw::core::addProcedure("ven_lib", [](kw::rt::ProcedureCall& c) {
        return Value::character(c.arg(0).text() == "MakeCurCst" ? "MakeCurCst in xx_QEL" : "");
    });
    program().registry.addToLibrary("xx_QEL", "MakeCurCst", [&](kw::rt::ProcedureCall&) {
        ran = true;
        return Value::logical(true);
    });
    // Erased first, so that its absence after the refresh shows that the hook ran in place of the
    // template and not in addition to it.
    kw::rt::eraseFile("data\\QEL\\yycurrentcustomer.htm");
    kw::rt::HtmlPane web;
    refreshPane(web, customerPane(), nullptr);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(kw::rt::fileExists("data\\QEL\\yycurrentcustomer.htm"));
}

} // namespace
} // namespace kw::test
