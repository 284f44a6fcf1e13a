/*
 * Converts a font index from 1 to 96 to its five-digit code and back, applies change codes and
 * checks code characters. The index is a sum of steps: bold adds 1, italic 2, underline 4, each
 * size 8 and each name 32, on a base of 1. Decoding accepts any text, while encoding throws for an
 * index out of range, so a change must start from a valid index.
 */
#include "lists/listview_setup/font_codes.h"

#include "lists/listview_setup/definition_text.h"
#include "runtime/ui/listview/list_view_fonts.h"
#include "runtime/value/error.h"

namespace kw::lists {

namespace {

constexpr int kPositions = 5;
// The highest choice of each position: bold, name, size, italic, underline.
constexpr char kLastChoice[kPositions] = {'2', '3', '4', '2', '2'};

char at(std::string_view code, size_t i) { return i < code.size() ? code[i] : '1'; }

} // namespace

int fivechar_tofontindex(std::string_view codeText)
{
    const std::string code = trimmed(codeText);
    // "23422" gives 1 + 65 + 24 + 2 + 4 = 96. An empty code gives 1, because the default branch
    // for the name supplies the base.
    int index = at(code, 0) == '2' ? 1 : 0;
    switch (at(code, 1)) {
    case '2': index += 33; break;
    case '3': index += 65; break;
    default: index += 1; break;
    }
    switch (at(code, 2)) {
    case '2': index += 8; break;
    case '3': index += 16; break;
    case '4': index += 24; break;
    default: break;
    }
    if (at(code, 3) == '2')
        index += 2;
    if (at(code, 4) == '2')
        index += 4;
    return index;
}

std::string fontindex_tofivechar(int index)
{
    if (index < 1 || index > rt::kLogicalFontCount)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "Logical font " + std::to_string(index) + " is not between 1 and 96");
    // Takes off the largest step first and keeps a rest that starts at 1. Index 35 gives name 2
    // with rest 3, then size 1, underline 1, italic 2 and bold 1, so "12121".
    const int name = (index - 1) / 32 + 1;
    int rest = index - (name - 1) * 32;
    const int size = (rest - 1) / 8 + 1;
    rest -= (size - 1) * 8;
    const int underline = (rest - 1) / 4 + 1;
    rest -= (underline - 1) * 4;
    const int italic = (rest - 1) / 2 + 1;
    rest -= (italic - 1) * 2;
    const int bold = rest;
    std::string code;
    for (int digit : {bold, name, size, italic, underline})
        code += static_cast<char>('0' + digit);
    return code;
}

int fontindex_change(int index, std::string_view change)
{
    std::string code = fontindex_tofivechar(index);
    for (size_t i = 0; i < code.size() && i < change.size(); ++i)
        if (change[i] != '0')
            code[i] = change[i];
    return fivechar_tofontindex(code);
}

bool isFontCode(std::string_view codeText)
{
    const std::string code = trimmed(codeText);
    // Stricter than decoding, which would quietly read an unknown character as the first choice.
    if (code.empty() || code.size() > kPositions)
        return false;
    for (size_t i = 0; i < code.size(); ++i)
        if (code[i] < '1' || code[i] > kLastChoice[i])
            return false;
    return true;
}

} // namespace kw::lists
