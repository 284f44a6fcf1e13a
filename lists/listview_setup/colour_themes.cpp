/*
 * Finds list-view colours by theme and element code and turns their "r,g,b" texts into colour
 * numbers. A ThemeColours copies the texts of one theme when it is built, so later lookups do not
 * go back to the table; a text is parsed, and a bad one reported, only when colour() asks for it.
 * listview_colorthemes checks the element first and then builds such an object for a single
 * colour, so code that needs several colours reads the table less often by keeping one
 * ThemeColours.
 */
#include "lists/listview_setup/colour_themes.h"

#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview_setup/definition_text.h"
#include "lists/listview_setup/programmer_message.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kw::lists {

namespace {

constexpr std::array<const char*, 10> kListElements = {"CAPFC", "CAPBC",  "LR1FC",  "LR2FC",  "LR1BC",
                                                       "LR2BC", "LR1SFC", "LR2SFC", "LR1SBC", "LR2SBC"};

bool isListElement(const std::string& code)
{
    return std::any_of(kListElements.begin(), kListElements.end(), [&](const char* e) { return code == e; });
}

// A blank theme name becomes the default theme here, before any row is compared.
std::string themeKey(std::string_view theme)
{
    std::string t = nameKey(theme);
    return t.empty() ? std::string(kDefaultTheme) : t;
}

std::optional<int> channel(std::string_view part)
{
    const std::string p = trimmed(part);
    // The limit of three characters keeps std::stoi well within range, and the digit test refuses
    // signs and decimals.
    if (p.empty() || p.size() > 3 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int v = std::stoi(p);
    return v <= 255 ? std::optional<int>(v) : std::nullopt;
}

std::optional<int32_t> parseColour(std::string_view text)
{
    std::vector<int> rgb;
    size_t start = 0;
    // Each part must be a valid channel, so an empty one, as in "1,,2" or after a trailing comma,
    // refuses the whole text. "255,128,0" gives 255 + 256 * 128 + 0 = 33023.
    for (;;) {
        const size_t comma = text.find(',', start);
        const auto v = channel(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (!v)
            return std::nullopt;
        rgb.push_back(*v);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (rgb.size() != 3)
        return std::nullopt;
    return colourNumber(rgb[0], rgb[1], rgb[2]);
}

} // namespace

ThemeColours::ThemeColours(std::string_view theme) : theme_(themeKey(theme))
{
    core::TableUse cth(core::kColourThemeArea);
    rt::WorkArea* w = cth.area();
    if (!w)
        return;
    const int nameField = w->fieldIndex("clrthm_nam");
    const int codeField = w->fieldIndex("clrthm_var");
    const int rgbField = w->fieldIndex("clrthm_rgb");
    // The scan moves the record pointer of the work area, so the position is noted here and put
    // back after the loop.
    const uint32_t recno = w->recno();
    const bool eof = w->eof();
    for (uint32_t n = 1; n <= w->reccount(); ++n) {
        w->go(n);
        if (w->deleted() || nameKey(w->value(nameField).text()) != theme_)
            continue;
        // The first row of an element counts.
        texts_.emplace(nameKey(w->value(codeField).text()), trimmed(w->value(rgbField).text()));
    }
    if (eof || recno < 1 || recno > w->reccount())
        w->goEof();
    else
        w->go(recno);
}

int32_t ThemeColours::colour(std::string_view element) const
{
    const auto it = texts_.find(nameKey(element));
    if (it == texts_.end())
        return kThemeGrey;
    if (const auto c = parseColour(it->second))
        return *c;
    programmer_message("The colour of element " + it->first + " in colour theme " + theme_ +
                           " is not three numbers from 0 to 255 separated by commas.",
                       it->second);
    return kThemeGrey;
}

int32_t listview_colorthemes(std::string_view elementText, std::string_view theme)
{
    const std::string element = nameKey(elementText);
    if (element.empty()) {
        programmer_message("The value of parameter \"tcObject\" is empty.");
        return kThemeGrey;
    }
    if (!isListElement(element)) {
        programmer_message(
            "The value of parameter \"tcObject\" does not match known variables in FUNCTION ListView_ColorThemes.",
            trimmed(elementText));
        return kThemeGrey;
    }
    return ThemeColours(theme).colour(element);
}

} // namespace kw::lists
