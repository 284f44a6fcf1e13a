/*
 * Checks the numeric built-ins: rounding, remainders, bit operations, conversion to and from text,
 * and random numbers. Expected values fix the kind and the number of decimals along with the
 * amount, because a result with the right value but other decimals would print differently.
 * Currency is written in ten-thousandths, so Y(15000) is 1.50. RAND keeps its sequence between
 * calls, so its test starts by seeding it.
 */
#include "fn_test_support.h"

#include <numbers>

using namespace kw::rt;
using namespace kw::rt::test;

TEST(FnNumber, WholeParts)
{
    // INT cuts toward zero, while FLOOR and CEILING go down and up whatever the sign. On currency
    // they work on whole units of 10000: 1.0001 is Y(10001), and its ceiling is Y(20000).
    runCases({
        {"ABS", {N(-3.25, 2)}, N(3.25, 2)},
        {"ABS", {I(-5)}, I(5)},
        {"ABS", {Y(-15000)}, Y(15000)},
        {"INT", {N(3.7, 1)}, N(3, 0)},
        {"INT", {N(-3.7, 1)}, N(-3, 0)},
        {"INT", {Y(123456)}, Y(120000)}, // currency stays currency
        {"INT", {Y(-123456)}, Y(-120000)},
        {"INT", {I(7)}, I(7)},
        {"CEILING", {N(1.2, 1)}, N(2, 0)},
        {"CEILING", {N(-1.2, 1)}, N(-1, 0)},
        {"CEIL", {Y(10001)}, Y(20000)},
        {"FLOOR", {N(-1.2, 1)}, N(-2, 0)},
        {"FLOOR", {N(1.8, 1)}, N(1, 0)},
        {"FLOOR", {Y(-10001)}, Y(-20000)},
        {"SIGN", {N(-2)}, N(-1)},
        {"SIGN", {N(0)}, N(0)},
        {"SIGN", {Y(5)}, N(1)},
    });
}

TEST(FnNumber, RoundingIsHalfAwayFromZeroAsWritten)
{
    // The nearest double to 2.675 lies slightly below it, so rounding the raw binary value would
    // give 2.67. A negative place count rounds left of the point, and the result then has no
    // decimals. Currency has four places: 1.2345 to two places is Y(12300), and asking for six
    // changes nothing.
    runCases({
        {"ROUND", {N(2.675, 3), N(2)}, N(2.68, 2)},
        {"ROUND", {N(1.005, 3), N(2)}, N(1.01, 2)},
        {"ROUND", {N(-2.5, 1), N(0)}, N(-3, 0)},
        {"ROUND", {N(2.5, 1), N(0)}, N(3, 0)},
        {"ROUND", {N(1234.5678, 4), N(-2)}, N(1200, 0)},
        {"ROUND", {N(1250, 0), N(-2)}, N(1300, 0)},
        {"ROUND", {N(0.125, 3), N(5)}, N(0.125, 5)},
        {"ROUND", {Y(12345), N(2)}, Y(12300)},
        {"ROUND", {Y(-12355), N(3)}, Y(-12360)},
        {"ROUND", {Y(12355), N(6)}, Y(12355)},
        {"ROUND", {Y(150000), N(-1)}, Y(200000)},
        {"ROUND", {I(15), N(-1)}, I(20)},
    });
}

TEST(FnNumber, ModTakesTheSignOfTheDivisor)
{
    // The quotient is rounded down, not toward zero: -36 / 10 gives -4, and -36 + 40 = 4. For
    // currency, -7.5 against 2 gives -7.5 + 8 = 0.5, which is Y(5000).
    runCases({
        {"MOD", {N(36), N(10)}, N(6)},
        {"MOD", {N(-36), N(10)}, N(4)},
        {"MOD", {N(36), N(-10)}, N(-4)},
        {"MOD", {N(-36), N(-10)}, N(-6)},
        {"MOD", {N(7.5, 1), N(2)}, N(1.5, 1)},
        {"MOD", {I(-7), I(3)}, I(2)},
        {"MOD", {Y(-75000), N(2)}, Y(5000)},
    });
}

TEST(FnNumber, MathAndBits)
{
    LangSettings s;
    // Results show at least this many decimals, and more when the argument carries more: SQRT of
    // 16 shows four, SQRT of a number with six shows six.
    s.decimals = 4;
    // Bit functions work on 32 bits and return a signed number. 4294967295 is therefore accepted
    // as a pattern of ones, and 1 shifted left by 31 comes back negative. The right shift fills
    // with zeros, so -2 becomes 2147483647. RGB puts red in the lowest byte and blue in the third:
    // 255 * 65536 = 16711680.
    runCases(
        {
            {"SQRT", {N(16)}, N(4, 4)},
            {"SQRT", {N(2, 6)}, N(std::sqrt(2.0), 6)},
            {"EXP", {N(0)}, N(1, 4)},
            {"LOG", {N(std::numbers::e, 8)}, N(1, 8)},
            {"LOG10", {N(1000)}, N(3, 4)},
            {"PI", {}, N(std::numbers::pi, 4)},
            {"BITAND", {N(12), N(10)}, N(8)},
            {"BITAND", {N(7), N(3), N(1)}, N(1)},
            {"BITOR", {N(12), N(10)}, N(14)},
            {"BITXOR", {N(12), N(10)}, N(6)},
            {"BITAND", {N(4294967295.0), N(255)}, N(255)},
            {"BITLSHIFT", {N(1), N(4)}, N(16)},
            {"BITLSHIFT", {N(1), N(31)}, N(-2147483648.0)},
            {"BITRSHIFT", {N(16), N(2)}, N(4)},
            {"BITRSHIFT", {N(-2), N(1)}, N(2147483647)},
            {"RGB", {N(255), N(0), N(0)}, N(255)},
            {"RGB", {N(0), N(0), N(255)}, N(16711680)},
            {"RGB", {N(192), N(192), N(192)}, N(12632256)},
        },
        s);
}

TEST(FnNumber, StrWidthsRoundingAndOverflow)
{
    // The default is ten characters and no decimals. 1234.57 needs seven characters, so width 6
    // keeps one decimal and width 5 none. A whole number too wide for ten characters turns to
    // exponent form with as many digits as fit, so a minus sign or a longer exponent costs one
    // digit. In the narrow fields of 3 and 5, 123456 becomes asterisks. A value that rounds to
    // zero loses its minus sign.
    runCases({
        {"STR", {N(5)}, C("         5")},
        {"STR", {N(-5)}, C("        -5")},
        {"STR", {N(0)}, C("         0")},
        {"STR", {N(-0.4, 1)}, C("         0")},
        {"STR", {N(2.5, 1)}, C("         3")},
        {"STR", {N(-2.5, 1)}, C("        -3")},
        {"STR", {N(3.14159, 5), N(6), N(2)}, C("  3.14")},
        {"STR", {N(5), N(3), N(1)}, C("5.0")},
        {"STR", {N(123), N(3)}, C("123")},
        {"STR", {N(1234.567, 3), N(6), N(2)}, C("1234.6")}, // decimals give way first
        {"STR", {N(1234.567, 3), N(5), N(2)}, C(" 1235")},
        {"STR", {N(0.5, 1), N(3), N(2)}, C(".50")}, // then the leading zero
        {"STR", {N(123456), N(3)}, C("***")},
        {"STR", {N(12345678901234.0)}, C("1.2346E+13")},
        {"STR", {N(-12345678901234.0)}, C("-1.235E+13")},
        {"STR", {N(1e300)}, C("1.000E+300")},
        {"STR", {N(123456), N(5)}, C("*****")},
        {"STR", {I(42), N(4)}, C("  42")},
        {"STR", {Y(15000)}, C("         2")},
        {"STR", {Y(15000), N(6), N(4)}, C("1.5000")},
        {"STR", {N(7), N(2)}, C(" 7")},
        {"STR", {N(1.005, 3), N(5), N(2)}, C(" 1.01")},
    });
}

TEST(FnNumber, ValReadsTheLeadingNumber)
{
    LangSettings s; // SET DECIMALS TO 2
    // Reading stops at the first character that cannot continue the number, so 1,234 gives 1 and
    // the unfinished exponent in 2E is ignored. The result has the decimals of the setting, or
    // those written in the text if there are more.
    runCases(
        {
            {"VAL", {C("12")}, N(12, 2)},
            {"VAL", {C("  -3.75abc")}, N(-3.75, 2)},
            {"VAL", {C("1.2345")}, N(1.2345, 4)},
            {"VAL", {C("abc")}, N(0, 2)},
            {"VAL", {C("")}, N(0, 2)},
            {"VAL", {C("1.25E3")}, N(1250, 2)},
            {"VAL", {C("2E")}, N(2, 2)},
            {"VAL", {C("+7")}, N(7, 2)},
            {"VAL", {C(".5")}, N(0.5, 2)},
            {"VAL", {C("-.5")}, N(-0.5, 2)},
            {"VAL", {C("-")}, N(0, 2)},
            {"VAL", {C("1,234")}, N(1, 2)},
            {"VAL", {C("00042 ")}, N(42, 2)},
        },
        s);
    LangSettings none;
    none.decimals = 0;
    runCases({{"VAL", {C("12")}, N(12, 0)}, {"VAL", {C("1.5")}, N(1.5, 1)}}, none);
}

TEST(FnNumber, WrongKindsAndBadArguments)
{
    // Shift counts end at 31 and bit operands must fit in 32 bits. Division by zero in MOD has an
    // error number of its own, 1307.
    runErrors({
        {"ABS", {C("1")}, err::DataTypeMismatch},
        {"ROUND", {N(1), C("2")}, err::DataTypeMismatch},
        {"STR", {C("5")}, err::DataTypeMismatch},
        {"VAL", {N(5)}, err::DataTypeMismatch},
        {"BITAND", {N(1), L(true)}, err::DataTypeMismatch},
        {"STR", {N(5), N(0)}, err::InvalidArgument},
        {"STR", {N(5), N(10), N(-1)}, err::InvalidArgument},
        {"SQRT", {N(-1)}, err::InvalidArgument},
        {"LOG", {N(0)}, err::InvalidArgument},
        {"LOG10", {N(-5)}, err::InvalidArgument},
        {"ROUND", {N(1), N(40)}, err::InvalidArgument},
        {"BITLSHIFT", {N(1), N(32)}, err::InvalidArgument},
        {"BITAND", {N(1e10), N(1)}, err::InvalidArgument},
        {"RGB", {N(256), N(0), N(0)}, err::InvalidArgument},
        {"MOD", {N(5), N(0)}, 1307},
        {"ROUND", {N(1)}, err::InvalidArgument},
        {"PI", {N(1)}, err::InvalidArgument},
    });
    EXPECT_TRUE(call("ROUND", {Null(), N(2)}).isNull());
    EXPECT_TRUE(call("STR", {N(1), Null()}).isNull());
}

TEST(FnNumber, RandStaysInTheUnitIntervalAndRepeatsForASeed)
{
    // Seeding fixes the sequence, so the draws below are the same in each run. The value is kept
    // to compare with a second seeding after 2000 further draws.
    const double first = call("RAND", {N(7)}).number();
    // Both start at the far end of the range, so that draws can move them inward.
    double low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const Value r = call("RAND", {});
        EXPECT_EQ(r.decimals(), 2);
        low = std::min(low, r.number());
        high = std::max(high, r.number());
    }
    EXPECT_GE(low, 0.0);
    EXPECT_LT(high, 1.0);
    EXPECT_LT(low, 0.05); // spread over the interval, not stuck
    EXPECT_GT(high, 0.95);
    EXPECT_DOUBLE_EQ(call("RAND", {N(7)}).number(), first);
}
