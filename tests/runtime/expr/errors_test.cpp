// Every run-time error number the evaluator raises, by the case that raises it.
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

using namespace kwtest;

TEST(LangErrors, EachCaseRaisesItsNumber)
{
    LangFixture f;
    // Three targets for the subscript cases: a list of 3, a 2 by 2 table and a plain number.
    // one[4] and two[3,1] lie just past the end, one[0] just before the start, and plain[1] has no
    // elements at all.
    f.g.dimension("one", 3);
    f.g.dimension("two", 2, 2);
    f.g.assign("plain", Value::integer(1));
    // One fixture serves the whole list, so an expression that fails must leave the evaluator
    // usable for the next one.
    struct Case {
        const char* expr;
        int number;
    };
    // Currency is a 64-bit count of ten-thousandths, so its largest value is 922337203685477.5807.
    // Adding $1 to $922337203685477 passes it, and so does $900000000000000 / 0.5, which would be
    // 1.8 million billion. Date steps such as 1e300 do not fit an integer either, so the range has
    // to be checked before any conversion.
    const Case cases[] = {
        {"nosuch", err::VariableNotFound},
        {"m.nosuch", err::VariableNotFound},
        {"&nosuch", err::VariableNotFound},
        {"1 + 'a'", err::DataTypeMismatch},
        {"'a' - 1", err::DataTypeMismatch},
        {"'a' * 2", err::DataTypeMismatch},
        {"-'a'", err::DataTypeMismatch},
        {"!1", err::DataTypeMismatch},
        {"1 and .t.", err::DataTypeMismatch},
        {".f. or 'x'", err::DataTypeMismatch},
        {"{^2026-12-27} + 'a'", err::DataTypeMismatch},
        {"{^2026-12-27} - {^2026-12-27 10:00}", err::DataTypeMismatch},
        {"'a' $ 1", err::DataTypeMismatch},
        {"1 < 'a'", err::DataTypeMismatch},
        {"1 = 'a'", err::DataTypeMismatch},
        {".T. = 1", err::DataTypeMismatch},
        {"", err::Syntax},
        {"1 +", err::Syntax},
        {"(1", err::Syntax},
        {"'abc", err::Syntax},
        {"[abc", err::Syntax},
        {"{^2026-12-27", err::Syntax},
        {"1 2", err::Syntax},
        {"a b", err::Syntax},
        {"@x", err::Syntax},
        {")", err::Syntax},
        {"1 ~ 2", err::Syntax},
        {"f(1", err::Syntax},
        {"iif(.t.)", err::InvalidArgument},
        {"evaluate(1)", err::InvalidArgument},
        {"type(1)", err::InvalidArgument},
        {"alen(one, 9)", err::InvalidArgument},
        {"one[0]", err::InvalidSubscript},
        {"one[4]", err::InvalidSubscript},
        {"two[3,1]", err::InvalidSubscript},
        {"two[1,3]", err::InvalidSubscript},
        {"one[1,2,3]", err::InvalidSubscript},
        {"plain[1]", err::NotAnArray},
        {"nosuchfn()", err::FileNotFound},
        {"nosuch.x", err::AliasNotFound},
        {"1/0", err::DivisionByZero},
        {"5%0", err::DivisionByZero},
        {"{^2026-02-30}", err::InvalidDate},
        // Currency leaves its 64-bit range: an error, never a wrapped value.
        {"$922337203685477 + $1", 39},
        {"-$922337203685477 - $1", 39},
        {"$922337203685477 * 2", 39},
        {"$900000000000000 / 0.5", 39},
        // Dates leave the calendar: an invalid date, never a wrapped value.
        {"{^9999-12-31} + 1", err::InvalidDate},
        {"{^2026-12-27} - 1e12", err::InvalidDate},
        {"{^2026-12-27 10:00} + 1e300", err::InvalidDate},
        {"1e18 + {^2026-12-27 10:00}", err::InvalidDate},
    };
    // The expression is printed on failure, because the error number alone would not tell which
    // row went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(f.errorOf(c.expr), c.number) << c.expr;
}

TEST(LangErrors, MessagesNameWhatIsMissing)
{
    LangFixture f;
    try {
        // The message shows the name in upper case although the expression mixes cases. A missing
        // program's message, by contrast, keeps the written case.
        f.eval("gcMissing + 'x'");
        // Reached only when no error was raised.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Variable 'GCMISSING' is not found.");
    }
    try {
        f.eval("xx_nope.field");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Alias 'XX_NOPE' is not found.");
    }
}

TEST(LangErrors, DeeplyNestedTextIsRefusedNotACrash)
{
    LangFixture f;
    // Each open bracket is one more level of nesting. Without a limit, text of this kind could use
    // up the stack, so it has to end in an ordinary syntax error that the caller can catch.
    EXPECT_EQ(f.errorOf(std::string(5000, '(') + "1" + std::string(5000, ')')), err::Syntax);
    // Leading signs nest too, since each one takes the rest as its operand, so the limit must
    // count them as well as brackets.
    EXPECT_EQ(f.errorOf(std::string(5000, '-') + "1"), err::Syntax);
    EXPECT_EQ(f.errorOf(std::string(5000, '!') + ".t."), err::Syntax);
    // A flat sum has no brackets, but each + takes the sum so far as its left operand, so 5000 of
    // them are refused as well.
    std::string chain = "1";
    for (int i = 0; i < 5000; ++i)
        chain += "+1";
    EXPECT_EQ(f.errorOf(chain), err::Syntax);
    // A hundred brackets must still work, so for brackets the limit lies somewhere from 100 up to
    // below 5000. Lowering it further could refuse real expressions.
    EXPECT_EQ(f.eval(std::string(100, '(') + "1" + std::string(100, ')')).number(), 1);
}

TEST(LangErrors, AConditionMustBeLogical)
{
    LangFixture f;
    EXPECT_TRUE(f.ev.condition(f.ev.compile("1 = 1")));
    // Null is accepted as a condition and counts as false, so it is not among the errors.
    EXPECT_FALSE(f.ev.condition(f.ev.compile(".NULL."))); // null selects nothing
    try {
        // 1 + 1 is a valid expression with a number as its result. Only its use as a condition is
        // wrong, and the number is not taken as true.
        f.ev.condition(f.ev.compile("1 + 1"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DataTypeMismatch);
    }
}
