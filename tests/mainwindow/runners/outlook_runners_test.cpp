// The runners of the main window's stored texts, the property routines and
// the guard that keeps a bad stored text from ending the program.
#include "mainwindow/runners/outlook_runners.h"
#include "support/mainwindow_fixture.h"
#include "runtime/os/paths.h"
#include "runtime/ui/object_bridge.h"

#include <QDir>

namespace kw::test {
namespace {

using kw::rt::answer::Ok;
using namespace kw::mainwindow;

class RunnersTest : public MainWindowTest {};

// Starts each row with m.a at 0, so its value afterwards tells which lines were run and how often.
TEST_F(RunnersTest, SingleLineRunnerTakesLinesAtCrLfOnly)
{
    struct Case {
        const char* name;
        std::string text;
        // False runs the lines as commands and answers .T.; true evaluates the first non-empty
        // line as an expression and answers its value.
        bool valueMode;
        std::string expectA; // m.a afterwards, as text
        std::string answer;  // the runner's answer as text
    };
    // In the second row both commands run across the empty line: 0 + 1 + 10 = 11. In the last row
    // m.a + 7 gives 7, and m.a stays 0 because the assignment on the second line is not run.
    const std::vector<Case> cases = {
        {"empty text", "", false, "0", ".T."},
        {"empty line skipped", "m.a = m.a + 1\r\n\r\nm.a = m.a + 10", false, "11", ".T."},
        {"trailing CR LF runs the last line once", "m.a = m.a + 1\r\n\r\n", false, "1", ".T."},
        {"blanks around lines", "   m.a = 5   \r\n   ", false, "5", ".T."},
        {"value mode skips a first empty line", "\r\n.T.", true, "0", ".T."},
        {"value mode takes the first non-empty line", ".F.\r\n.T.", true, "0", ".F."},
        {"value mode of an empty text", "", true, "0", ".T."},
        {"value mode ignores later lines", "m.a + 7\r\nm.a = 99", true, "0", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("a", number(0));
        const Value answer = SingleLineCommandOutlook(c.text, c.valueMode);
        EXPECT_EQ(shown(kw::core::globalValue("a")), c.expectA);
        EXPECT_EQ(shown(answer), c.answer);
    }
}

TEST_F(RunnersTest, AFailingLineGoesToTheCallerUnguardedAndIsLoggedOnceGuarded)
{
    set("a", number(0));
    // Without the guard the exception reaches the caller. m.a is 1 afterwards: the first line took
    // effect and is not undone, and the third was not reached.
    EXPECT_THROW(SingleLineCommandOutlook("m.a = 1\r\nm.a = nosuchthing\r\nm.a = 3"), kw::rt::RuntimeError);
    EXPECT_EQ(shown(kw::core::globalValue("a")), "1");

    // Guarded: the failure is logged and shown once, the run stops at it.
    ui_->expectBox(Ok, "NOSUCHTHING");
    EXPECT_FALSE(guardedCommands("A node command", "m.a = 2\r\nm.a = nosuchthing\r\nm.a = 3"));
    EXPECT_EQ(shown(kw::core::globalValue("a")), "2");
    // The same text fails again under the same label. The one queued box was used up by the first
    // call, and the log must still hold a single entry.
    EXPECT_FALSE(guardedCommands("A node command", "m.a = 2\r\nm.a = nosuchthing\r\nm.a = 3"));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    const auto log = errorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("NOSUCHTHING"), std::string::npos) << log[0];

    // A failing condition counts as false; a true one holds.
    ui_->expectBox(Ok, "could not run");
    // Adding a text to a number raises an error, which the guard turns into false after showing
    // the box.
    EXPECT_FALSE(guardedCondition("An enable expression", "1 + 'x'"));
    // The condition is read in value mode, so a leading empty line is skipped. By the same rule an
    // empty text counts as true, and a stored item without a condition is therefore enabled.
    EXPECT_TRUE(guardedCondition("An enable expression", "\r\n1 = 1"));
    EXPECT_TRUE(guardedCondition("An enable expression", ""));
    // This expression evaluates without an error, but its result is a text, and a condition that
    // gives no logical value counts as false.
    EXPECT_FALSE(guardedCondition("An enable expression", "'not a logical'"));
}

TEST_F(RunnersTest, TheGuardPutsTheErrorHandlerBack)
{
    auto& in = program().interpreter;
    // A handler that would leave a trace if it ran. The guard has to keep it out of the way while
    // the stored text runs, so m.handled stays unset, and must put the same command back
    // afterwards.
    in.setErrorCommand("m.handled = .T.");
    ui_->expectBox(Ok, "could not run");
    EXPECT_FALSE(guardedCommands("A node command", "m.b = nosuch"));
    EXPECT_EQ(in.errorCommand(), "m.handled = .T.");
    EXPECT_FALSE(kw::core::globalFlag("handled"));
    // Clears the handler this test installed.
    in.setErrorCommand({});
}

TEST_F(RunnersTest, MultiLineRunnerRunsInMemoryWithArgumentsByReference)
{
    // With tnRow 3 the IF branch runs and appends an exclamation mark to tcText. The change must
    // show in the caller's args[1], since the parameters are bound to the elements of the vector.
    const std::string program = "LPARAMETERS tnRow, tcText\r\nIF tnRow > 1\r\n  tcText = tcText + '!'\r\nENDIF\r\n"
                                "m.seenRow = tnRow";
    set("seenRow", number(0));
    // Taken before the runs and compared afterwards, to show that the text is run without a
    // program file being written for it.
    const auto before = QDir(QString::fromStdString(kw::rt::programFolder())).entryList(QDir::Files);
    // Run twice with fresh arguments: the second run must give the same hello! and not depend on
    // anything left by the first.
    for (int i = 0; i < 2; ++i) {
        std::vector<Value> args{number(3), text("hello")};
        MultiLineCommandsOutlook(program, args);
        EXPECT_EQ(args[1].text(), "hello!");
        EXPECT_EQ(shown(kw::core::globalValue("seenRow")), "3");
    }
    // Nothing was written into the current folder.
    EXPECT_EQ(QDir(QString::fromStdString(kw::rt::programFolder())).entryList(QDir::Files), before);
    std::vector<Value> none;
    MultiLineCommandsOutlook("", none); // an empty text runs nothing

    // Through the registry, as stored code calls it.
    set("lcOut", text("x"));
    // The CHR(13) + CHR(10) pair builds the line break inside the stored text. The @ passes
    // m.lcOut by reference, so the assignment to a turns x into xy in the global itself.
    run("MultiLineCommandsOutlook('LPARAMETERS a' + CHR(13) + CHR(10) + 'a = a + \"y\"', @m.lcOut)");
    EXPECT_EQ(kw::core::globalText("lcOut"), "xy");
}

TEST_F(RunnersTest, PropAddKeepsAnExistingValueAndPropSetChangesIt)
{
    QObject target;
    target.setObjectName("target");
    EXPECT_EQ(Prop_Add_Outlook(&target, "_TV_Enable", text("first")), "_TV_Enable");
    // Adding a property that exists already leaves its value alone. The lower-case name in the
    // next check finds the same property, so names are matched without regard to case.
    Prop_Add_Outlook(&target, "_TV_Enable", text("second"));
    EXPECT_EQ(kw::rt::objectProperty(&target, "_tv_enable").text(), "first");
    Prop_Set_Outlook(&target, "_TV_Enable", text("third"));
    EXPECT_EQ(kw::rt::objectProperty(&target, "_TV_Enable").text(), "third");
    // This property was not added before: setting it creates it.
    Prop_Set_Outlook(&target, "_TV_CntCap", text("caption"));
    EXPECT_EQ(kw::rt::objectProperty(&target, "_TV_CntCap").text(), "caption");
}

TEST_F(RunnersTest, EditHeaderRunsTheHeaderHookWithFocusC)
{
    std::string seen;
    // Stands in for the header hook and keeps its first argument, which EditHeader has to pass as
    // C although the call below does not mention it.
    kw::core::addProcedure("hdr_edit", [&](kw::rt::ProcedureCall& c) {
        seen = c.arg(0).text();
        return Value::logical(true);
    });
    run("EditHeader(1, 2, .T., .F.)");
    EXPECT_EQ(seen, "C");
}

} // namespace
} // namespace kw::test
