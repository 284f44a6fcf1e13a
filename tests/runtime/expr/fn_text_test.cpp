/*
 * Checks the text built-ins and then the table that holds the built-ins. The text tests are rows
 * of calls and expected results, covering trimming, case, padding, searching, replacing and
 * pattern matching, followed by the errors. The table tests look at names, argument counts and
 * abbreviations. The last one walks the whole table and calls nearly each function with extreme
 * values, so a newly added built-in is covered there without a row of its own.
 */
#include "fn_test_support.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

using namespace kw::rt;
using namespace kw::rt::test;

TEST(FnText, TrimCutAndMeasure)
{
    // Positions count from 1 and lengths are clipped to the text: LEFT with a negative length is
    // empty, and SUBSTR starting past the end is too. A fractional length is cut, so 1.9 takes one
    // character. LEN counts trailing blanks and control characters. Short names such as ALLT and
    // RIGH go through the abbreviation lookup.
    runCases({
        {"ALLTRIM", {C("  ab c  ")}, C("ab c")},
        {"ALLT", {C("   ")}, C("")},
        {"LTRIM", {C("  a ")}, C("a ")},
        {"RTRIM", {C(" a  ")}, C(" a")},
        {"TRIM", {C(" a  ")}, C(" a")},
        {"LEFT", {C("abcdef"), N(3)}, C("abc")},
        {"LEFT", {C("ab"), N(5)}, C("ab")},
        {"LEFT", {C("ab"), N(-1)}, C("")},
        {"LEFT", {C("abc"), N(1.9, 1)}, C("a")},
        {"LEFTC", {C("abc"), I(2)}, C("ab")},
        {"RIGHT", {C("abcdef"), N(2)}, C("ef")},
        {"RIGH", {C("ab"), N(9)}, C("ab")},
        {"SUBSTR", {C("abcdef"), N(2), N(3)}, C("bcd")},
        {"SUBSTR", {C("abcdef"), N(4)}, C("def")},
        {"SUBSTR", {C("abc"), N(5)}, C("")},
        {"SUBSTR", {C("abc"), N(2), N(0)}, C("")},
        {"SUBSTR", {C("abc"), N(2), N(99)}, C("bc")},
        {"SUBS", {C("abcdef"), N(3), N(2)}, C("cd")},
        {"SUBSTRC", {C("abcdef"), N(3), N(2)}, C("cd")},
        {"LEN", {C("abc  ")}, N(5)},
        {"LEN", {C("")}, N(0)},
        {"LENC", {C("\r\n")}, N(2)},
    });
}

TEST(FnText, CaseFollowsTheCodePage)
{
    // Upper and lower case are not a fixed distance apart: E9 pairs with C9 but FF with 9F, so
    // shifting by 32 would fail. PROPER starts a word after a blank, not after an apostrophe. The
    // IS functions look at the first character alone. Some literals are split because a hex escape
    // would otherwise swallow a following letter such as B.
    runCases({
        {"UPPER", {C("abc\xE9\xFF")}, C("ABC\xC9\x9F")},
        {"UPPER", {C("\xDF")}, C("\xDF")}, // sharp s has no capital here
        {"LOWER",
         {C("\xC0"
            "B\x8A")},
         C("\xE0"
           "b\x9A")},
        {"PROPER", {C("jOHN o'brien  smith")}, C("John O'brien  Smith")},
        {"ISALPHA",
         {C("\xE9"
            "1")},
         L(true)},
        {"ISALPHA", {C("1a")}, L(false)},
        {"ISALPHA", {C("")}, L(false)},
        {"ISDIGIT", {C("1a")}, L(true)},
        {"ISUPPER", {C("Ab")}, L(true)},
        {"ISLOWER", {C("Ab")}, L(false)},
        {"ISLOWER", {C("\xE9")}, L(true)},
    });
}

TEST(FnText, PaddingTruncatesOnTheRightAndConvertsValues)
{
    // Text that is too long keeps its left end, even in PADL. PADC puts the odd blank on the
    // right: three spare places become one before and two after. Of the fill text just the first
    // character is used, and an empty fill means blanks. Numbers and dates are turned into text
    // first, a date in its DTOC form.
    runCases({
        {"SPACE", {N(3)}, C("   ")},
        {"SPACE", {N(0)}, C("")},
        {"REPLICATE", {C("ab"), N(3)}, C("ababab")},
        {"REPL", {C("ab"), N(0)}, C("")},
        {"PADR", {C("ab"), N(5)}, C("ab   ")},
        {"PADR", {C("abcdef"), N(3)}, C("abc")},
        {"PADL", {C("ab"), N(5), C("*")}, C("***ab")},
        {"PADL", {C("abcdef"), N(3)}, C("abc")},
        {"PADC", {C("ab"), N(5)}, C(" ab  ")},
        {"PADC", {C("ab"), N(6), C("-x")}, C("--ab--")},
        {"PADR", {C("ab"), N(4), C("")}, C("ab  ")},
        {"PADL", {N(5), N(4)}, C("   5")},
        {"PADR", {N(1.5, 1), N(5)}, C("1.5  ")},
        {"PADL", {I(-12), N(5)}, C("  -12")},
        {"PADR", {D(2003, 7, 4), N(10)}, C("07/04/03  ")},
    });
}

TEST(FnText, SearchAndCount)
{
    // The searched-for text comes first, and the result is a position from 1, or 0 when there is
    // no match. RAT counts occurrences from the right but still reports the position from the
    // left: the second b from the end of abcb is at 2. CHR(0) is compared with a sized string,
    // because a plain literal carries no length and would end at its first zero byte.
    runCases({
        {"AT", {C("b"), C("abcb")}, N(2)},
        {"AT", {C("b"), C("abcb"), N(2)}, N(4)},
        {"AT", {C("b"), C("abcb"), N(3)}, N(0)},
        {"AT", {C("x"), C("abc")}, N(0)},
        {"AT", {C(""), C("abc")}, N(0)},
        {"AT", {C("abcd"), C("abc")}, N(0)},
        {"AT", {C("aa"), C("aaaa"), N(2)}, N(2)}, // occurrences may overlap
        {"AT", {C("B"), C("abc")}, N(0)},
        {"ATC", {C("B"), C("abc")}, N(2)},
        {"ATC", {C("\xC9"), C("caf\xE9")}, N(4)},
        {"RAT", {C("b"), C("abcb")}, N(4)},
        {"RAT", {C("b"), C("abcb"), N(2)}, N(2)},
        {"RAT", {C("z"), C("abcb")}, N(0)},
        {"OCCURS", {C(","), C("a,b,,c")}, N(3)},
        {"OCCURS", {C(""), C("abc")}, N(0)},
        {"OCCURS", {C("x"), C("")}, N(0)},
        {"ASC", {C("A")}, N(65)},
        {"ASC", {C("")}, N(0)},
        {"ASC", {C("\xE9")}, N(233)},
        {"CHR", {N(65)}, C("A")},
        {"CHR", {N(0)}, C(std::string(1, '\0'))},
    });
}

TEST(FnText, ReplaceAndInsert)
{
    // STUFF appends when the start lies past the end and clips a count that is too large. STRTRAN
    // does not search its own replacements, so doubling each dash in a--b ends with four. Its
    // further arguments are the first occurrence to replace, how many, and 1 to ignore case; -1
    // leaves the first two at their defaults. CHRTRAN pairs characters by position and drops those
    // without a partner: with ab and X, a becomes X and b disappears.
    runCases({
        {"STUFF", {C("abcdef"), N(2), N(3), C("XY")}, C("aXYef")},
        {"STUFF", {C("abc"), N(4), N(0), C("d")}, C("abcd")},
        {"STUFF", {C("abc"), N(9), N(0), C("d")}, C("abcd")},
        {"STUFF", {C("abc"), N(2), N(10), C("")}, C("a")},
        {"STRTRAN", {C("a-b-c"), C("-"), C("+")}, C("a+b+c")},
        {"STRTRAN", {C("a-b-c"), C("-")}, C("abc")},
        {"STRTRAN", {C("a--b"), C("-"), C("--")}, C("a----b")},
        {"STRTRAN", {C("a-b-c-d"), C("-"), C("+"), N(2)}, C("a-b+c+d")},
        {"STRTRAN", {C("a-b-c-d"), C("-"), C("+"), N(2), N(1)}, C("a-b+c-d")},
        {"STRTRAN", {C("a-b-c-d"), C("-"), C("+"), N(-1), N(2)}, C("a+b+c-d")},
        {"STRTRAN", {C("aBcb"), C("b"), C("x"), N(1), N(-1), N(1)}, C("axcx")},
        {"STRTRAN", {C("abc"), C(""), C("x")}, C("abc")},
        {"STRTRAN", {C("\r\nx\r\n"), C("\r\n"), C("")}, C("x")},
        {"CHRTRAN", {C("abcabc"), C("ab"), C("X")}, C("XcXc")},
        {"CHRTRAN", {C("a-b;c"), C("-;"), C("")}, C("abc")},
        {"CHRTRAN", {C("abc"), C("abc"), C("xyz")}, C("xyz")},
    });
}

TEST(FnText, PatternsWordsAndExtracts)
{
    // LIKE ignores trailing blanks in the text but not case. The last argument of STREXTRACT is a
    // sum of flags: 1 ignores case, 2 accepts a missing end mark, 4 keeps the marks in the result.
    // An empty begin mark means the start of the text. Neighbouring separators count as one, so
    // a,b,,c has three words and the third is c.
    runCases({
        {"LIKE", {C("ab*"), C("abcdef")}, L(true)},
        {"LIKE", {C("a?c"), C("abc")}, L(true)},
        {"LIKE", {C("a?c"), C("abbc")}, L(false)},
        {"LIKE", {C("*c"), C("abc  ")}, L(true)},
        {"LIKE", {C("abc"), C("ABC")}, L(false)},
        {"LIKE", {C("a*b*c"), C("axxbyyc")}, L(true)},
        {"LIKE", {C("a*b*c"), C("axxbyyd")}, L(false)},
        {"LIKE", {C("*"), C("")}, L(true)},
        {"STREXTRACT", {C("<a>1</a><a>2</a>"), C("<a>"), C("</a>")}, C("1")},
        {"STREXTRACT", {C("<a>1</a><a>2</a>"), C("<a>"), C("</a>"), N(2)}, C("2")},
        {"STREXTRACT", {C("<a>1</a><a>2</a>"), C("<a>"), C("</a>"), N(3)}, C("")},
        {"STREXTRACT", {C("x<a>1</a>"), C("<a>"), C("</a>"), N(1), N(4)}, C("<a>1</a>")},
        {"STREXTRACT", {C("<a>1"), C("<a>"), C("</a>")}, C("")},
        {"STREXTRACT", {C("<a>1"), C("<a>"), C("</a>"), N(1), N(2)}, C("1")},
        {"STREXTRACT", {C("<A>1</a>"), C("<a>"), C("</A>"), N(1), N(1)}, C("1")},
        {"STREXTRACT", {C("key=val;"), C(""), C("=")}, C("key")},
        {"GETWORDCOUNT", {C("  one two\tthree\r\nfour ")}, N(4)},
        {"GETWORDCOUNT", {C("a,b,,c"), C(",")}, N(3)},
        {"GETWORDCOUNT", {C("")}, N(0)},
        {"GETWORDNUM", {C("one two three"), N(2)}, C("two")},
        {"GETWORDNUM", {C("a,b,,c"), N(3), C(",")}, C("c")},
        {"GETWORDNUM", {C("one"), N(5)}, C("")},
    });
}

TEST(FnText, BlankAndNull)
{
    // An empty date is blank but the number zero is not. A null in any of the positions tried here
    // gives null, not an error.
    runCases({
        {"ISBLANK", {C("   ")}, L(true)},
        {"ISBLANK", {N(0)}, L(false)},
        {"ISBLANK", {EmptyDate()}, L(true)},
        {"UPPER", {Null()}, Null()},
        {"LEN", {Null()}, Null()},
        {"SUBSTR", {C("abc"), Null()}, Null()},
    });
}

TEST(FnText, WrongKindsAndBadArguments)
{
    // Since positions count from 1, SUBSTR from 0 is an error, although LEFT accepts a negative
    // length. Results too large to build, such as two billion characters from REPLICATE, must be
    // refused with an error.
    runErrors({
        {"UPPER", {N(5)}, err::DataTypeMismatch},
        {"LEFT", {C("a"), C("b")}, err::DataTypeMismatch},
        {"LEN", {D(2003, 7, 4)}, err::DataTypeMismatch},
        {"PADR", {L(true), N(3)}, err::DataTypeMismatch},
        {"AT", {N(1), C("1")}, err::DataTypeMismatch},
        {"SUBSTR", {C("abc"), N(0)}, err::InvalidArgument},
        {"SPACE", {N(-1)}, err::InvalidArgument},
        {"SPACE", {N(1e12)}, err::InvalidArgument},
        {"REPLICATE", {C("ab"), N(1e9)}, err::InvalidArgument},
        {"AT", {C("a"), C("b"), N(0)}, err::InvalidArgument},
        {"STUFF", {C("abc"), N(0), N(1), C("")}, err::InvalidArgument},
        {"STRTRAN", {C("abc"), C("b"), C("x"), N(0)}, err::InvalidArgument},
        {"CHR", {N(256)}, err::InvalidArgument},
        {"CHR", {N(-1)}, err::InvalidArgument},
        {"PADL", {C("a"), N(-2)}, err::InvalidArgument},
        {"LEFT", {C("a")}, err::InvalidArgument}, // too few arguments for the table
        {"LEN", {C("a"), C("b")}, err::InvalidArgument},
        {"SYS", {N(0)}, err::NotAvailable},
    });
}

TEST(FnText, UniqueNamesGrowWithinTheProcess)
{
    std::string previous;
    for (int i = 0; i < 50; ++i) {
        const std::string name = call("SYS", {N(2015)}).text();
        // Must stop the test here, as the lines below read the first character and step past it.
        ASSERT_EQ(name.size(), 10u);
        EXPECT_EQ(name[0], '_');
        EXPECT_TRUE(std::all_of(name.begin() + 1, name.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        })) << name;
        // The names have equal length and digits sort before capitals, so plain text comparison
        // shows growth. The first name is compared with an empty string and passes.
        EXPECT_GT(name, previous);
        previous = name;
    }
}

TEST(FnTable, SortedUniqueAndReachableByName)
{
    const auto all = allBuiltins();
    ASSERT_FALSE(all.empty());
    std::set<std::string_view> names;
    for (const auto& b : all) {
        // A set refuses a second equal name, which reports the duplicate.
        EXPECT_TRUE(names.insert(b.name).second) << b.name;
        EXPECT_LE(b.minArgs, b.maxArgs) << b.name;
        EXPECT_TRUE(std::none_of(b.name.begin(), b.name.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
        // Compares addresses, so allBuiltins must expose the same entries that findBuiltin
        // searches, not copies. A full name must also win over longer ones that begin with it, as
        // DATE does over DATETIME.
        EXPECT_EQ(findBuiltin(b.name), &b) << b.name;
    }
}

TEST(FnTable, AbbreviationsOfFourOrMoreLetters)
{
    struct Abbrev {
        const char* given;
        const char* found;
    };
    // A null entry means that nothing may be found. SUB and ALL are below four letters, and
    // SUBSTRING is longer than the name it resembles. GETW fits both GETWORDCOUNT and GETWORDNUM,
    // which part ways after it, so it is refused; SUBS fits SUBSTR and SUBSTRC, where one name
    // merely extends the other, and finds the shorter.
    const Abbrev cases[] = {
        {"SUBS", "SUBSTR"},    {"SUBST", "SUBSTR"},        {"SUBSTRC", "SUBSTRC"}, {"RIGH", "RIGHT"},
        {"TRAN", "TRANSFORM"}, {"DATET", "DATETIME"},      {"DATE", "DATE"},       {"GOMO", "GOMONTH"},
        {"SECO", "SECONDS"},   {"STRE", "STREXTRACT"},     {"STRT", "STRTRAN"},    {"LOG1", "LOG10"},
        {"GETW", nullptr},     {"GETWORDN", "GETWORDNUM"}, {"SUB", nullptr},       {"ALL", nullptr},
        {"XYZW", nullptr},     {"SUBSTRING", nullptr},     {"", nullptr},          {"BITL", "BITLSHIFT"},
    };
    for (const auto& c : cases) {
        const BuiltinInfo* b = findBuiltin(c.given);
        if (!c.found) {
            EXPECT_EQ(b, nullptr) << c.given;
        } else {
            // Guards the dereference below; unlike EXPECT_EQ, it leaves the test at once.
            ASSERT_NE(b, nullptr) << c.given;
            EXPECT_EQ(b->name, c.found) << c.given;
        }
    }
}

// Tries combinations of extreme arguments on the built-ins and ignores the values returned; just
// the kind of failure matters. INT32_MIN and INT64_MIN are included because they have no positive
// counterpart, so negating them in their own type would overflow.
TEST(FnTable, EveryFunctionAnswersOddArgumentsWithAValueOrAnError)
{
    // Extremes of every kind, in every position: a built-in may refuse them
    // with a run-time error but must not crash or misbehave (the sanitizer
    // build runs this too).
    const std::vector<Value> odd = {
        C(""),
        C("  "),
        C(std::string(300, 'x') + " \r\n"),
        N(-1),
        N(0),
        N(2.5, 1),
        N(1e9),
        N(-1e15),
        N(std::nan("")),
        N(HUGE_VAL),
        I(INT32_MIN),
        Y(INT64_MIN),
        Y(INT64_MAX),
        D(9999, 12, 31),
        D(1, 1, 1),
        EmptyDate(),
        T(2003, 7, 4, 23, 59, 59),
        L(true),
        Null(),
    };
    for (const auto& b : allBuiltins()) {
        if (b.name == "SYS")
            continue; // names depend on the clock; covered on their own
        // Three positions keep the run short: 19 values give 6,859 combinations for three
        // arguments but 130,321 for four. A function that needs more than three still gets its
        // minimum.
        const int most = std::max(b.minArgs, std::min(b.maxArgs, 3));
        for (int n = b.minArgs; n <= most; ++n) {
            // One index into odd per argument, counted up like an odometer. With no arguments the
            // vector is empty, and the loop below makes one call and stops.
            std::vector<size_t> pick(static_cast<size_t>(n), 0);
            for (;;) {
                std::vector<Value> args;
                for (size_t i : pick)
                    args.push_back(odd[i]);
                try {
                    (void)call(b.name, args);
                } catch (const RuntimeError& e) {
                    // Error numbers beyond these four fail the test, and an exception of another
                    // type is not caught here and ends it.
                    EXPECT_TRUE(e.number() == err::DataTypeMismatch || e.number() == err::InvalidArgument ||
                                e.number() == err::NotAvailable || e.number() == 1307)
                        << b.name << " raised " << e.number();
                }
                size_t k = 0;
                // Advances the first index and carries on overflow: 18, 0 becomes 0, 1. When the
                // last index wraps too, k reaches the size and the combinations are used up.
                while (k < pick.size() && ++pick[k] == odd.size())
                    pick[k++] = 0;
                if (k == pick.size())
                    break;
            }
        }
    }
}
