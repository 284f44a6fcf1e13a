// Text tidying, wrapping and formatting, as case tables.
#include "core/utilities/utilities_system.h"
#include "core/utilities/utilities_text.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace kw::core;
using kw::rt::Value;

// The rows fix how the rules combine: runs of blanks shrink to one, blanks next to a line break
// go, repeated breaks shrink to one, and both ends are trimmed. In "a \r\n \r\n b" the blank
// between the two breaks has to go as well, or they would not count as repeated.
TEST(UtilitiesText, StrStrip)
{
    struct Case {
        const char* in;
        bool upper;
        const char* want;
    } cases[] = {
        {"  a  b  ", false, "a b"},
        {"\r\n\r\n a\r\n", false, "a"},
        {"a\r\n\r\n\r\nb", false, "a\r\nb"},
        {"a  \r\n  b", false, "a\r\nb"},
        {"a \r\n \r\n b", false, "a\r\nb"},
        {"ab  c", false, "ab c"},
        {"abc d  e", false, "abc d e"} /* double blank among the last three */,
        {"x   ", false, "x"},
        {"main  st", true, "MAIN ST"},
        {"", false, ""},
        {" \r\n ", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str_strip(c.in, c.upper), c.want) << c.in;
}

// str_pack works on its argument: it returns the first line and leaves in the source only what is
// still to be wrapped, so calling it again yields the next line.
TEST(UtilitiesText, StrPack)
{
    // A text with no blank is cut hard at the width: 25 letters at 10 give 10 and 15. A line break
    // within reach, or directly behind the width, ends the line and is dropped. Otherwise the cut
    // falls at a blank, which is dropped too. A width of zero or less takes nothing and leaves the
    // source as it was, trailing blank included.
    struct Case {
        const char* source;
        int wanted;
        const char* line;
        const char* rest;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 10, "ABCDEFGHIJ", "KLMNOPQRSTUVWXY"},
        {"ABCDEFGHIJ\r\nKLMNO", 10, "ABCDEFGHIJ", "KLMNO"},
        {"AB\r\nCD", 10, "AB", "CD"},
        {"short", 10, "short", ""},
        {"the quick brown fox", 10, "the quick", "brown fox"},
        {"the quick brown", 9, "the quick", "brown"} /* blank right after the width */,
        {"  padded  ", 10, "padded", ""},
        {"untouched ", 0, "", "untouched "},
        {"untouched", -3, "", "untouched"},
        {"", 5, "", ""},
    };
    for (const Case& c : cases) {
        std::string src = c.source;
        // This call shortens src, so the check of the rest has to come after it.
        EXPECT_EQ(str_pack(src, c.wanted), c.line) << c.source;
        EXPECT_EQ(src, c.rest) << c.source;
    }
}

TEST(UtilitiesText, BoxStringAndHtml)
{
    // Empty and blank-only elements are skipped and the others trimmed, so six elements give two
    // lines with no gap between them.
    const std::array<std::string, 6> a = {"", " Acme Shoes ", "", "12 Main St", "  ", ""};
    EXPECT_EQ(boxstring(a), "Acme Shoes\r\n12 Main St");
    EXPECT_EQ(boxhtml(a), "<p>Acme Shoes<br>12 Main St</p>");
    const std::array<std::string, 2> none = {"", " "};
    EXPECT_EQ(boxstring(none), "");
    // With nothing to show, the HTML still has its paragraph tags, while the plain text is empty.
    EXPECT_EQ(boxhtml(none), "<p></p>");

    // Names and addresses come from data: they stay text in the HTML.
    const std::array<std::string, 3> marked = {"Smith & Sons <b>", "\"Main\" St's", "<script>x</script>"};
    EXPECT_EQ(boxhtml(marked),
              "<p>Smith &amp; Sons &lt;b&gt;<br>&quot;Main&quot; St&#39;s<br>&lt;script&gt;x&lt;/script&gt;</p>");
    EXPECT_EQ(boxstring(marked), "Smith & Sons <b>\r\n\"Main\" St's\r\n<script>x</script>") << "plain text unchanged";
}

TEST(UtilitiesText, PhonesOrdinalsAndDigits)
{
    // The phone must have seven digits once trimmed; with six, eight or none the whole answer is
    // empty, even with a good area code. Area and extension appear only when their leading number
    // is above zero, but then as their trimmed text: " 212x" reads as 212 and prints as 212x,
    // while "0x1F" reads as 0 and is dropped.
    struct Phone {
        const char* area;
        const char* phone;
        const char* extension;
        const char* want;
    } phones[] = {
        {"0", "5551234", "", "555-1234"},
        {"212", " 5551234 ", "12", "(212) 555-1234 X12"},
        {"", "5551234", "0", "555-1234"},
        {"212", "555123", "", ""},
        {"212", "", "", ""},
        {"212", "55512345", "", ""},
        // The values are read as VAL reads them: no hexadecimal, no words.
        {"0x1F", "5551234", "0x10", "555-1234"},
        {"inf", "5551234", "nan", "555-1234"},
        {" 212x", "5551234", "12b", "(212x) 555-1234 X12b"},
        {"-212", "5551234", "-5", "555-1234"},
        {"0.5", "5551234", "", "(0.5) 555-1234"},
    };
    for (const Phone& p : phones)
        EXPECT_EQ(ape(p.area, p.phone, p.extension), p.want) << p.area << " " << p.phone << " " << p.extension;

    // The last digit picks the ending unless the last two are 11, 12 or 13: 121 ends in 21 and
    // gets "st", 1013 ends in 13 and gets "th". The sign does not matter, as -11 shows.
    struct Ord {
        double n;
        const char* want;
    } ords[] = {{1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},   {10, "th"},   {11, "th"},  {12, "th"},  {13, "th"},
                {21, "st"},  {22, "nd"},  {23, "rd"},  {31, "st"},  {0, "th"},    {111, "th"}, {112, "th"}, {113, "th"},
                {211, "th"}, {101, "st"}, {102, "nd"}, {121, "st"}, {1013, "th"}, {-11, "th"}};
    for (const Ord& o : ords)
        EXPECT_EQ(numlets(o.n), o.want) << o.n;

    EXPECT_EQ(commachr("12345"), "12,345");
    EXPECT_EQ(commachr(""), "1,000,000");
    EXPECT_EQ(commachr(" 123 "), "123");
    EXPECT_EQ(commachr("1234"), "1,234");

    // The precision is the number of decimals the value was declared with, not the number its
    // digits need: 12.5 with two decimals answers 2.
    EXPECT_EQ(getprecision(Value::numeric(12.5, 2)), 2);
    EXPECT_EQ(getprecision(Value::numeric(12, 0)), 0);
    EXPECT_EQ(getprecision(Value::integer(7)), 0);
    EXPECT_EQ(getprecision(Value::currency(125000)), 4);
    // Text answers -1 even when it reads as a number, which keeps it apart from a whole number's
    // 0.
    EXPECT_EQ(getprecision(Value::character("1.5")), -1);
    EXPECT_EQ(min_val(3, -2), -2);
}

TEST(UtilitiesText, FileNamesAndBarCodes)
{
    EXPECT_EQ(legalfilename("a/b\\c:d*e?f\"g<h>i|j"), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(legalfilename("/\\:*?\"<>|"), "_________");
    EXPECT_EQ(legalfilename("order 12.txt"), "order 12.txt");

    // Twelve digits become thirteen characters: the first digit is shifted by 80, the next five
    // stay plain digits, character 112 divides the halves, the following five are shifted by 64
    // and the last by 96.
    const std::string u = upca("036000291452");
    ASSERT_EQ(u.size(), 13u);
    EXPECT_EQ(u[0], static_cast<char>(80 + 0));
    EXPECT_EQ(u.substr(1, 5), "36000");
    EXPECT_EQ(u[6], static_cast<char>(112));
    EXPECT_EQ(u.substr(7, 5), std::string({char(64 + 2), char(64 + 9), char(64 + 1), char(64 + 4), char(64 + 5)}));
    EXPECT_EQ(u[12], static_cast<char>(96 + 2));
    EXPECT_EQ(upca("X"), upca("000000000000")) << "non-digits and missing digits count as 0";
}

TEST(UtilitiesText, ZipReturnTexts)
{
    EXPECT_EQ(dz_error(0), "Successful operation.");
    EXPECT_EQ(dz_error(10), "Temporary file failure - Cannont create temporary file.");
    EXPECT_EQ(dz_error(19), "Media error, disk not ready, or hardware error.");
    // A code without a text of its own answers with the fallback and its number. The two functions
    // know different codes, so each has its own check.
    EXPECT_EQ(dz_error(6), "Unknow error# 6");
    EXPECT_EQ(duz_error(3), "ZIP file structure invalid - The ZIP file is corrupted.");
    EXPECT_EQ(duz_error(50), "Disk full.");
    EXPECT_EQ(duz_error(1), "Unknow error# 1");
}

} // namespace
