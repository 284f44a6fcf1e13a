// The two runners: command texts line by line (with value mode) and whole
// programs run in memory with arguments by reference.
#include "tests/runtime/lang/interp_fixture.h"

#include <QDir>

namespace kwtest {
namespace {

// One row is one call of runLines on a new interpreter. The return value is compared as rendered
// text, so the number 7 appears as "7" and a logical as ".T." or ".F.".
struct LineCase {
    const char* what;
    std::string text;
    bool valueMode;
    std::string result; // rendered
    double n;           // the counter afterwards (starts at 0)
};

TEST(InterpLines, EdgeCases)
{
    // The counter shows which lines ran and how often. Blanks around lines: (0 + 1) * 3 = 3.
    // Trailing CR LF pairs: 1, where a second run of the last command would give 2. In value mode
    // "n = 1" is read as a comparison with the counter at 0, so the result is .F. and n stays 0.
    const LineCase cases[] = {
        {"empty text does nothing", "", false, ".T.", 0},
        {"empty text in value mode", "", true, ".T.", 0},
        {"two commands around an empty line", "n = n + 1\r\n\r\nn = n + 10", false, ".T.", 11},
        {"trailing CR LF pairs: the last command once", "n = n + 1\r\n\r\n\r\n", false, ".T.", 1},
        {"no CR LF: one command", "n = n + 1", false, ".T.", 1},
        {"a lone LF does not end a line", "n = n +\n 1", false, ".T.", 1},
        {"a lone CR does not end a line", "n = n +\r 5", false, ".T.", 5},
        {"blanks around lines and the text", "   n = n + 1   \r\n   n = n * 3", false, ".T.", 3},
        {"comments", "* a note\r\nn = n + 2 && two\r\nNOTE more", false, ".T.", 2},
        {"value mode: empty first line, then true", "\r\n.T.", true, ".T.", 0},
        {"value mode: first non-empty line false wins", ".F.\r\n.T.", true, ".F.", 0},
        {"value mode: later lines ignored", "   \r\n  3 + 4  \r\nnosuchname", true, "7", 0},
        {"value mode runs nothing", "n = 1\r\n.T.", true, ".F.", 0},
        {"commands in the caller's values", "n = n + 1\r\nSTORE n * 2 TO n", false, ".T.", 2},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so that no count or setting carries over into the next row.
        InterpFixture f;
        f.g.setPublic("n", Value::numeric(0, 0));
        EXPECT_EQ(render(f.in.runLines(c.text, c.valueMode)), c.result);
        EXPECT_EQ(f.num("n"), c.n);
    }
}

TEST(InterpLines, BlockStatementsAndBadLinesAreErrors)
{
    InterpFixture f;
    // Each line must be a complete command by itself, so a block cannot be opened here, nor is
    // there a loop that EXIT could leave.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("IF .T."); }), err::Syntax);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("EXIT"); }), err::Syntax);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("frobnicate the thing"); }), err::UnrecognizedCommand);
    // An error stops the text where it happened: the line before ran, the
    // one after did not.
    f.g.setPublic("n", Value::numeric(0, 0));
    try {
        // n tells how far the text got: 1 after the first line, 3 had the run gone on past the
        // failing one.
        f.in.runLines("n = 1\r\nn = nosuch\r\nn = 3");
        // Reached only if nothing was thrown. ADD_FAILURE records the failure and lets the test go
        // on to its last check.
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::VariableNotFound);
        // Lines count from 1 within the text passed in, and the source is that line without its CR
        // LF.
        EXPECT_EQ(e.context().line, 2);
        EXPECT_EQ(e.context().source, "n = nosuch");
    }
    EXPECT_EQ(f.num("n"), 1);
}

TEST(InterpLines, ReturnEndsTheLinesNotTheCaller)
{
    InterpFixture f;
    // Enters the same interpreter again while runProgram is still active, which puts the lines one
    // call below the program. What runLines returns is dropped here, so the 99 never reaches the
    // program.
    f.reg.add("runtext", [&](ProcedureCall& c) {
        f.in.runLines(c.arg(0).text());
        return Value::logical(true);
    });
    f.g.setPublic("n", Value::numeric(0, 0));
    // Made public before the run, so that what the nested lines assign can still be read once they
    // and the program have ended.
    f.g.setPublic("gcB", Value());
    std::vector<Value> args{Value::numeric(7, 0)};
    // The CR LF of the nested texts is spelled with CHR() because a real one would end the
    // program's own line. In the second text b receives no argument: TYPE gives "L" and TRANSFORM
    // gives ".F.", hence "L.F.". Had b picked up the program's argument 7, the text would differ.
    const Value r = f.in.runProgram(
        "PARAMETERS a\r\n=runtext('n = 1' + CHR(13) + CHR(10) + 'RETURN 99' + CHR(13) + CHR(10) + 'n = 2')\r\n"
        "=runtext('PARAMETERS b' + CHR(13) + CHR(10) + 'gcB = TYPE(\"b\") + TRANSFORM(b)')\r\nRETURN a",
        args);
    EXPECT_EQ(render(r), "7");        // the program's own RETURN
    EXPECT_EQ(f.num("n"), 1);         // the lines stopped at their RETURN
    EXPECT_EQ(f.text("gcB"), "L.F."); // PARAMETERS of the lines took nothing of the program's
    EXPECT_EQ(args[0].number(), 7);
}

TEST(InterpLines, BoundValuesAreReadNotRun)
{
    InterpFixture f;
    // Starts as false, so a true value afterwards can only come from the line that is run.
    f.g.setPublic("found", Value::logical(false));
    // A typed search text reaches the code as a value, never as code.
    const std::string hostile = "x' + EVALUATE('1/0') + '";
    // The same text arrives by two ways: bound to lcSearch, and as a literal that quoteText
    // builds. `==` holds only if both come through unchanged. Were its quotes to end the literal,
    // EVALUATE would run 1/0 instead.
    f.in.runLinesWith("found = m.lcSearch == " + quoteText(hostile), {{"lcSearch", Value::character(hostile)}});
    EXPECT_TRUE(f.get("found").logical());
    EXPECT_FALSE(f.g.exists("lcSearch")); // gone with its frame
}

TEST(InterpLiterals, EveryValueComesBackExactly)
{
    InterpFixture f;
    // The fourth text contains both kinds of quote and both brackets, so no single pair of
    // delimiters can enclose it as it stands. The empty text must come back as a text too, not as
    // some other empty value.
    const Value values[] = {
        Value::character("plain"),
        Value::character("it's"),
        Value::character("say \"hi\" it's"),
        Value::character("all ' \" ] ["),
        Value::character(""),
        Value::numeric(-12.5, 1),
        Value::numeric(42, 0),
        Value::logical(true),
        Value::date(2452825),
        Value::date(0),
    };
    for (const Value& v : values) {
        const std::string lit = literalOf(v);
        SCOPED_TRACE(lit);
        // The round trip is value to source text to value; sameAs then compares the result with
        // the value it started from.
        EXPECT_TRUE(f.in.evaluator().evaluate(std::string_view(lit)).sameAs(v));
    }
}

TEST(InterpProgram, TwoArgumentsByReference)
{
    InterpFixture f;
    f.g.setPublic("gncount", Value());
    std::vector<Value> args{Value::numeric(3, 0), Value::character("x")};
    // The program assigns to its parameters, and the new values are found in args after the
    // return: 3 * 2 = 6, and 'seen ' + 'x'.
    f.in.runProgram("PARAMETERS a, b\r\ngncount = PCOUNT()\r\na = a * 2\r\nb = 'seen ' + b", args);
    // ASSERT rather than EXPECT, because the lines below index into the vector and must not run if
    // it has shrunk.
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].number(), 6);
    EXPECT_EQ(args[1].text(), "seen x");
    EXPECT_EQ(f.num("gncount"), 2);
}

TEST(InterpProgram, LeftOutParametersAreFalseAndExtraOnesAnError)
{
    InterpFixture f;
    f.g.setPublic("gcType", Value());
    std::vector<Value> one{Value::numeric(1, 0)};
    // One value for two parameters: a takes it, and b becomes a logical false, which reads as "L"
    // followed by ".F.".
    f.in.runProgram("LPARAMETERS a, b\r\ngcType = TYPE('b') + TRANSFORM(b)", one);
    EXPECT_EQ(f.text("gcType"), "L.F.");
    std::vector<Value> three{Value(), Value(), Value()};
    EXPECT_EQ(f.errorOf([&] { f.in.runProgram("PARAMETERS a", three); }), 94);
    // This program declares no parameters at all, yet eleven values raise 1230 and not the 94 of
    // the case above.
    std::vector<Value> eleven(11);
    EXPECT_EQ(f.errorOf([&] { f.in.runProgram("x = 1", eleven); }), 1230);
}

TEST(InterpProgram, TwoRunsLeaveNothingBehind)
{
    InterpFixture f;
    // Both snapshots, of files and of visible names, must be taken before the first run; they are
    // compared only after the second.
    const QStringList before = QDir::current().entryList(QDir::Files);
    const std::vector<std::string> namesBefore = f.g.visibleNames();
    // helper(2) gives 2 * 10 = 20. The text uses a private variable, a local one and a procedure,
    // so each of them could leave a trace.
    const std::string text = "PRIVATE lcTemp\r\nlcTemp = helper(2)\r\nRETURN lcTemp\r\n"
                             "FUNCTION helper(n)\r\n  LOCAL k\r\n  k = n * 10\r\n  RETURN k\r\nENDFUNC\r\n";
    std::vector<Value> none;
    EXPECT_EQ(render(f.in.runProgram(text, none)), "20");
    // The same text again: whatever the first run left in place must not change the result or
    // raise an error.
    EXPECT_EQ(render(f.in.runProgram(text, none)), "20");
    EXPECT_EQ(f.g.visibleNames(), namesBefore);
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
    // The procedures of a program live only while it runs.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("x = helper(1)"); }), err::FileNotFound);
    // An empty text runs nothing.
    EXPECT_EQ(render(f.in.runProgram("  \r\n ", none)), ".T.");
}

TEST(InterpProgram, SyntaxErrorsNameTheLine)
{
    InterpFixture f;
    try {
        // The IF is never closed. Only the error number and the routine are checked here, not the
        // line.
        f.program("x = 1\r\nIF x = 1\r\n  y = 2\r\n");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Syntax);
        EXPECT_EQ(e.context().routine, "TESTPRG");
    }
    try {
        f.program("x = 1\r\ny = (2\r\n");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Syntax);
        EXPECT_EQ(e.context().line, 2);
        EXPECT_EQ(e.context().source, "y = (2");
    }
    // ENDIF without an IF, and LOOP without a loop around it, are refused with the same number.
    EXPECT_EQ(f.errorOf([&] { f.program("ENDIF"); }), err::Syntax);
    EXPECT_EQ(f.errorOf([&] { f.program("LOOP"); }), err::Syntax);
}

} // namespace
} // namespace kwtest
