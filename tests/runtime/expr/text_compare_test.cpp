// The language's table of text comparisons: `=` under SET EXACT OFF and ON,
// and `==`, with trailing blanks on either side and empty texts.
#include "runtime/expr/textcmp.h"
#include "runtime/value/compare.h"
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

using namespace kwtest;

namespace {

struct TextCase {
    const char* left;
    const char* right;
    bool eqExactOff;
    bool eqExactOn;
    bool doubleEq; // the same with either setting
};

const TextCase kTextTable[] = {
    {"abc", "abc", true, true, true},    {"ab", "abc", false, false, false},   {"abc", "ab", true, false, false},
    {"abc", "ab ", false, false, false}, {"ab", "ab ", false, true, false}, // the right text goes on: blanks too
    {"ab ", "ab", true, true, false},    {"", "ab", false, false, false},      {"ab", "", true, false, false},
    {"", "", true, true, true},          {"", "  ", false, true, false},       {"  ", "", true, true, false},
    {"abc  ", "abc", true, true, false}, {"abc", "abc  ", false, true, false},
};

std::string quoted(const char* t) { return std::string("[") + t + "]"; }

} // namespace

TEST(TextCompare, TheDocumentedTableHoldsForEveryFormOfOperand)
{
    for (const TextCase& c : kTextTable) {
        SCOPED_TRACE(quoted(c.left) + " vs " + quoted(c.right));
        for (bool exact : {false, true}) {
            LangFixture f;
            f.s.exact = exact;
            f.g.setPublic("l", Value::character(c.left));
            f.g.setPublic("r", Value::character(c.right));
            const bool eq = exact ? c.eqExactOn : c.eqExactOff;
            // Literals compare through byte views, variables through values.
            for (const auto& [l, r] :
                 {std::pair<std::string, std::string>{quoted(c.left), quoted(c.right)}, {"m.l", "m.r"}}) {
                SCOPED_TRACE(l + " " + r + (exact ? " exact on" : " exact off"));
                EXPECT_EQ(f.eval(l + " = " + r).logical(), eq);
                EXPECT_EQ(f.eval(l + " == " + r).logical(), c.doubleEq);
                EXPECT_EQ(f.eval(l + " <> " + r).logical(), !eq);
                EXPECT_EQ(f.eval(l + " # " + r).logical(), !eq);
                // Exactly one of <, =, > holds, and <=, >= agree with them.
                const bool lt = f.eval(l + " < " + r).logical();
                const bool gt = f.eval(l + " > " + r).logical();
                EXPECT_EQ(int(lt) + int(gt) + int(eq), 1);
                EXPECT_EQ(f.eval(l + " <= " + r).logical(), lt || eq);
                EXPECT_EQ(f.eval(l + " >= " + r).logical(), gt || eq);
            }
            // The same rules where values meet outside the evaluator (LOOKUP,
            // ASCAN).
            const TextMatch m = exact ? TextMatch::Padded : TextMatch::Prefix;
            EXPECT_EQ(equalValues(Value::character(c.left), Value::character(c.right), m), eq);
            EXPECT_EQ(textEquals(c.left, c.right, m), eq);
            EXPECT_EQ(textEquals(c.left, c.right, TextMatch::Identical), c.doubleEq);
        }
    }
}

TEST(TextCompare, ALeftTextThatEndsFirstOrdersBeforeTheRightOne)
{
    struct Case {
        const char* expr;
        bool exactOff;
        bool exactOn;
    };
    const Case cases[] = {
        {"'ab' < 'ab '", true, false},                                   // padded, the two are equal with exact on
        {"'ab' < 'abc'", true, true},  {"'abd' < 'abc '", false, false}, // the bytes decide before the end
        {"'abc' > 'ab'", false, true},                                   // cut to the right text: equal with exact off
        {"'' < ' '", true, false},     {"'b' > 'abc'", true, true},
    };
    for (const Case& c : cases) {
        LangFixture f;
        f.s.exact = false;
        EXPECT_EQ(f.eval(c.expr).logical(), c.exactOff) << c.expr << " exact off";
        f.s.exact = true;
        EXPECT_EQ(f.eval(c.expr).logical(), c.exactOn) << c.expr << " exact on";
    }
}

// The word-at-a-time equality agrees with comparing byte by byte, for every
// length up to past a word and a difference at every place.
TEST(TextCompare, ShortTextsCompareEqualOnlyWhenEveryByteIs)
{
    const std::string base = "ABCDEFGHIJKLMNOPQR";
    for (size_t n = 0; n <= base.size(); ++n) {
        const std::string a = base.substr(0, n);
        EXPECT_TRUE(sameBytes(a.data(), a.c_str(), n));
        EXPECT_TRUE(paddedEqual(a, a + "  "));
        for (size_t at = 0; at < n; ++at) {
            std::string b = a;
            b[at] = '\xE9';
            SCOPED_TRACE("length " + std::to_string(n) + ", byte " + std::to_string(at));
            EXPECT_FALSE(sameBytes(a.data(), b.data(), n));
            EXPECT_FALSE(paddedEqual(a, b));
            EXPECT_FALSE(textEquals(b, a, TextMatch::Prefix));
            EXPECT_FALSE(textEquals(a, b, TextMatch::Identical));
            EXPECT_EQ(compareTextView(a, b) == 0, paddedEqual(a, b));
        }
        EXPECT_FALSE(paddedEqual(a, a + " x"));
    }
}
