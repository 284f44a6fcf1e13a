/*
 * Splits a font number by division and remainder into family, size and style bits, so the order of
 * both tables must follow the numbering.
 */
#include "runtime/ui/listview/list_view_fonts.h"

#include <array>

namespace kw::rt {

QFont standardLogicalFont(int index)
{
    if (index < 1 || index > kLogicalFontCount)
        index = 1;
    const int i = index - 1;
    struct Family {
        const char* name;
        QFont::StyleHint hint;
    };
    static constexpr std::array<Family, 3> families{
        {{"Tahoma", QFont::SansSerif}, {"Times New Roman", QFont::Serif}, {"Courier New", QFont::TypeWriter}}};
    static constexpr std::array<int, 4> sizes{8, 10, 12, 18};
    const Family& family = families[static_cast<size_t>(i / 32)];
    // Index 46 gives i 45: 45 / 32 picks Times New Roman, and the rest 13 gives size step 1 (10
    // pt), bold and underline.
    const int rest = i % 32;
    QFont f(QString::fromLatin1(family.name), sizes[static_cast<size_t>(rest / 8)]);
    // Where the family is missing the hint picks a font of the same kind.
    f.setStyleHint(family.hint);
    f.setBold(rest & 1);
    f.setItalic(rest & 2);
    f.setUnderline(rest & 4);
    f.setStrikeOut(false);
    return f;
}

} // namespace kw::rt
