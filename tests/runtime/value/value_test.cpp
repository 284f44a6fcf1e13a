/*
 * Pins down the value layer that table fields and variables rest on: the kinds a Value can hold,
 * how values compare, one-based arrays, day numbers and the byte-to-Unicode conversion. Much of it
 * concerns ownership. A Value may read text lent by a buffer, but copying, moving or assigning it
 * gives the target its own bytes, and the last tests change the buffer afterwards to prove that.
 * Wrong kinds and bad indexes are reported by throwing RuntimeError.
 */
#include "runtime/value/codepage.h"
#include "runtime/value/compare.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"
#include "runtime/value/value.h"

#include <gtest/gtest.h>

using namespace kw::rt;

TEST(Value, BlankValuePerFieldType)
{
    struct Case {
        char type;
        int width;
        char letter;
    };
    const Case cases[] = {{'C', 5, 'C'}, {'N', 8, 'N'}, {'I', 4, 'N'}, {'Y', 8, 'Y'}, {'D', 8, 'D'},
                          {'T', 8, 'T'}, {'L', 1, 'L'}, {'M', 4, 'C'}, {'B', 8, 'N'}};
    for (const auto& c : cases) {
        const Value v = blankValue(c.type, c.width, 2);
        EXPECT_EQ(v.typeLetter(), c.letter) << c.type;
    }
    // A blank character value is filled to the field width, not empty; a blank date is day 0.
    EXPECT_EQ(blankValue('C', 5).text(), "     ");
    EXPECT_EQ(blankValue('D').julianDay(), 0);
    EXPECT_FALSE(Value().logical());
}

TEST(Value, WrongKindIsTypeMismatch)
{
    try {
        (void)Value::character("x").number();
        // Reached only if number() did not throw. The catch is written out so that the error
        // number can be checked too.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DataTypeMismatch);
    }
}

TEST(Value, CurrencyKeepsFourDecimalsExactly)
{
    // Currency is held as a whole number of ten-thousandths: 15000 units are 1.5, and this value
    // is 1234567890.1234.
    const Value v = Value::currency(12345678901234);
    EXPECT_EQ(v.currencyUnits(), 12345678901234);
    EXPECT_DOUBLE_EQ(Value::currency(15000).number(), 1.5);
}

// Prefix asks whether the left text starts with the right one, so the order of the operands
// matters: abc matches ab, but ab does not match abc, and an empty right side matches. Padded
// ignores trailing blanks, and Identical counts them.
TEST(Value, TextComparisonModes)
{
    struct Case {
        const char* a;
        const char* b;
        TextMatch m;
        bool eq;
    };
    const Case cases[] = {
        {"abc", "ab", TextMatch::Prefix, true},     {"abc", "ab", TextMatch::Padded, false},
        {"abc  ", "abc", TextMatch::Padded, true},  {"abc  ", "abc", TextMatch::Identical, false},
        {"abc", "", TextMatch::Prefix, true},       {"ab", "abc", TextMatch::Prefix, false},
        {"abc", "abc", TextMatch::Identical, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(equalValues(Value::character(c.a), Value::character(c.b), c.m), c.eq) << c.a << "|" << c.b;
    EXPECT_GT(compareValues(Value::character("ab"), Value::character("ab\x01")), 0); // blank pads above a control
    EXPECT_GT(compareValues(Value::character("b"), Value::character("abc")), 0);
    EXPECT_EQ(compareValues(Value::integer(2), Value::numeric(2.0)), 0);
    EXPECT_THROW(compareValues(Value::integer(2), Value::character("2")), RuntimeError);
}

TEST(Value, ArraysAreOneBasedAndRedimensionKeepsElements)
{
    ArrayValue a(2, 3);
    a.at(2, 3) = Value::integer(6);
    // Elements are numbered row by row: with 3 columns, row 2, column 3 is (2 - 1) * 3 + 3 = 6.
    EXPECT_EQ(a.element(6).integerValue(), 6);
    EXPECT_THROW(a.at(3, 1), RuntimeError);
    a.redimension(3, 3);
    EXPECT_EQ(a.at(2, 3).integerValue(), 6);
    // The elements of the added row start as logical false.
    EXPECT_FALSE(a.at(3, 3).logical());
    // Zero columns makes a one-dimensional array, here with elements 1 to 4.
    ArrayValue one(4, 0);
    EXPECT_THROW(one.at(5), RuntimeError);
}

TEST(Date, JulianRoundTrip)
{
    EXPECT_EQ(julianFromYmd(2000, 1, 1), 2451545);
    EXPECT_EQ(dayOfWeek(julianFromYmd(2026, 12, 27)), 1); // a Sunday
    // The days run from 1 January of year 1 (1721426) to 1 January 2100 (2488070).
    for (int jd : {2451545, 2460000, 1721426, 2488070}) {
        const Ymd d = ymdFromJulian(jd);
        EXPECT_EQ(julianFromYmd(d.year, d.month, d.day), jd);
    }
    // 2025 is no leap year. A date that does not exist gives 0, the same number as a blank date.
    EXPECT_EQ(julianFromYmd(2025, 2, 29), 0);
}

// The bytes include 0, so the conversion must go by length and not stop at a terminator. The other
// direction can lose text: a character the code page lacks becomes a question mark.
TEST(Codepage, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(fromQString(toQString(all)), all);
    EXPECT_EQ(toQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(fromQString(QString::fromUtf8("\xe2\x82\xac \xe4\xb8\xad")), "\x80 ?");
}

// A borrowed text reads the bytes it was lent; every copy or move of it
// holds its own, so whatever is kept survives the bytes changing.
TEST(Value, BorrowedTextIsCopiedWhenKept)
{
    std::string row = "Adams     Brown     ";
    // The first of two ten-byte fields in row. The view and the loans made from it hold only while
    // row keeps its buffer.
    const std::string_view first(row.data(), 10);
    const Value lent = Value::borrowedText(first);
    EXPECT_TRUE(lent.borrowed());
    EXPECT_EQ(lent.textView().data(), row.data());

    Value copied = lent;
    std::vector<Value> kept;
    kept.push_back(lent);
    // The targets differ on purpose: this one already owns text, and the next holds a number, so
    // assignment has to replace both sorts of content.
    Value assigned = Value::character("a longer text that is on the heap");
    assigned = lent;
    Value number = Value::numeric(3);
    number = lent;
    Value moved = Value::borrowedText(first);
    // Moving does not pass the loan on; the target gets its own bytes.
    Value target = std::move(moved);
    for (const Value* v : {&copied, &kept[0], &assigned, &number, &target})
        EXPECT_FALSE(v->borrowed());

    // Ten bytes replace ten, so the buffer stays where it is and lent can still be read.
    row.replace(0, 10, "Zzzzzzzzzz");
    EXPECT_EQ(lent.textView(), "Zzzzzzzzzz"); // still lent
    for (const Value* v : {&copied, &kept[0], &assigned, &number, &target})
        EXPECT_EQ(v->text(), "Adams     ");

    // Owning in place, and comparisons that read through the loan.
    const Value again = Value::borrowedText(std::string_view(row.data() + 10, 10));
    EXPECT_TRUE(equalValues(again, Value::character("Brown"), TextMatch::Padded));
    EXPECT_EQ(compareValues(again, Value::character("Adams")), 1);
    EXPECT_TRUE(again.sameAs(Value::character("Brown     ")));
    // Turns the loan into an owned copy, though the value is const. It has to come before row is
    // overwritten, or the text would read as # signs.
    again.own();
    row.assign(20, '#');
    EXPECT_EQ(again.text(), "Brown     ");
}

TEST(Value, KindsSurviveCopyMoveAndSelfAssignment)
{
    auto arr = std::make_shared<ArrayValue>(2, 0);
    const std::vector<Value> values = {Value::character("short"),
                                       Value::character(std::string(100, 'x')),
                                       Value::numeric(1.25, 2),
                                       Value::integer(-7),
                                       Value::currency(123456),
                                       Value::date(2460000),
                                       Value::dateTime(int64_t{2460000} * 86'400'000 + 5),
                                       Value::logical(true),
                                       Value::null(),
                                       Value::array(arr)};
    for (const Value& v : values) {
        Value a = v;
        EXPECT_TRUE(a.sameAs(v)) << v.typeLetter();
        EXPECT_EQ(a.decimals(), v.decimals());
        Value b = std::move(a);
        EXPECT_TRUE(b.sameAs(v)) << v.typeLetter();
        Value& self = b;
        // Assignment through the alias must not drop the content before copying it.
        b = self;
        EXPECT_TRUE(b.sameAs(v)) << v.typeLetter();
        // Each kind is assigned over each kind, by copy and then by move, since the old content
        // has to be released correctly whatever it was.
        for (const Value& other : values) {
            Value c = other;
            c = v;
            EXPECT_TRUE(c.sameAs(v)) << other.typeLetter() << " <- " << v.typeLetter();
            Value d = other;
            d = Value(v);
            EXPECT_TRUE(d.sameAs(v)) << other.typeLetter() << " <- " << v.typeLetter();
        }
    }
    // An array assigned one of its own elements.
    arr->element(1) = Value::character(std::string(40, 'y'));
    Value holder = Value::array(arr);
    // The source lies inside the array that holder gives up here. arr holds the array too, so the
    // element outlives the assignment.
    holder = arr->element(1);
    EXPECT_EQ(holder.text(), std::string(40, 'y'));
}
