// The procedure registry: resolution order, typed adapters, and C++
// routines on the one call stack with the platform's value scoping.
#include "tests/runtime/lang/interp_fixture.h"

namespace kwtest {
namespace {

ProcedureFn answer(const char* s)
{
    return [s](ProcedureCall&) { return Value::character(s); };
}

TEST(Registry, BareNamesResolveInOrder)
{
    InterpFixture f;
    f.reg.add("lin_edit", answer("common"));
    f.reg.addToLibrary("xx_qel", "lin_edit", answer("hook"));
    f.reg.addToLibrary("xx_qel", "itt_custom", answer("hook"));
    f.reg.addToLibrary("xxdd", "itt_custom", answer("xxdd"));
    f.reg.addToLibrary("xxdd", "only_dd", answer("xxdd"));
    f.reg.addProgram("xxiniqel", answer("program"));
    f.reg.addProgram("itt_custom", answer("program"));
    f.reg.setHookLibrary("xx_qel");

    struct Case {
        const char* expr;
        const char* result;
    } cases[] = {
        {"lin_edit()", "common"}, // common before the hook library
        {"itt_custom()", "hook"}, // hook before the programs
        {"xxiniqel()", "program"},
        {"LIN_EDIT()", "common"}, // names without regard to case
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(f.in.runLines(c.expr, true)), c.result) << c.expr;

    // Libraries of SET PROCEDURE come after the common ones, before the hook.
    f.in.runLines("SET PROCEDURE TO xxdd");
    EXPECT_EQ(render(f.in.runLines("itt_custom()", true)), "xxdd");
    EXPECT_EQ(render(f.in.runLines("lin_edit()", true)), "common");
    f.in.runLines("SET PROCEDURE TO");
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("only_dd()", true); }), err::FileNotFound);

    // DO name IN library reaches that library's entry.
    f.g.setPublic("r", Value());
    f.reg.addToLibrary("xxhsvqel", "savelist", [](ProcedureCall& c) {
        c.evaluator().globals().assign("r", Value::character("saved"));
        return Value::logical(true);
    });
    f.in.runLines("DO savelist IN xxHsvQel.prg");
    EXPECT_EQ(f.text("r"), "saved");
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("DO savelist IN xxnone"); }), err::FileNotFound);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("DO lin_edit IN xxhsvqel"); }), err::FileNotFound);

    // Presence alone.
    EXPECT_TRUE(f.reg.exists("XXINIQEL"));
    EXPECT_TRUE(f.reg.exists("xxhsvqel"));
    EXPECT_FALSE(f.reg.exists("ddemeqel"));
    // A name from data that nobody registered is not run from anywhere.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("DO ..\\..\\evil"); }), err::FileNotFound);
}

std::string strPack(std::string& text, double& lines, int width)
{
    lines = static_cast<double>(text.size() / static_cast<size_t>(width > 0 ? width : 1));
    text = "[" + text + "]";
    return "packed";
}

TEST(Registry, TypedAdapters)
{
    InterpFixture f;
    f.reg.addTyped("str_pack", strPack);
    f.reg.addTyped("pcount_of", [](ProcedureCall& c, const Value& a, bool b) {
        return std::to_string(c.passed()) + a.typeLetter() + (b ? "T" : "F");
    });
    f.reg.addTyped("nothing", [] {});

    f.program("PUBLIC t, n, r\r\nt = 'abcdef'\r\nn = 0\r\nr = str_pack(@t, @n, 2)");
    EXPECT_EQ(f.text("t"), "[abcdef]");
    EXPECT_EQ(f.num("n"), 3);
    EXPECT_EQ(f.text("r"), "packed");

    // Passed by value (no @, UDFPARMS by value): the caller's value stays.
    f.in.runLines("t = 'xy'\r\nr = str_pack(t, n, 1)");
    EXPECT_EQ(f.text("t"), "xy");
    // DO passes plain variables by reference.
    f.in.runLines("DO str_pack WITH t, n, 1");
    EXPECT_EQ(f.text("t"), "[xy]");
    EXPECT_EQ(f.num("n"), 2);

    // Left out: false, "" and 0; the count is what the caller passed.
    EXPECT_EQ(render(f.in.runLines("pcount_of()", true)), "0LF");
    EXPECT_EQ(render(f.in.runLines("pcount_of(1, .T.)", true)), "2NT");
    EXPECT_EQ(render(f.in.runLines("str_pack()", true)), "packed");
    EXPECT_EQ(render(f.in.runLines("nothing()", true)), ".T.");
    // A wrong kind is a data type mismatch.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("x = str_pack(5, 1, 1)"); }), err::DataTypeMismatch);
}

TEST(Registry, PrivateValuesAcrossACxxRoutine)
{
    InterpFixture f;
    // A C++ routine that runs stored code with a private value of its own.
    f.reg.add("runhook", [&](ProcedureCall& c) {
        c.evaluator().globals().setPrivate("lcdeopen", Value::character("own"));
        f.in.runLines(c.arg(0).text());
        return Value::logical(true);
    });
    f.g.setPublic("gcSeen", Value());
    f.program("PRIVATE lcOuter\r\nLOCAL lcMine\r\nlcOuter = 'outer'\r\nlcMine = 'mine'\r\n"
              "=runhook('gcSeen = lcOuter + \"/\" + m.lcdeopen + \"/\" + TYPE(\"lcMine\")')\r\n"
              "gcSeen = gcSeen + '/' + TYPE('lcdeopen')");
    EXPECT_EQ(f.text("gcSeen"), "outer/own/U/U");
}

TEST(Registry, InterpretedProgramsRegisteredByName)
{
    InterpFixture f;
    f.reg.addProgram("xxiniqel", f.in.programRoutine(f.in.compile(
                                     "PARAMETERS cWho\r\nPUBLIC gcInit\r\ngcInit = cWho + ':' + TRANSFORM(PROGRAM(-1))",
                                     "xxiniqel")));
    f.g.setPublic("lcWho", Value::character("setup"));
    f.in.runLines("DO xxiniqel WITH lcWho");
    EXPECT_EQ(f.text("gcInit"), "setup:1");
    EXPECT_TRUE(f.reg.exists("xxIniQel"));
}

TEST(Registry, OneCallStackForInterpretedAndCxxRoutines)
{
    InterpFixture f;
    f.data.open(12, "itt", {{"ZORD", 'C', 1}});
    f.data.selectArea(12);
    std::vector<std::string> stack;
    f.reg.add("itemtmakeb", [&](ProcedureCall&) -> Value {
        const CallStack& cs = f.in.callStack();
        for (int i = 1; i <= cs.depth(); ++i)
            stack.push_back(cs.routineAt(i) + "@" + std::to_string(cs.lineAt(i)));
        stack.push_back(f.in.runLines("PROGRAM()", true).text() + "/" + render(f.in.runLines("PROGRAM(-1)", true)) +
                        "/" + f.in.runLines("PROGRAM(1)", true).text());
        throw RuntimeError(err::TagNotFound, "Index tag is not found.");
    });
    try {
        f.program("x = 1\r\nDO outer\r\nPROCEDURE outer\r\n  DO itemtmakeb\r\n");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.context().routine, "ITEMTMAKEB");
        EXPECT_EQ(e.context().workArea, 12);
        EXPECT_EQ(e.context().line, 0);
    }
    const std::vector<std::string> want{"TESTPRG@2", "OUTER@4", "ITEMTMAKEB@0", "ITEMTMAKEB/3/TESTPRG"};
    EXPECT_EQ(stack, want);
}

} // namespace
} // namespace kwtest
