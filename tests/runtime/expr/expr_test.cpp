// Literals, operators and precedence: expression -> type, value, length.
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

using namespace kwtest;

namespace {
// Checks type, printed value and, where a row gives one, text length. The type matters on its own
// because an empty date and a number can each print plausibly while being of the wrong kind.
void runGolden(LangFixture& f, const std::vector<GoldenCase>& cases)
{
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.expr);
        Value v;
        try {
            v = f.eval(c.expr);
        } catch (const RuntimeError& e) {
            // An error in one row is noted and the loop goes on, so a single failing expression
            // does not hide the results of the rows after it.
            ADD_FAILURE() << "error " << e.number() << ": " << e.what();
            continue;
        }
        EXPECT_EQ(v.typeLetter(), c.type);
        EXPECT_EQ(render(v), c.value);
        // A negative length means the row does not check it. The check exists for text, where
        // trailing blanks are easy to miss in the printed value.
        if (c.length >= 0) {
            EXPECT_EQ(int(v.text().size()), c.length);
        }
    }
}
} // namespace

TEST(Expr, Literals)
{
    LangFixture f;
    // Square brackets quote text just as both quote marks do, so a text may contain the other two.
    // Blank date braces give an empty date and {:} an empty date-time, which are values of their
    // own type and not null. 10:30 PM becomes 22:30. A currency amount times or plus a number
    // stays currency with four decimals.
    runGolden(f, {
                     {"'abc'", 'C', "abc", 3},
                     {"\"it's\"", 'C', "it's", 4},
                     {"[say \"hi\"]", 'C', "say \"hi\"", 8},
                     {"''", 'C', "", 0},
                     {"12", 'N', "12"},
                     {".1", 'N', "0.1"},
                     {"3.25", 'N', "3.25"},
                     {"1e3", 'N', "1000"},
                     {".T.", 'L', ".T."},
                     {".f.", 'L', ".F."},
                     {".NULL.", 'X', ".NULL."},
                     {"{^2026-12-27}", 'D', "2026-12-27"},
                     {"{^2026-12-27 10:30:00}", 'T', "2026-12-27 10:30:00"},
                     {"{^2026-12-27 10:30 PM}", 'T', "2026-12-27 22:30:00"},
                     {"{}", 'D', "{}"},
                     {"{ / / }", 'D', "{}"},
                     {"{:}", 'T', "{:}"},
                     {"$12.5", 'Y', "12.5000"},
                     {"$12.5 * 2", 'Y', "25.0000"},
                     {"$0.0001 + 1", 'Y', "1.0001"},
                 });
}

TEST(Expr, ArithmeticAndPrecedence)
{
    LangFixture f;
    // Powers group from the left, so 2**3**2 is 8 squared, 64, and not 2 to the 9th. The remainder
    // takes the sign of the divisor: 7 % -3 rounds the quotient down to -3, and 7 - 9 is -2. A
    // division shows at least two decimals, as in 2.50. Equality forgives the binary error in 0.1
    // + 0.2, yet must still tell two numbers of 16 digits apart when they differ by 1, so the
    // tolerance cannot be widened freely.
    runGolden(f, {
                     {"1+2*3", 'N', "7"},
                     {"(1+2)*3", 'N', "9"},
                     {"2^3", 'N', "8.00"},
                     {"2**3**2", 'N', "64.00"}, // left to right
                     {"-2^2", 'N', "-4.00"},
                     {"2^-1", 'N', "0.50"},
                     {"10/4", 'N', "2.50"},
                     {"7%3", 'N', "1"},
                     {"-7%3", 'N', "2"}, // the sign of the divisor
                     {"7%-3", 'N', "-2"},
                     {"1.5*1.5", 'N', "2.25"},
                     {"1+.1", 'N', "1.1"},
                     {"0.1+0.2=0.3", 'L', ".T."},
                     {"1000000000000001 = 1000000000000000", 'L', ".F."},
                     {"1000000000000001 > 1000000000000000", 'L', ".T."},
                     {"- -3", 'N', "3"},
                     {"+4", 'N', "4"},
                 });
}

TEST(Expr, TextAndDateOperators)
{
    LangFixture f;
    // Minus between texts moves the left text's trailing blanks to the end: 'ab  ' - 'cd' is
    // "abcd" with two blanks, so the length stays 6. A number added to a date counts days, but
    // added to a date-time it counts seconds, so 90 moves the clock by one minute and a half. The
    // difference of two date-times is in seconds too, which makes one hour 3600.
    runGolden(f, {
                     {"'ab '+'cd'", 'C', "ab cd", 5},
                     {"'ab  '-'cd'", 'C', "abcd  ", 6},
                     {"'ab'-'cd '", 'C', "abcd ", 5},
                     {"{^2026-12-27}+5", 'D', "2027-01-01"},
                     {"5+{^2026-12-27}", 'D', "2027-01-01"},
                     {"{^2026-03-01}-1", 'D', "2026-02-28"},
                     {"{^2027-01-01}-{^2026-12-27}", 'N', "5"},
                     {"{}+1", 'D', "{}"}, // an empty date stays empty
                     {"{^2026-12-27 10:00:00}+90", 'T', "2026-12-27 10:01:30"},
                     {"{^2026-12-27 10:00:00}-{^2026-12-27 09:00:00}", 'N', "3600"},
                     {"'bc' $ 'abcd'", 'L', ".T."},
                     {"'x' $ 'abcd'", 'L', ".F."},
                     {"'' $ 'abcd'", 'L', ".F."}, // an empty text is in nothing
                     {"[RED] $ 'DARK RED'", 'L', ".T."},
                 });
}

TEST(Expr, ExactSwitchAgainstDoubleEquals)
{
    // The same expression is held against two answers, one for each setting of the switch.
    struct Case {
        const char* expr;
        bool exactOff;
        bool exactOn;
    };
    // With exact off only as many characters as the right text has are compared, so 'abc' = 'ab'
    // is true, 'ab' = 'abc' is false, and an empty right text matches. The ordering operators
    // follow the same rule: 'abc' > 'ab' is false because the two count as equal. With exact on
    // the shorter text is padded with blanks, so 'abc' = 'abc  ' becomes true. The == operator
    // ignores the switch and pads nothing.
    const Case cases[] = {
        {"'abc' = 'ab'", true, false}, // a shorter right operand: prefix when exact is off
        {"'ab' = 'abc'", false, false},
        {"'abc' = 'abc  '", false, true}, // the right text's blanks count with exact off
        {"'abc  ' = 'abc'", true, true},
        {"'abc' == 'ab'", false, false},
        {"'abc' == 'abc  '", false, false}, // == wants the same bytes
        {"'abc' == 'abc'", true, true},
        {"'abc' = ''", true, false},
        {"'abc' <> 'ab'", false, true},
        {"'abc' # 'ab'", false, true},
        {"'abc' != 'ab'", false, true},
        {"'abc' > 'ab'", false, true},
        {"'abc' >= 'ab'", true, true},
        {"'abd' > 'abc'", true, true},
        {"'ab' < 'abc'", true, true},
    };
    for (const auto& c : cases) {
        // A new fixture for each row keeps a changed switch from reaching the next one.
        LangFixture f;
        f.s.exact = false;
        EXPECT_EQ(f.eval(c.expr).logical(), c.exactOff) << c.expr << " exact off";
        f.s.exact = true;
        EXPECT_EQ(f.eval(c.expr).logical(), c.exactOn) << c.expr << " exact on";
    }
}

TEST(Expr, ComparisonsOfOtherKinds)
{
    LangFixture f;
    // 2 and 2.0 are equal although their decimals differ. A date compared with a date-time stands
    // for its midnight. A comparison with null gives null, not false, so 1 = .NULL. and a search
    // in null both have type X.
    runGolden(f, {
                     {"2 = 2.0", 'L', ".T."},
                     {"2 < 10", 'L', ".T."},
                     {"{^2026-12-27} < {^2027-01-01}", 'L', ".T."},
                     {"{^2026-12-27} = {^2026-12-27 00:00:00}", 'L', ".T."},
                     {".F. < .T.", 'L', ".T."},
                     {".T. = .T.", 'L', ".T."},
                     {"1 = .NULL.", 'X', ".NULL."},
                     {"'a' $ .NULL.", 'X', ".NULL."},
                 });
}

TEST(Expr, LogicalOperatorsAndNull)
{
    LangFixture f;
    // .F. settles an AND and .T. settles an OR even beside a null; otherwise the null wins. `.T.
    // or .F. and .F.` is true because AND is taken first, while reading from the left would give
    // false. `not 1 = 2` negates the whole comparison. In `1=1.and.2=2` the dot after the digit
    // has to start the operator and must not be read as a decimal point.
    runGolden(f, {
                     {".T. .AND. .F.", 'L', ".F."},
                     {".T. AND .T.", 'L', ".T."},
                     {".F. .OR. .T.", 'L', ".T."},
                     {".f. or .f.", 'L', ".F."},
                     {".NOT. .T.", 'L', ".F."},
                     {"NOT .F.", 'L', ".T."},
                     {"!.T.", 'L', ".F."},
                     {"!.T. or .T.", 'L', ".T."}, // NOT binds tighter than OR
                     {"not 1 = 2", 'L', ".T."},   // and looser than a comparison
                     {".T. or .F. and .F.", 'L', ".T."},
                     {".F. and .NULL.", 'L', ".F."},
                     {".T. and .NULL.", 'X', ".NULL."},
                     {".T. or .NULL.", 'L', ".T."},
                     {".F. or .NULL.", 'X', ".NULL."},
                     {"!.NULL.", 'X', ".NULL."},
                     {"1=1.and.2=2", 'L', ".T."},
                     {"1=1.or.2=3", 'L', ".T."},
                     {".t.", 'L', ".T."},
                 });
    // short-circuit: the right side is not evaluated
    EXPECT_FALSE(f.eval(".F. and nosuchvalue").logical());
    EXPECT_TRUE(f.eval(".T. or nosuchvalue").logical());
}

// A chain of one operator (a .AND. b .AND. c ...) against the same terms
// paired by hand, and the three-valued rule worked out here, for every mix
// of true, false and null; the terms are evaluated left to right up to the
// one that decides.
TEST(Expr, ChainsOfAndAndOr)
{
    LangFixture f;
    const char* const lit[] = {".F.", ".T.", ".NULL."}; // 0 false, 1 true, 2 null
    // The deciding value is 0 for AND and 1 for OR, and if either side has it, that is the result.
    // Failing that, a null on either side gives null: AND of 1 and 2 is 2. With neither, both
    // sides are the opposite value, 1 - stop, so AND of 1 and 1 is 1 and OR of 0 and 0 is 0.
    const auto kleene = [](bool isAnd, int a, int b) {
        const int stop = isAnd ? 0 : 1;
        if (a == stop || b == stop)
            return stop;
        return a == 2 || b == 2 ? 2 : 1 - stop;
    };
    // Null is asked for first, because a null has no truth value to read.
    const auto asInt = [](const Value& v) { return v.isNull() ? 2 : v.logical() ? 1 : 0; };
    for (const bool isAnd : {true, false}) {
        const std::string op = isAnd ? " .AND. " : " .OR. ";
        // Four terms of three values make 81 mixes for each operator, and each mix is evaluated
        // both as a chain and in pairs.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                for (int c = 0; c < 3; ++c)
                    for (int d = 0; d < 3; ++d) {
                        const std::string chain = std::string(lit[a]) + op + lit[b] + op + lit[c] + op + lit[d];
                        // The rule is associative, so pairing the terms must not change the
                        // result. A chain that were folded wrongly would differ from this form.
                        const std::string paired =
                            "(" + std::string(lit[a]) + op + lit[b] + ")" + op + "(" + lit[c] + op + lit[d] + ")";
                        SCOPED_TRACE(chain);
                        // Folds from the left, the order in which the chain is evaluated.
                        const int want = kleene(isAnd, kleene(isAnd, kleene(isAnd, a, b), c), d);
                        EXPECT_EQ(asInt(f.eval(chain)), want);
                        EXPECT_EQ(asInt(f.eval(paired)), want);
                    }
    }
    // Mixed chains keep .AND. binding tighter than .OR.
    EXPECT_TRUE(f.eval(".F. .AND. .T. .OR. .T. .AND. .T. .OR. .F.").logical());
    EXPECT_FALSE(f.eval(".T. .AND. .F. .OR. .F. .AND. .T. .OR. .F.").logical());
    // The term after the deciding one is not evaluated; after a null one it is.
    EXPECT_FALSE(f.eval(".T. .AND. .F. .AND. nosuchvalue").logical());
    EXPECT_TRUE(f.eval(".F. .OR. .T. .OR. nosuchvalue").logical());
    // A null does not decide an AND, since a later .F. could still turn the result to false, so
    // the third term is read and its error appears.
    EXPECT_EQ(f.errorOf(".T. .AND. .NULL. .AND. nosuchvalue"), err::VariableNotFound);
    // Here too the term after the null is evaluated, and it is refused because a number is no
    // logical value.
    EXPECT_EQ(f.errorOf(".F. .OR. .NULL. .OR. 1"), err::DataTypeMismatch);
}

TEST(Expr, DateLiteralsUnderTheSwitches)
{
    LangFixture f;
    // The strict switch refuses the slash form outright, as its order depends on a setting.
    f.s.strictDate = true;
    EXPECT_EQ(f.errorOf("{12/27/26}"), err::AmbiguousDate);
    f.s.strictDate = false;
    f.s.dateOrder = DateOrder::American;
    f.s.centuryBase = 19;
    f.s.rollover = 0;
    // With the rollover at 0 no two-digit year falls below it, so 26 stays in the base century and
    // gives 1926.
    EXPECT_EQ(render(f.eval("{12/27/26}")), "1926-12-27");
    // SET CENTURY TO 19 ROLLOVER 30: 26 falls in 2026, 45 in 1945
    f.s.rollover = 30;
    // 26 lies below the rollover of 30 and moves to the century after the base, while 45 does not
    // and stays in 1945.
    EXPECT_EQ(render(f.eval("{12/27/26}")), "2026-12-27");
    EXPECT_EQ(render(f.eval("{12/27/45}")), "1945-12-27");
    // A year of four digits is taken as written, with base and rollover playing no part.
    EXPECT_EQ(render(f.eval("{12/27/2026}")), "2026-12-27");
    f.s.dateOrder = DateOrder::British;
    // 27 cannot be a month, so the literal is valid only if the day is read first.
    EXPECT_EQ(render(f.eval("{27/12/2026}")), "2026-12-27");
    f.s.dateOrder = DateOrder::Ansi;
    // The year comes first here, and the rollover of 30 is still set, so 26 becomes 2026.
    EXPECT_EQ(render(f.eval("{26.12.27}")), "2026-12-27");
    // The caret form is read as year, month and day whatever order is set. 2025 is no leap year
    // and hour 25 does not exist, and both must fail instead of rolling over into the next day.
    EXPECT_EQ(f.errorOf("{^2025-02-29}"), err::InvalidDate);
    EXPECT_EQ(f.errorOf("{^2026-12-27 25:00}"), err::InvalidDate);
}
