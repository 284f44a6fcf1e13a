// Broken layouts and bad names: a clear error naming the layout and the
// element, raised before any page is written, with the area as it was.
#include "tests/runtime/report/report_fixture.h"

namespace kw::test {
namespace {

using namespace kw::rt;

// A number of 0 means that the command raised no error.
struct Outcome {
    int number = 0;
    std::string message;
};

// Starts each test with three rows, the record pointer on the middle one and a file already at the
// output path. A failed report that moved the pointer or touched the file can then be noticed.
class ReportErrors : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        table("data/cst.dbf", {{"NAME", 'C', 20}, {"AMOUNT", 'N', 6, 2}},
              {{text("Ames"), num(1, 2)}, {text("Baker"), num(2, 2)}, {text("Cole"), num(3, 2)}});
        // Plain text, not a PDF, so that anything a report writes there changes what slurp reads
        // back.
        put(native("out/old.pdf"), "the last good report");
        run("GO 2");
    }
    // Turns only a RuntimeError into a result; another kind of exception passes through and fails
    // the test. The command may be several lines, as it is run as a program.
    Outcome attempt(const std::string& command)
    {
        try {
            run(command);
        } catch (const RuntimeError& e) {
            return {e.number(), e.what()};
        }
        return {};
    }
};

TEST_F(ReportErrors, BrokenElementsAreNamedBeforeAnyPage)
{
    struct Case {
        const char* body; // the layout after its first lines
        int number;
        const char* where;
        const char* detail;
    };
    const std::vector<Case> cases = {
        {"band detail 5\n  text 0 0 40 4 = alltrim(nxnamex)", err::VariableNotFound, "line 4 (text in the detail band)",
         "NXNAMEX"},
        {"band detail 5\n  text 0 0 40 4 = alltrim(name", err::Syntax, "line 4 (text in the detail band)", "Syntax"},
        {"band detail 5\n  text 0 0 40 4 when (name) = name", err::DataTypeMismatch, "line 4 (text in the detail band)",
         ""},
        {"band detail 5\n  picture 0 0 40 4 \"pics\\none.png\"", err::FileNotFound,
         "line 4 (picture in the detail band)", "pics\\none.png"},
        {"group = regionx\nband groupfooter 1 5\n  text 0 0 40 4 = name", err::VariableNotFound, "line 3 (group 1)",
         "REGIONX"},
        {"group = name\nband groupfooter 1 5\n  text 0 0 40 4 = total", err::VariableNotFound,
         "line 5 (text in the group 1 footer band)", "TOTAL"},
        {"variable total sum = amountx\nband summary 5\n  text 0 0 40 4 = transform(total)", err::VariableNotFound,
         "line 3 (variable TOTAL)", "AMOUNTX"},
        {"variable total sum = name\nband summary 5\n  text 0 0 40 4 = transform(total)", err::DataTypeMismatch,
         "line 3 (variable TOTAL)", ""},
    };
    // The second round hides every row with the filter .F. and expects the same errors, so a
    // layout has to be checked even when there is nothing to print. GO 2 goes to the record by its
    // number, filter or not, and gives both rounds the same starting point.
    for (const bool noRows : {false, true}) {
        run(noRows ? "SET FILTER TO .F.\r\nGO 2" : "SET FILTER TO\r\nGO 2");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.body) + (noRows ? " (no rows)" : ""));
            layout("data/bad.krep", std::string("layout report\npage letter\n") + c.body + "\n");
            const Outcome o = attempt("REPORT FORM data\\bad TO FILE out\\old.pdf");
            EXPECT_EQ(o.number, c.number) << o.message;
            // The layout is named as the command wrote it, with its backslash and without the
            // extension.
            EXPECT_NE(o.message.find("Report layout 'data\\bad' " + std::string(c.where) + ": "), std::string::npos)
                << o.message;
            EXPECT_NE(o.message.find(c.detail), std::string::npos) << o.message;
            EXPECT_EQ(slurp(native("out/old.pdf")), "the last good report");
            // Checked after each case, and the pointer is not set again between cases, so every
            // failed command has to leave it on record 2.
            EXPECT_EQ(areas.current().recno(), 2u);
            EXPECT_EQ(areas.selected(), 1);
        }
    }
}

TEST_F(ReportErrors, BrokenLayoutTextsNameTheirLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // These layouts fail on their own text, before any field is looked at. The page of 50 with
    // margins of 5 above and below leaves 40, too little for a band of 45. The variable that
    // resets with group 2 is refused because only one group is declared. The last three messages
    // are expected without a line, as they concern the layout as a whole.
    const std::vector<Case> cases = {
        {"layout report\nprint everything", "line 2: unknown statement 'PRINT'"},
        {"layout report\ntext 0 0 10 4 = name", "line 2: an element belongs to a band"},
        {"layout report\nband detail 5\n  text 0 0 10 4 \"Ames\"", "line 3: a text shows '= <expression>'"},
        {"layout report\nband detail 5\n  text 0 0 10 4 font big = name", "line 3: no font is named big"},
        {"layout report\nband detail 5\n  text 0 zero 10 4 = name", "line 3: y must be a number, not 'zero'"},
        {"layout report\nband detail 5\n  label 0 0 10 4 \"open", "line 3: a text is not closed"},
        {"layout report\nband detail 5\n  box 0 0 10 4 when (x = (1) = name", "line 3: a bracket is not closed"},
        {"layout report\nband groupheader 1 5", "line 2: there is no group 1 above this band"},
        {"layout report\nvariable n count reset group 2\ngroup = name", "line 2: the variable N resets with group 2"},
        {"layout report\nvariable n sum", "line 2: the variable n needs '= <expression>'"},
        {"layout report\nband detail 5\nband detail 6", "line 3: the detail band is there twice"},
        {"layout report\npage 100 50\nmargins 5 5 5 5\nband detail 45", "line 4: the detail band does not fit"},
        {"layout report\npage tabloid", "line 2: unknown paper 'tabloid'"},
        {"layout label\nband detail\n  text 0 0 10 4 = name", "a label layout needs its 'labels' statement"},
        {"layout label\nlabels 4 60 20\nband detail", "the labels do not fit on the page"},
        {"layout report\nlabels 2 60 20", "'labels' belongs to a label layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        layout("data/bad.krep", c.text);
        const Outcome o = attempt("REPORT FORM data\\bad TO FILE out\\old.pdf");
        EXPECT_EQ(o.number, err::Syntax) << o.message;
        EXPECT_NE(o.message.find(std::string("Report layout 'data\\bad'")), std::string::npos) << o.message;
        EXPECT_NE(o.message.find(c.message), std::string::npos) << o.message;
        // The output path is the same for all cases, so this also shows that no earlier case has
        // written to it.
        EXPECT_EQ(slurp(native("out/old.pdf")), "the last good report");
    }
}

TEST_F(ReportErrors, LayoutNamesAndTargetsThatDoNotResolve)
{
    // A sound layout, so that the errors below can come only from the name, the target or the
    // missing table.
    layout("data/good.krep", "layout report\nband detail 5\n  text 0 0 40 4 = name\n");
    struct Case {
        const char* command;
        int number;
        const char* message;
    };
    // The command decides the extension: REPORT looks for .krep and LABEL for .klab, so LABEL FORM
    // data\good does not find the report layout of that name. USE without a name closes the table
    // in the selected area, and nothing opens it again, so that case has to stay last.
    const std::vector<Case> cases = {
        {"REPORT FORM data\\missing TO FILE out\\x", err::FileNotFound, "File 'data\\missing.krep' does not exist."},
        {"LABEL FORM data\\good TO FILE out\\x", err::FileNotFound, "File 'data\\good.klab' does not exist."},
        {"REPORT FORM ..\\..\\etc\\good TO FILE out\\x", err::InvalidPath, ""},
        {"REPORT FORM data\\good TO FILE ..\\..\\x.pdf", err::InvalidPath, ""},
        {"USE\r\nREPORT FORM data\\good TO FILE out\\x", err::NoTableOpen, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Outcome o = attempt(c.command);
        EXPECT_EQ(o.number, c.number) << o.message;
        EXPECT_NE(o.message.find(c.message), std::string::npos) << o.message;
        EXPECT_FALSE(std::filesystem::exists(native("out/x.pdf")));
    }
}

} // namespace
} // namespace kw::test
