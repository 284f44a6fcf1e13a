// REPORT FORM and LABEL FORM as the interpreter reads them: the clauses
// stored code writes, print clauses put in by substitution, and the
// clauses it must refuse.
#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/lang/interpreter.h"
#include "runtime/lang/report_command.h"

#include <gtest/gtest.h>

#include <optional>

namespace kw::test {
namespace {

using namespace kw::rt;
using Output = ReportCommand::Output;
using Range = ScopeClause::Range;

// Feeds command lines to an interpreter whose report runner only records the request, so the
// clauses are checked without a table, a layout file or a printer.
class ReportCommandText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The runner is set through a free function and lives outside this object, while the
        // lambda holds a pointer to the fixture. TearDown therefore has to put an empty runner
        // back before the fixture is gone.
        setReportCommandRunner([this](Interpreter&, const ReportCommand& c) { seen = c; });
        g.setPublic("lcPrint", Value::character("noconsole to print prompt"));
        // The trailing blanks are deliberate: the request made from (lcName) is expected without
        // them.
        g.setPublic("lcName", Value::character("data\\qel\\xxordf00  "));
        g.setPublic("lcFile", Value::character("out\\order.pdf"));
    }
    void TearDown() override { setReportCommandRunner({}); }

    SettingsGuard keep;
    Globals g;
    ProcedureRegistry reg;
    LangSettings s;
    // Declared after g, reg and s because it is built from them. Members are constructed in order
    // of declaration and destroyed in reverse.
    Interpreter in{g, reg, nullptr, &s};
    // Empty until a command reaches the runner, which is how a refused line is told from one that
    // ran.
    std::optional<ReportCommand> seen;
};

TEST_F(ReportCommandText, ClausesBecomeTheRequest)
{
    struct Case {
        const char* line;
        ReportCommand::Kind kind;
        const char* layout;
        Output output;
        bool prompt, noConsole;
        const char* file;
        Range range;
        int count;
        const char* forCond;
        const char* whileCond;
    };
    const auto R = ReportCommand::Kind::Report;
    const auto L = ReportCommand::Kind::Label;
    // A line with no output clause goes to the screen. With &lcPrint the third line reads
    // "noconsole to print prompt", so it must give Printer with both flags true. Keywords may be
    // shortened (repo, noco, PRIN), conditions are kept as their source text, and count is 30 for
    // NEXT 30, 4 for RECORD 4 and 0 for the other ranges.
    const std::vector<Case> cases = {
        {"REPORT FORM xxordf00", R, "xxordf00", Output::Screen, false, false, "", Range::Default, 0, "", ""},
        {"REPORT FORM data\\qel\\xxordf00 PREVIEW", R, "data\\qel\\xxordf00", Output::Preview, false, false, "",
         Range::Default, 0, "", ""},
        {"REPORT FORM data\\qel\\xxordf00 &lcPrint", R, "data\\qel\\xxordf00", Output::Printer, true, true, "",
         Range::Default, 0, "", ""},
        {"repo form (lcName) noco to printer", R, "data\\qel\\xxordf00", Output::Printer, false, true, "",
         Range::Default, 0, "", ""},
        {"REPORT FORM 'my layout' FOR zord $ '12' TO FILE (lcFile)", R, "my layout", Output::File, false, false,
         "out\\order.pdf", Range::Default, 0, "zord $ '12'", ""},
        {"LABEL FORM xxcstlbl NEXT 30 WHILE cst_print > 0 PREVIEW", L, "xxcstlbl", Output::Preview, false, false, "",
         Range::Next, 30, "", "cst_print > 0"},
        {"LABEL FORM xxcstlbl REST NOCONSOLE", L, "xxcstlbl", Output::Screen, false, true, "", Range::Rest, 0, "", ""},
        {"REPORT FORM x RECORD 4 TO FILE y", R, "x", Output::File, false, false, "y", Range::Record, 4, "", ""},
        {"REPORT FORM x ALL TO PRIN PROMPT", R, "x", Output::Printer, true, false, "", Range::All, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without the reset, a line that never reached the runner would be compared with the
        // request of the line before it.
        seen.reset();
        in.runLines(c.line);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->kind, c.kind);
        EXPECT_EQ(seen->layout, c.layout);
        EXPECT_EQ(seen->output, c.output);
        EXPECT_EQ(seen->prompt, c.prompt);
        EXPECT_EQ(seen->noConsole, c.noConsole);
        EXPECT_EQ(seen->file, c.file);
        EXPECT_EQ(seen->scope.range, c.range);
        EXPECT_EQ(seen->scope.count, c.count);
        EXPECT_EQ(seen->scope.forCondition, c.forCond);
        EXPECT_EQ(seen->scope.whileCondition, c.whileCond);
    }
}

TEST_F(ReportCommandText, ClausesItCannotHonourAreSyntaxErrors)
{
    // Among the refused lines are two outputs at once, PROMPT without a printer, two ranges at
    // once, a count that is no number, and conditions that are absent or break off.
    for (const char* line : {
             "REPORT xxordf00",
             "REPORT FORM",
             "REPORT FORM x NOEJECT",
             "REPORT FORM x PREVIEW TO PRINTER",
             "REPORT FORM x PROMPT",
             "REPORT FORM x PREVIEW NOWAIT",
             "REPORT FORM x TO SCREEN",
             "REPORT FORM x TO FILE",
             "REPORT FORM x NEXT many",
             "REPORT FORM x ALL REST",
             "REPORT FORM x FOR",
             "REPORT FORM x FOR name = ",
             "LABEL FORM x WHILE",
         }) {
        SCOPED_TRACE(line);
        seen.reset();
        // Stays 0 when the line is accepted, so a missing error shows up in the comparison below.
        int number = 0;
        try {
            in.runLines(line);
        } catch (const RuntimeError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, err::Syntax);
        // An unfinished condition such as "name = " must be refused while the command is read,
        // before any runner gets it.
        EXPECT_FALSE(seen);
    }
}

} // namespace
} // namespace kw::test
