/*
 * Pins the text that TRANSFORM, also called as TRAN, makes of numbers, currency, texts, dates,
 * logicals and null, with and without pictures and format codes. The tests are tables: a runCases
 * row holds the function name, its arguments and the expected result, and a runErrors row ends in
 * an error number instead. Blanks in the expected texts count, since they pin the width a picture
 * sets. Outside the tables, a few direct calls check the shared text helpers, and one try block
 * reads the error message itself.
 */
#include "fn_test_support.h"

#include "runtime/expr/fn_convert.h"

using namespace kw::rt;
using namespace kw::rt::test;

// Without a picture the value's own decimals decide: 12.5 with 2 gives 12.50, and -0.004 with 2
// rounds to zero and must lose its sign. The currency rows count in ten-thousandths, so 15000
// prints as 1.5000. An empty picture has to act like no picture at all.
TEST(FnTransform, PlainFormOfEveryKind)
{
    runCases({
        {"TRANSFORM", {N(5)}, C("5")},
        {"TRANSFORM", {N(12.5, 2)}, C("12.50")},
        {"TRANSFORM", {N(-0.004, 2)}, C("0.00")},
        {"TRANSFORM", {N(1.0 / 3.0, -1)}, C("0.33")}, // computed: SET DECIMALS
        {"TRANSFORM", {I(-7)}, C("-7")},
        {"TRANSFORM", {Y(15000)}, C("1.5000")},
        {"TRANSFORM", {Y(-5)}, C("-0.0005")},
        {"TRANSFORM", {C("abc ")}, C("abc ")},
        {"TRANSFORM", {L(true)}, C(".T.")},
        {"TRAN", {L(false)}, C(".F.")},
        {"TRANSFORM", {D(2003, 7, 4)}, C("07/04/03")},
        {"TRANSFORM", {T(2003, 7, 4, 9, 5, 0)}, C("07/04/03 09:05:00 AM")},
        {"TRANSFORM", {Null()}, C(".NULL.")},
        {"TRANSFORM", {N(5), C("")}, C("5")},
        {"TRANSFORM", {D(2003, 7, 4), C("@D")}, C("07/04/03")},
    });
}

// The picture sets the width and the sign uses up a digit place: -5 fits 999 as " -5", but -123
// would need four places and gives stars. Surplus decimals are rounded, so 12.345 in 99.99 becomes
// 12.35. A comma with no digit before it turns into a blank, or into a star in a star picture.
TEST(FnTransform, NumberPictures)
{
    // Overflow fills the whole picture with stars, the decimal point included: 1e300 in 9.99 gives
    // four. The picture with forty decimals guards against a short number buffer, and XX offers a
    // number no digit place, so it gives stars too.
    runCases({
        {"TRANSFORM", {N(1234567.891, 3), C("9,999,999.99")}, C("1,234,567.89")},
        {"TRANSFORM", {N(1234.5, 1), C("9,999,999.99")}, C("    1,234.50")},
        {"TRANSFORM", {N(0.5, 1), C("999.99")}, C("  0.50")},
        {"TRANSFORM", {N(5), C("999")}, C("  5")},
        {"TRANSFORM", {N(-5), C("999")}, C(" -5")},
        {"TRANSFORM", {N(-1234.5, 1), C("9,999,999.99")}, C("   -1,234.50")},
        {"TRANSFORM", {N(1234), C("999")}, C("***")},
        {"TRANSFORM", {N(-123), C("999")}, C("***")},
        {"TRANSFORM", {N(12.345, 3), C("99.99")}, C("12.35")},
        {"TRANSFORM", {N(7), C("99.9")}, C(" 7.0")},
        {"TRANSFORM", {I(42), C("#####")}, C("   42")},
        {"TRANSFORM", {Y(123450), C("999.99")}, C(" 12.35")},
        {"TRANSFORM", {N(1234), C("**,***")}, C("*1,234")},
        {"TRANSFORM", {N(12), C("**,***")}, C("****12")},
        {"TRANSFORM", {N(5), C("$999")}, C("$  5")},
        {"TRANSFORM", {N(5), C("999 units")}, C("  5 units")},
        {"TRANSFORM", {N(1e300), C("9.99")}, C("****")},
        {"TRANSFORM", {N(1.5, 1), C("9." + std::string(40, '9'))}, C("1.5" + std::string(39, '0'))},
        {"TRANSFORM", {N(5), C("XX")}, C("**")},
    });
}

// A blanked zero keeps the picture's width, or one blank when there is no picture. Zeros from @L
// go between sign and digits, so -5 in 999 gives -05. @B keeps the width and moves the blanks to
// the right, while @T drops them.
TEST(FnTransform, NumberFormatCodes)
{
    // The currency sign takes the place of a leading blank if there is one; 1234567.5 leaves none,
    // so the result grows one character wider than its picture. A negative in parentheses also
    // ends up one wider: seven characters for 999.99.
    runCases({
        {"TRANSFORM", {N(0), C("@Z 999.99")}, C("      ")},
        {"TRANSFORM", {N(0), C("@Z")}, C(" ")},
        {"TRANSFORM", {N(5), C("@Z 999.99")}, C("  5.00")},
        {"TRANSFORM", {N(5), C("@L 999")}, C("005")},
        {"TRANSFORM", {N(-5), C("@L 999")}, C("-05")},
        {"TRANSFORM", {N(1234), C("@L 999,999")}, C("001,234")},
        {"TRANSFORM", {N(5), C("@B 999")}, C("5  ")},
        {"TRANSFORM", {N(5), C("@T 999")}, C("5")},
        {"TRANSFORM", {N(12.5, 1), C("@$ 9,999.99")}, C("  $12.50")},
        {"TRANSFORM", {N(-12.5, 1), C("@( 999.99")}, C("(12.50)")},
        {"TRANSFORM", {N(12.5, 1), C("@( 999.99")}, C(" 12.50")},
        {"TRANSFORM", {N(1234567.5, 1), C("@Z$ 9,999,999.99")}, C("$1,234,567.50")},
        {"TRANSFORM", {N(0), C("@Z$ 9,999,999.99")}, C("            ")},
    });
}

// With @R the literals use up no source characters, so 5551234 becomes 555-1234. A short source
// leaves blanks but keeps the literals, as in "12-  ", and a long one is cut at the picture's end.
// In the picture body "!" raises one position only, whereas @! raises the whole text.
TEST(FnTransform, TextPictures)
{
    runCases({
        {"TRANSFORM", {C("abc"), C("@!")}, C("ABC")},
        {"TRANSFORM", {C(" ab "), C("@T")}, C("ab")},
        {"TRANSFORM", {C(" ab "), C("@T!")}, C("AB")},
        {"TRANSFORM", {C("5551234"), C("@R 999-9999")}, C("555-1234")},
        {"TRANSFORM", {C("6175551234"), C("@R (999) 999-9999")}, C("(617) 555-1234")},
        {"TRANSFORM", {C("12"), C("@R 99-99")}, C("12-  ")},
        {"TRANSFORM", {C("abcdef"), C("XX")}, C("ab")},
        {"TRANSFORM", {C("abc"), C("!XX")}, C("Abc")},
        {"TRANSFORM", {C("abcd"), C("XX-X")}, C("ab-d")}, // without @R the literal overwrites
        {"TRANSFORM", {C("abc"), C("@! XXXX")}, C("ABC ")},
    });
}

TEST(FnTransform, WrongKindsAndSharedTexts)
{
    // A second argument that is not text is a type mismatch whatever the first one is; an empty
    // argument list is a different error.
    runErrors({
        {"TRANSFORM", {C("abc"), N(5)}, err::DataTypeMismatch},
        {"TRANSFORM", {N(5), L(true)}, err::DataTypeMismatch},
        {"TRANSFORM", {}, err::InvalidArgument},
    });
    // The texts other parts of the language reuse.
    LangSettings s;
    EXPECT_EQ(valueText(N(2.5, 1), s), "2.5");
    // A number this large must switch to scientific form instead of writing out all its digits.
    EXPECT_EQ(numberText(N(1e21, 0), s), "1.00000000000000E+21");
    EXPECT_EQ(strText(42.0, 6, 1), "  42.0");
    // An array has no text form, so the helper must throw and not return a made-up text.
    EXPECT_THROW(valueText(Value::array(std::make_shared<ArrayValue>(1, 0)), s), RuntimeError);
}

// CR and DB add three characters after the picture's width, and zero gets neither. Hexadecimal
// output has eight digits until the value needs more than 32 bits: 4294967296 is 2 to the 32nd and
// prints with sixteen. @L without a picture fills ten characters, sign included.
TEST(FnTransform, EveryDocumentedCodeHasItsForm)
{
    runCases({
        // @C and @X: credit after positives, debit (in place of the sign) after negatives.
        {"TRANSFORM", {N(12.5, 2), C("@C 999.99")}, C(" 12.50 CR")},
        {"TRANSFORM", {N(-12.5, 2), C("@C 999.99")}, C("-12.50")},
        {"TRANSFORM", {N(0), C("@C 999.99")}, C("  0.00")},
        {"TRANSFORM", {N(-12.5, 2), C("@X 999.99")}, C(" 12.50 DB")},
        {"TRANSFORM", {N(12.5, 2), C("@X 999.99")}, C(" 12.50")},
        {"TRANSFORM", {N(-7), C("@X")}, C("7 DB")},
        {"TRANSFORM", {N(7), C("@CX")}, C("7 CR")},
        {"TRANSFORM", {N(-7), C("@(")}, C("(7)")},
        // @0: hexadecimal, two's complement for negatives, fractions dropped.
        {"TRANSFORM", {N(1234), C("@0")}, C("0x000004D2")},
        {"TRANSFORM", {N(-1), C("@0")}, C("0xFFFFFFFF")},
        {"TRANSFORM", {N(255.9, 1), C("@0")}, C("0x000000FF")},
        {"TRANSFORM", {N(4294967296.0), C("@0")}, C("0x0000000100000000")},
        {"TRANSFORM", {I(10), C("@0")}, C("0x0000000A")},
        // @^: scientific notation; a picture gives the mantissa's places.
        {"TRANSFORM", {N(1234.5, 1), C("@^")}, C("1.2345E+03")},
        {"TRANSFORM", {N(-0.00125, 5), C("@^")}, C("-1.25E-03")},
        {"TRANSFORM", {N(1234.5, 1), C("@^ 9.99")}, C("1.23E+03")},
        // @L: leading zeros, with or without a picture; @Z blanks a zero.
        {"TRANSFORM", {N(42), C("@L")}, C("0000000042")},
        {"TRANSFORM", {N(-42), C("@L")}, C("-000000042")},
        {"TRANSFORM", {N(42), C("@L 99999")}, C("00042")},
        {"TRANSFORM", {N(0, 2), C("@Z 99.99")}, C("     ")},
        {"TRANSFORM", {N(-5), C("@$")}, C("$-5")},
        // "$$" floats the symbol next to the digits; a single "$" stays put.
        {"TRANSFORM", {N(12.5, 1), C("$$999.99")}, C("  $12.50")},
        {"TRANSFORM", {N(12.5, 1), C("$999.99")}, C("$ 12.50")},
        // @I and @J place text in its own width; @B left-aligns numbers.
        {"TRANSFORM", {C("ab    "), C("@J")}, C("    ab")},
        {"TRANSFORM", {C("ab    "), C("@I")}, C("  ab  ")},
        {"TRANSFORM", {C(" ab  "), C("@I")}, C(" ab  ")},
        {"TRANSFORM", {N(5), C("@J 9999")}, C("   5")},
        {"TRANSFORM", {N(5), C("@B 9999")}, C("5   ")},
        // @S<n> limits the width; codes combine in any order and any case.
        {"TRANSFORM", {C("abcdefgh"), C("@S3")}, C("abc")},
        {"TRANSFORM", {C("abcdefgh"), C("@s4!")}, C("ABCD")},
        {"TRANSFORM", {N(12345), C("@S2L 999999")}, C("01")},
        // Dates: @D the current form, @E British, a picture shapes the text.
        {"TRANSFORM", {D(2003, 7, 4), C("@E")}, C("04/07/03")},
        {"TRANSFORM", {D(2003, 7, 4), C("@D")}, C("07/04/03")},
        {"TRANSFORM", {EmptyDate(), C("@E")}, C("  /  /  ")},
        {"TRANSFORM", {D(2003, 7, 4), C("@R XX")}, C("07")},
        // Logicals: Y and L pictures.
        {"TRANSFORM", {L(true), C("Y")}, C("Y")},
        {"TRANSFORM", {L(false), C("Y")}, C("N")},
        {"TRANSFORM", {L(true), C("L")}, C("T")},
        {"TRANSFORM", {L(false), C("@!")}, C(".F.")},
    });
}

TEST(FnTransform, CodesWithoutATextFormAreRefused)
{
    // Typing-only codes (alphabetic only, select on entry, multiple choice)
    // and unknown ones fail instead of vanishing.
    runErrors({
        {"TRANSFORM", {C("abc"), C("@A")}, err::InvalidArgument},
        {"TRANSFORM", {C("abc"), C("@K")}, err::InvalidArgument},
        {"TRANSFORM", {C("abc"), C("@M a,b")}, err::InvalidArgument},
        {"TRANSFORM", {C("abc"), C("@Q")}, err::InvalidArgument},
        {"TRANSFORM", {N(5), C("@!W 999")}, err::InvalidArgument},
        {"TRANSFORM", {D(2003, 7, 4), C("@Y")}, err::InvalidArgument},
        {"TRANSFORM", {D(2003, 7, 4), C("@YX")}, err::InvalidArgument},
        {"TRANSFORM", {C("abc"), C("@S")}, err::InvalidArgument},
        {"TRANSFORM", {C("abc"), C("@S0")}, err::InvalidArgument},
    });
    // The message must name the refused code, so this case reads the exception's text as well.
    try {
        call("TRANSFORM", {C("abc"), C("@K")});
        // Without this line the test would pass when nothing is thrown, because the check below
        // sits in the catch block.
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("@K"), std::string::npos) << e.what();
    }
}
