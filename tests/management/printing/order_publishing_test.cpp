// Printing and publishing tagged orders: the tag screen xxt09xxx in its
// three modes, ord_taghtm marking the tagged headers, and the print hook
// receiving every flag in its own slot from each of the three callers; the
// publishing program run only where it is asked for and only when the
// edition has one.
#include "core/messages/language_services.h"
#include "management/printing/order_publishing.h"
#include "printing_fixture.h"

#include <QLineEdit>

namespace kw::test {
namespace {

using kw::rt::Value;

using Slots = std::vector<std::string>;
// Checks which print clauses and flags reach the print hook, and whether the publishing program
// runs, for tagged and untagged printing alike. Tests that pass through the tag screen xxt09xxx
// register a form hook first, which clicks rows and the print button while the call is running.
// The fixture records the outcome: hookCalls holds one list of slots for each print, marksAtPrint
// the headers marked at that moment, and published the number of publishing runs. This constant is
// the first slot of a real print; a preview has "preview" there instead.
const std::string kPrint = "noconsole to print prompt";

class OrderPublishing : public PrintingTest {};

// The two flags are not exclusive: with both set, as in the last case, e-mail wins over the
// spreadsheet.
TEST_F(OrderPublishing, TheScreenNamesItsActionByMode)
{
    struct Case {
        bool email, spreadsheet;
        const char* title;
        const char* button;
    };
    const std::vector<Case> cases = {
        {false, false, "Tag Orders to Print - Sorted by Order Number", " \\<Print"},
        {true, false, "Tag Orders to E-Mail - Sorted by Order Number", " \\<E-Mail"},
        {false, true, "Tag Orders for Excel - Sorted by Order Number", " \\<Excel"},
        {true, true, "Tag Orders to E-Mail - Sorted by Order Number", " \\<E-Mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title));
        hook.expect("xxt09xxx", [&](kw::rt::Form& f) {
            activate(f);
            EXPECT_EQ(f.property("Caption").toString().toStdString(), c.title);
            EXPECT_EQ(button(f, "cmdPrint")->property("Caption").toString().toStdString(), c.button);
            // The button follows the tags: disabled on opening, enabled after the first tagged
            // row.
            EXPECT_FALSE(button(f, "cmdPrint")->isEnabled()) << "nothing tagged yet";
            click(f, 2);
            EXPECT_TRUE(button(f, "cmdPrint")->isEnabled());
            kw::rt::clickButton(&f, "cmdPrint");
        });
        kw::core::callProcedure("xxt09xxx", {Value::logical(c.email), Value::logical(c.spreadsheet)});
        EXPECT_EQ(whole("oc"), 1);
    }
}

TEST_F(OrderPublishing, TagPrintMarksTheTaggedHeadersThatAreStillOnFile)
{
    // Three tagged, one of them deleted while the screen was open.
    hook.expect("xxt09xxx", [&](kw::rt::Form& f) {
        activate(f);
        EXPECT_EQ(button(f, "cmdPrint")->property("Caption").toString(), " \\<E-Mail")
            << "ord_taghtm always shows the e-mail captions";
        // The list runs in descending order number, so row 3, which is 10002, is the one left
        // untagged.
        for (int row : {1, 2, 4})
            click(f, row); // 10005, 10003, 10001
        kw::rt::WorkArea& hdr = area(9);
        // The list was built before this deletion and still shows 10003 as tagged. Marking
        // therefore has to look at the header itself, and 10003 must be missing from the marks
        // below.
        hdr.go(1); // 10003
        hdr.setDeleted(true);
        hdr.flush();
        kw::rt::clickButton(&f, "cmdPrint");
    });
    kw::management::ord_taghtm(false);
    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0], (Slots{kPrint, "T", "F", "F", "F"}));
    // The marks are taken at the time of the print hook, which proves that marking comes before
    // printing. They read in ascending order, not in the list's.
    EXPECT_EQ(marksAtPrint, (std::vector<std::string>{"10001", "10005"}));
    EXPECT_TRUE(globals().get("printorder").logical());
    EXPECT_EQ(published, 0) << "no HTML asked";
    EXPECT_FALSE(globals().exists("gnemaillist"));

    // Close changes nothing and prints nothing.
    hook.expect("xxt09xxx", [&](kw::rt::Form& f) {
        click(f, 3);
        kw::rt::clickButton(&f, "cmdClose");
    });
    kw::management::ord_taghtm(true);
    // Still one call, the one from the first run: closing leaves the count alone and the earlier
    // marks in place.
    EXPECT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(marked(), (std::vector<std::string>{"10001", "10005"}));
    EXPECT_EQ(published, 0);
}

// Each case sets a different mix of flags, so two slots swapped by a caller would show. The HTML
// slot and the publishing count are checked apart, because orderhtml passes HTML as "T" and yet
// publishes nothing itself.
TEST_F(OrderPublishing, EveryCallerFillsEachSlotOfThePrintHook)
{
    // Slots: print clauses, tag print, size-scale summary, HTML, blank order.
    struct Case {
        const char* caller;
        std::function<void()> run;
        Slots expected;
        int publishings;
    };
    const std::vector<Case> cases = {
        {"ord_taghtm with HTML", [] { kw::management::ord_taghtm(true); }, {kPrint, "T", "F", "T", "F"}, 1},
        {"ord_taghtm in developer mode",
         [] {
             // The developer flag turns the print into a preview. It is set back at once, or the
             // cases that follow would preview as well.
             kw::core::setGlobal("zz_kwl_dev", Value::logical(true));
             kw::management::ord_taghtm(false);
             kw::core::setGlobal("zz_kwl_dev", Value::logical(false));
         },
         {"preview", "T", "F", "F", "F"},
         0},
        {"ordhtmprnt preview, tagged, summary",
         [] { kw::management::ordhtmprnt(false, true, true, false); },
         {"preview", "T", "T", "F", "F"},
         0},
        {"ordhtmprnt print with HTML",
         [] { kw::management::ordhtmprnt(true, false, false, true); },
         {kPrint, "F", "F", "T", "F"},
         1},
        {"orderhtml print, HTML, blank order",
         [] { kw::management::orderhtml(true, true, true); },
         {kPrint, "F", "F", "T", "T"},
         0},
        {"orderhtml preview, blank order",
         [] { kw::management::orderhtml(false, false, true); },
         {"preview", "F", "F", "F", "T"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        // Cleared for each case, so that index 0 and the count belong to this caller alone.
        hookCalls.clear();
        published = 0;
        // Only ord_taghtm opens the tag screen; the other callers get no form expectation, as none
        // would be met.
        if (std::string(c.caller).rfind("ord_taghtm", 0) == 0)
            hook.expect("xxt09xxx", [&](kw::rt::Form& f) {
                click(f, 1);
                kw::rt::clickButton(&f, "cmdPrint");
            });
        c.run();
        ASSERT_EQ(hookCalls.size(), 1u);
        EXPECT_EQ(hookCalls[0], c.expected);
        EXPECT_EQ(published, c.publishings);
    }
    EXPECT_FALSE(globals().exists("gnemaillist"));
}

TEST_F(OrderPublishing, PublishingRunsOnlyWhereItIsAskedAndExists)
{
    // While ord_taghtm publishes, gnemaillist tells the edition's programs.
    hook.expect("xxt09xxx", [&](kw::rt::Form& f) {
        click(f, 1);
        kw::rt::clickButton(&f, "cmdPrint");
    });
    kw::management::ord_taghtm(true);
    // The flag was seen during publishing, whereas the earlier tests find gnemaillist gone after
    // the call: it lives only as long as the publishing needs it.
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(emailListAtPublish);

    // An edition without the publishing program: a status line, no error.
    kw::core::programRuntime().registry.removeProgram("xxhtmQEL");
    kw::management::ordhtmprnt(true, false, false, true);
    // One call from ord_taghtm and one from ordhtmprnt; the absent publishing program did not hold
    // the print back.
    EXPECT_EQ(hookCalls.size(), 2u) << "printing still ran";
    EXPECT_NE(ui_->status().find("xxhtmQEL is not available"), std::string::npos) << ui_->status();

    // An edition without the print hook: nothing printed, the closing steps
    // still run.
    globals().setElement("xxlibprocs", 1, 0, text("NONE"));
    kw::management::orderhtml(true, false, false);
    // The count stays at 2 although a print was asked for, since the hook's entry now reads NONE.
    EXPECT_EQ(hookCalls.size(), 2u);
}

// A publishing program is registered under this vendor's name on purpose. With it present, a count
// of 0 shows that the vendor is left out by choice and not because the program could not be found.
TEST_F(OrderPublishing, VendorQefPublishesNothingAfterATagPrint)
{
    vendor("v_id", text("QEF"));
    kw::core::programRuntime().registry.addProgram("xxhtmQEF", [this](kw::rt::ProcedureCall&) {
        ++published;
        return Value::logical(true);
    });
    hook.expect("xxt09xxx", [&](kw::rt::Form& f) {
        click(f, 1);
        kw::rt::clickButton(&f, "cmdPrint");
    });
    kw::management::ord_taghtm(true);
    EXPECT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(published, 0);
}

} // namespace
} // namespace kw::test
