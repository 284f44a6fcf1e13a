// Font codes and logical font indexes, both ways, and font change codes.
#include "lists/listview_setup/font_codes.h"
#include "runtime/ui/listview/list_view_fonts.h"
#include "runtime/value/error.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using namespace kw::lists;

TEST(FontCodes, CodeNamesItsLogicalFont)
{
    struct Case {
        const char* code;
        int index;
    };
    const Case cases[] = {
        {"11111", 1},     // Tahoma 8 pt
        {"11121", 3},     // Tahoma 8 pt italic: disabled rows
        {"21111", 2},     // bold
        {"11112", 5},     // underlined
        {"12111", 33},    // Times New Roman
        {"13111", 65},    // Courier New
        {"11211", 9},     // 10 pt
        {"11311", 17},    // 12 pt
        {"11411", 25},    // 18 pt
        {"22122", 40},    // bold Times New Roman 8 pt italic underlined
        {"23422", 96},    // the last choice everywhere
        {"  23422 ", 96}, // read trimmed
        {"2", 2},         // missing positions count as "1"
        {"x9z", 1},       // other characters count as "1"
        {"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fivechar_tofontindex(c.code), c.index) << "'" << c.code << "'";
    EXPECT_EQ(fontindex_tofivechar(40), "22122");
    EXPECT_EQ(fontindex_tofivechar(96), "23422");
    EXPECT_EQ(fontindex_tofivechar(1), "11111");
}

TEST(FontCodes, EveryIndexComesBackFromItsCodeAndNamesTheStandardFont)
{
    for (int index = 1; index <= 96; ++index) {
        const std::string code = fontindex_tofivechar(index);
        EXPECT_EQ(fivechar_tofontindex(code), index) << code;
        EXPECT_TRUE(isFontCode(code)) << code;
        const QFont f = kw::rt::standardLogicalFont(index);
        EXPECT_EQ(f.bold(), code[0] == '2') << index;
        EXPECT_EQ(f.italic(), code[3] == '2') << index;
        EXPECT_EQ(f.underline(), code[4] == '2') << index;
    }
    for (int bad : {0, 97, -3})
        EXPECT_EQ(errorOf([&] { fontindex_tofivechar(bad); }), kw::rt::err::InvalidArgument) << bad;
}

TEST(FontCodes, ChangeCodeKeepsWhatItsZerosKeep)
{
    struct Case {
        int index;
        const char* change;
        int changed;
    };
    const Case cases[] = {
        {1, "00002", 5},   // underlined
        {3, "00022", 7},   // italic and underlined
        {40, "00002", 40}, // already underlined
        {40, "10000", 39}, // bold taken off
        {96, "01100", 8},  // Tahoma 8 pt, still bold, italic, underlined
        {2, "000", 2},     // a short change code changes nothing past its end
    };
    for (const Case& c : cases)
        EXPECT_EQ(fontindex_change(c.index, c.change), c.changed) << c.index << " " << c.change;
}

TEST(FontCodes, DefinitionsNameFontsByRealChoicesOnly)
{
    for (const char* good : {"11111", "23422", "2", "114", " 21111 "})
        EXPECT_TRUE(isFontCode(good)) << good;
    for (const char* bad : {"", "111111", "19111", "14111", "11511", "11131", "1111x", "0"})
        EXPECT_FALSE(isFontCode(bad)) << bad;
}

} // namespace
} // namespace kw::test
