// Calls from expressions into procedures kept by name.
#include "tests/runtime/expr/lang_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kwtest;

// The procedure is stored under an upper-case key and called in lower case, so the lookup must not
// depend on case. It assigns to both arguments whatever was passed, and what reaches the caller
// depends on how the call was written.
TEST(Calls, ArgumentsByValueAndByReference)
{
    LangFixture f;
    // str_pack-like: returns the length and writes its text argument back packed
    f.procs.procs["STR_PACK"] = [](ProcedureCall& c) {
        std::string s = c.arg(0).text();
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        c.arg(0) = Value::character(s);
        c.arg(1) = Value::numeric(double(s.size()), 0);
        return Value::logical(true);
    };
    f.g.assign("lcText", Value::character("a b c"));
    f.g.assign("lnLen", Value::integer(0));
    // Both spellings of a reference are tried, with and without the m. prefix. "a b c" packs to
    // "abc", so the length written back is 3.
    EXPECT_TRUE(f.eval("str_pack(@lcText, @m.lnLen)").logical());
    EXPECT_EQ(f.g.get("lcText").text(), "abc");
    EXPECT_EQ(f.g.get("lnLen").number(), 3);
    // by value: the caller's value stays
    f.g.assign("lcText", Value::character("x y"));
    // The procedure still assigns to both arguments, but here it changes copies, and the literal 0
    // has nowhere to be written back to.
    f.eval("str_pack(lcText, 0)");
    EXPECT_EQ(f.g.get("lcText").text(), "x y");
    // an expression is never written back, even with @ absent and the switch on
    f.s.udfParmsByReference = true;
    // The brackets turn lcText into an expression, so it keeps "x y", while the bare lnLen
    // receives the packed length 2.
    f.eval("str_pack((lcText), lnLen)");
    EXPECT_EQ(f.g.get("lcText").text(), "x y");
    EXPECT_EQ(f.g.get("lnLen").number(), 2); // a plain variable is passed by reference
    f.eval("str_pack(lcText, 0)");
    EXPECT_EQ(f.g.get("lcText").text(), "xy");
}

TEST(Calls, AFieldIsPassedByValueUnderUdfparmsReference)
{
    LangFixture f;
    f.s.udfParmsByReference = true;
    f.data.open(1, "t", {{"NAME", 'C', 4}});
    f.data.addRow(1, {Value::character("abcd")});
    // The area must be selected for a bare name to find the field.
    f.data.selectArea(1);
    f.procs.procs["CLOBBER"] = [](ProcedureCall& c) {
        c.arg(0) = Value::character("gone");
        return Value();
    };
    f.eval("clobber(name)");
    // The write must neither reach the record nor create a variable called name, which would be a
    // quiet side effect of passing by reference.
    EXPECT_FALSE(f.g.exists("name"));
    EXPECT_EQ(f.eval("name").text(), "abcd");
}

TEST(Calls, MissingArgumentsArriveAsFalseAndAreCounted)
{
    LangFixture f;
    std::vector<std::string> seen;
    // Reads four arguments however many were passed, so the text shows both the count and what an
    // absent argument looks like.
    f.procs.procs["VENSCREEN"] = [&](ProcedureCall& c) {
        std::string s = std::to_string(c.passed()) + ":";
        for (size_t i = 0; i < 4; ++i)
            s += render(c.arg(i)) + ";";
        seen.push_back(s);
        return Value::character("form xxscrqel");
    };
    EXPECT_EQ(f.eval("venscreen('scr')").text(), "form xxscrqel");
    f.eval("venscreen()");
    // The gap in the middle counts as passed: the count is 3, the second value is .F. and the
    // third keeps its place.
    f.eval("venscreen('a',,3)");
    EXPECT_EQ(seen, (std::vector<std::string>{"1:scr;.F.;.F.;.F.;", "0:.F.;.F.;.F.;.F.;", "3:a;.F.;3;.F.;"}));
}

TEST(Calls, AWholeArrayByReference)
{
    LangFixture f;
    f.g.dimension("xxitems", 2);
    f.procs.procs["FILL"] = [](ProcedureCall& c) {
        // The callee gets the caller's array itself, not a copy. Growing it from 2 to 3 elements
        // therefore makes element 3 exist for the caller.
        c.arg(0).arrayRef()->redimension(3, 0);
        c.arg(0).arrayRef()->at(3) = Value::character("third");
        return Value::numeric(3, 0);
    };
    EXPECT_EQ(f.eval("fill(@xxitems)").number(), 3);
    EXPECT_EQ(f.g.element("xxitems", 3).text(), "third");
}

TEST(Calls, PrivateValuesAreSeenByTheCalleeAndLocalOnesAreNot)
{
    LangFixture f;
    // the callee reads names the caller declared
    f.procs.procs["PEEK"] = [](ProcedureCall& c) {
        Evaluator& ev = c.evaluator();
        // Opens the callee's own frame. Without it the caller's local would still be in the
        // innermost frame and visible, and PCOUNT() would not have this call's count.
        FrameGuard frame(ev.globals(), "peek", c.passed());
        // Expected "CU2": C for the private text, U for the local that is hidden, and 2 for the
        // arguments passed.
        return Value::character(ev.typeOf("lcdeopen") + ev.typeOf("lnLocal") + render(ev.evaluate("PCOUNT()")));
    };
    FrameGuard caller(f.g, "caller");
    f.g.setPrivate("lcdeopen", Value::character("DO makearray WITH '_3DY0MNSSH'"));
    f.g.declareLocal("lnLocal");
    EXPECT_EQ(f.eval("peek(1, 2)").text(), "CU2");
    // A declared local starts as .F., hence type L.
    EXPECT_EQ(f.ev.typeOf("lnLocal"), "L"); // the caller itself sees it
}

TEST(Calls, ArrayNamesWinOverFunctionsAndUnknownNamesAreMissingPrograms)
{
    LangFixture f;
    f.procs.procs["XXCOUNT"] = [](ProcedureCall&) { return Value::numeric(99, 0); };
    EXPECT_EQ(f.eval("xxcount(1)").number(), 99);
    // From here the same text means an element of the array, so the answer changes from 99 to 5
    // with the procedure still registered.
    f.g.dimension("xxcount", 2);
    f.g.setElement("xxcount", 1, 0, Value::integer(5));
    EXPECT_EQ(f.eval("xxcount(1)").number(), 5);
    f.g.dimension("left", 3); // even over a function of the table
    // An unset element is .F., whereas the function would have returned text.
    EXPECT_FALSE(f.eval("left(2, 1)").logical());
    try {
        f.eval("ord_num(1)");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        // The message keeps the name in the case it was written in.
        EXPECT_STREQ(e.what(), "File 'ord_num.prg' does not exist.");
    }
    // With no procedures attached, an unknown name gives the same error instead of using a null
    // pointer.
    f.ev.setProcedures(nullptr);
    EXPECT_EQ(f.errorOf("xxanything()"), err::FileNotFound);
}

TEST(Calls, ByReferenceToAMissingValueIsAnError)
{
    LangFixture f;
    // P exists, so the error can come only from the argument. A reference does not create the
    // missing variable.
    f.procs.procs["P"] = [](ProcedureCall&) { return Value(); };
    EXPECT_EQ(f.errorOf("p(@nosuch)"), err::VariableNotFound);
}

TEST(Calls, FunctionTablesAreAskedInOrder)
{
    LangFixture f;
    struct Shadow : FunctionResolver {
        const BuiltinInfo* findFunction(std::string_view n) const override
        {
            // Static because the caller receives a pointer to it, which must stay valid after the
            // return.
            static const BuiltinInfo b{
                "LEN", 1, 1, [](const LangSettings&, std::span<const Value>) { return Value::numeric(-1, 0); }};
            // Null means the name is not in this table, and the search goes on to the older ones.
            return n == "LEN" ? &b : nullptr;
        }
    } shadow;
    EXPECT_EQ(f.eval("len('abc')").number(), 3);
    f.ev.addFunctions(&shadow); // the newest table is asked first
    EXPECT_EQ(f.eval("len('abc')").number(), -1);
    // The limits of the table that answered apply. The shadow allows exactly one argument, so two
    // are refused.
    EXPECT_EQ(f.errorOf("len('a', 'b')"), err::InvalidArgument); // counts checked when compiled
    EXPECT_EQ(f.errorOf("iif(.t.)"), err::InvalidArgument);
}
