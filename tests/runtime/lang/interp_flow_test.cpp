// Programs: control flow, procedures and parameters, value scoping, macro
// lines, abbreviations, comments and line continuation.
#include "tests/runtime/lang/interp_fixture.h"

namespace kwtest {
namespace {

// Runs short programs and checks what they leave in public variables and objects. In the table
// test every program gets an interpreter of its own and a public r, stores its result there, and r
// is rendered to text, so that one string column serves numbers, logicals and character values. A
// case that raises an error is reported with its line and source, and the loop goes on to the
// next. The remaining tests cover what the table cannot: WITH blocks over C++ objects, and a C++
// routine that changes its caller's variable.
struct FlowCase {
    const char* what;
    const char* text;
    const char* r; // the rendered value of r afterwards
};

TEST(InterpFlow, Programs)
{
    // Some results need a count. The STEP -3 loop includes its end value: 10, 7, 4, 1. In the LOOP
    // and EXIT case 2 is skipped and 5 leaves the loop, so r is 1 + 3 + 4 = 8. For n = 2 the
    // second matching CASE must not run. DO bump WITH x hands over the variable itself and x
    // becomes 1 + 5 = 6, while (x) is an expression, so x stays 1.
    const FlowCase cases[] = {
        {"IF ELSE", "IF 1 > 2\r\n r = 'a'\r\nELSE\r\n r = 'b'\r\nENDIF", "b"},
        {"nested IF, abbreviated", "IF .T.\r\n IF .F.\r\n  r='x'\r\n ELSE\r\n  r='y'\r\n ENDI\r\nENDIF", "y"},
        {"DO CASE takes the first match",
         "n = 2\r\nDO CASE\r\nCASE n = 1\r\n r = 'one'\r\nCASE n = 2\r\n r = 'two'\r\nCASE n = 2\r\n r = 'again'\r\n"
         "OTHERWISE\r\n r = 'other'\r\nENDCASE",
         "two"},
        {"DO CASE otherwise", "n = 5\r\nDO CASE\r\nCASE n = 1\r\n r = 'one'\r\nOTHE\r\n r = 'other'\r\nENDC", "other"},
        {"FOR with a negative STEP", "r = ''\r\nFOR i = 10 TO 1 STEP -3\r\n r = r + TRANSFORM(i) + ','\r\nENDFOR",
         "10,7,4,1,"},
        {"FOR ... NEXT with LOOP and EXIT",
         "r = 0\r\nFOR i = 1 TO 10\r\n IF i = 2\r\n  LOOP\r\n ENDIF\r\n IF i > 4\r\n  EXIT\r\n ENDIF\r\n r = r + "
         "i\r\nNEXT",
         "8"},
        {"FOR that never runs", "r = 'untouched'\r\nFOR i = 5 TO 1\r\n r = 'ran'\r\nENDFOR", "untouched"},
        {"DO WHILE", "n = 0\r\nr = ''\r\nDO WHILE n < 3\r\n n = n + 1\r\n r = r + 'x'\r\nENDDO", "xxx"},
        {"FOR EACH over an array",
         "DIMENSION a[3]\r\na[1] = 1\r\na[2] = 2\r\na[3] = 3\r\nr = 0\r\nFOR EACH v IN a\r\n r = r + v\r\nENDFOR", "6"},
        {"continuation and comments", "r = 'a' + ;\r\n  'b' && joined\r\n* a note\r\nNOTE also\r\nr = r + 'c'", "abc"},
        {"RETURN a value", "r = twice(4)\r\nFUNCTION twice\r\nPARAMETERS n\r\nRETURN n * 2\r\nENDFUNC", "8"},
        {"RETURN from inside a loop",
         "r = first()\r\nFUNCTION first\r\nFOR i = 1 TO 5\r\n IF i = 3\r\n  RETURN i\r\n ENDIF\r\nENDFOR\r\nRETURN 0",
         "3"},
        {"DO passes variables by reference",
         "x = 1\r\nDO bump WITH x, 5\r\nr = x\r\nPROCEDURE bump\r\nPARAMETERS a, b\r\na = a + b", "6"},
        {"DO passes (expressions) by value",
         "x = 1\r\nDO bump WITH (x), 5\r\nr = x\r\nPROCEDURE bump\r\nPARAMETERS a, b\r\na = a + b", "1"},
        {"DO (name expression)", "lcP = 'setr'\r\nDO (lcP)\r\nPROCEDURE setr\r\nr = 'named'", "named"},
        {"PCOUNT of a procedure", "r = cnt(1, 2)\r\nFUNCTION cnt(a, b, c)\r\nRETURN PCOUNT()", "2"},
        {"a procedure without RETURN answers true", "r = noret()\r\nPROCEDURE noret\r\nx = 1\r\nENDPROC", ".T."},
        {"macro line", "lcCmd = 'r = 42'\r\n&lcCmd", "42"},
        {"macro inside an expression", "lcF = 'UPPER'\r\nr = &lcF.('abc')", "ABC"},
        {"STORE to several names", "STORE 7 TO a, b\r\nr = a + b", "14"},
        {"abbreviated verbs", "DIME arr[2]\r\nSTOR 'q' TO arr[2]\r\nr = arr[2]", "q"},
        {"element assignment with parentheses", "DIMENSION q(2,2)\r\nq(2,1) = 'z'\r\nr = q[2,1]", "z"},
        {"PRIVATE hides the caller's value",
         "x = 'outer'\r\nDO inner\r\nr = r + x\r\nPROCEDURE inner\r\nPRIVATE x\r\nx = 'inner'\r\nr = x", "innerouter"},
        {"LOCAL is not seen by callees", "LOCAL y\r\ny = 1\r\nr = peek()\r\nFUNCTION peek\r\nRETURN TYPE('y')", "U"},
        {"RELEASE ALL LIKE",
         "lcA1 = 1\r\nlcA2 = 2\r\nlcB = 3\r\nRELEASE ALL LIKE lcA*\r\nr = TYPE('lcA1') + TYPE('lcB')", "UN"},
        {"RELEASE names", "a = 1\r\nb = 2\r\nRELEASE a, b\r\nr = TYPE('a') + TYPE('b')", "UU"},
        {"PUBLIC arrays", "PUBLIC ARRAY pa[2]\r\npa[2] = 'p'\r\nr = pa[2] + TRANSFORM(ALEN(pa))", "p2"},
        {"case of names and m.", "M.R = 'Mixed'\r\nr = m.r + R", "MixedMixed"},
        {"a call as a statement", "=setit('s')\r\nsetit('t')\r\nPROCEDURE setit(v)\r\nr = r + v", "st"},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        InterpFixture f;
        // Being public, r can be set from inside the procedures. It starts as empty text because
        // some cases append to it: setit adds 's' and then 't'.
        f.g.setPublic("r", Value::character(""));
        try {
            f.program(c.text);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << e.what() << " at " << e.context().line << ": " << e.context().source;
            // ADD_FAILURE does not end the test; skipping the comparison avoids a second failure
            // for the same cause.
            continue;
        }
        EXPECT_EQ(render(f.get("r")), c.r);
    }
}

TEST(InterpFlow, WithReachesTheObjectsMembers)
{
    InterpFixture f;
    auto form = std::make_shared<FakeObject>("Form");
    // The keys are in upper case while the program writes .caption and .lbl, so member access must
    // not depend on the case of the source text.
    form->props["CAPTION"] = Value::character("");
    auto child = std::make_shared<FakeObject>("Label");
    child->props["VALUE"] = Value::character("v");
    form->children["LBL"] = child;
    f.g.setPublic("oForm", Value::object(form));
    f.g.setPublic("r", Value());
    // A leading dot refers to the innermost WITH: .lbl is looked up on oForm, but .value after it
    // belongs to the label. The test keeps its own pointers to both objects to read their
    // properties afterwards.
    f.program("WITH oForm\r\n .caption = 'Hi'\r\n r = .caption + TRANSFORM(.twice(3)) + IIF(.T., '', 'x')\r\n"
              " WITH .lbl\r\n  .value = .value + '!'\r\n ENDWITH\r\nENDWITH");
    EXPECT_EQ(form->props["CAPTION"].text(), "Hi");
    EXPECT_EQ(child->props["VALUE"].text(), "v!");
    // Just the two published names are visible, so WITH leaves no helper variable behind.
    EXPECT_EQ(f.g.visibleNames(), (std::vector<std::string>{"OFORM", "R"}));
}

TEST(InterpFlow, CommandsRunInCommandTexts)
{
    InterpFixture f;
    // The stored texts of the reading notes: hook answers run as calls.
    f.reg.addToLibrary("xx_qel", "ord_num", [](ProcedureCall& c) {
        // Assigning to the argument changes lcNum in the caller, because DO ... WITH passes a
        // plain variable by reference: "17" becomes "Q17".
        c.arg(0) = Value::character("Q" + c.arg(0).text());
        return Value::logical(true);
    });
    f.g.setPublic("lcNum", Value::character("17"));
    f.g.setPublic("lcHook", Value::character("ord_num in xx_qel"));
    // The macro is replaced by its text first, so the line runs as DO ord_num in xx_qel WITH
    // lcNum, and IN names the library that holds the routine.
    f.in.runLines("DO &lcHook WITH lcNum");
    EXPECT_EQ(f.text("lcNum"), "Q17");
}

} // namespace
} // namespace kwtest
