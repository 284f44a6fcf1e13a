// The program's runtime as start-up wires it: menu programs named by
// get_menu run through the interpreter, stored code works on the
// program's work areas, filters with bound values included, prints
// report layouts, and browses them.
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "support/core_fixture.h"

#include "runtime/table/filter_expr.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"

namespace {

using kw::rt::Value;

// The base fixture is set up before the runtime is installed, and TearDown undoes the two in
// reverse, so the runtime is removed while the base fixture is still in place.
class ProgramRuntimeWiring : public kw::test::CoreFolderTest {
protected:
    void SetUp() override
    {
        CoreFolderTest::SetUp();
        rt = &kw::core::installProgramRuntime();
    }
    void TearDown() override
    {
        kw::core::removeProgramRuntime();
        CoreFolderTest::TearDown();
    }
    // Runs the text as a program without parameters. The tests ignore its result and read the
    // effects from public variables, work areas or files instead.
    Value program(const std::string& text)
    {
        std::vector<Value> none;
        return rt->interpreter.runProgram(text, none, "TESTPRG");
    }
    std::string text(const char* name) { return rt->globals.get(name).text(); }

    kw::core::ProgramRuntime* rt = nullptr;
};

TEST_F(ProgramRuntimeWiring, MenuProgramsRunThroughTheInterpreter)
{
    // The variable is made public first so that the assignment reaches one that outlives the
    // program; in FoxPro a name first assigned inside a program is private and gone when it
    // returns.
    rt->globals.setPublic("gcRan", Value::character(""));
    // Registered under the long name but asked for below as 'tag', so the test also covers how
    // get_menu gets from the tag to the stored name.
    kw::core::addMenuProgram(rt->interpreter, "XEtagXXX", "m.gcRan = 'menu ran'\r\n");
    program("get_menu('tag', .T.)\r\n");
    EXPECT_EQ(text("gcRan"), "menu ran");
}

TEST_F(ProgramRuntimeWiring, StoredCodeWorksOnTheProgramsWorkAreas)
{
    // The apostrophe would end a string literal if the value were pasted into the filter text, and
    // the third name begins with the first, so a match by prefix would count two rows.
    makeTable(native("cst.dbf"), {field("NAME", 'C', 20)},
              {{Value::character("O'Hara")}, {Value::character("Smith")}, {Value::character("O'Hara and Co")}});
    program("USE cst IN 5 ALIAS cst\r\n");
    // A filter holding an outside value as a bound constant, seen by stored code.
    kw::rt::workAreas().at(5).setFilter(kw::rt::BoundExpr::equals("ALLTRIM(name)", Value::character("O'Hara")));
    rt->globals.setPublic("gnSeen", Value::numeric(0, 0));
    rt->globals.setPublic("llSame", Value::logical(false));
    // COUNT passes one of the three rows and leaves the pointer at the end, so GO TOP must come
    // back to that row before the filter's own text is evaluated on it.
    program("SELECT cst\r\nCOUNT TO gnSeen\r\nGO TOP\r\nllSame = EVALUATE(FILTER())\r\n");
    EXPECT_EQ(rt->globals.get("gnSeen").number(), 1);
    EXPECT_TRUE(rt->globals.get("llSame").logical());
}

TEST_F(ProgramRuntimeWiring, StoredCodePrintsReportLayouts)
{
    makeTable(native("cst.dbf"), {field("NAME", 'C', 20)}, {{Value::character("Smith")}});
    put(native("names.krep"), "layout report\nband detail 5\n  text 0 0 50 4 = name\n");
    program("USE cst IN 5 ALIAS cst\r\nSELECT cst\r\nREPORT FORM names TO FILE names\r\n");
    // Searching backwards from position 0 can match at the very start or not at all, which makes
    // this a test for the PDF signature.
    EXPECT_EQ(slurp(native("names.pdf")).rfind("%PDF-", 0), 0u);
}

TEST_F(ProgramRuntimeWiring, StoredCodeBrowsesATableAndReadsTheLastKey)
{
    makeTable(native("cst.dbf"), {field("NAME", 'C', 20)}, {{Value::character("Smith")}});
    program("USE cst IN 5 ALIAS cst\r\nSELECT cst\r\n");
    rt->globals.setPublic("gnKey", Value::numeric(0, 0));
    // The keys are queued before BROWSE starts and are read by it; 27 below is the code of Esc,
    // the last of the two.
    kw::rt::keyboard().type("{DNARROW}{ESC}");
    program("BROWSE NAME oBrowse NOEDIT\r\ngnKey = LASTKEY()\r\n");
    EXPECT_EQ(rt->globals.get("gnKey").number(), 27);
    EXPECT_TRUE(kw::rt::keyboard().empty());
}

} // namespace
