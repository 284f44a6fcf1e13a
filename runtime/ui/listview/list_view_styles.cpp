/*
 * Keeps each distinct row of cell looks once and gives it a number. with() derives a new number
 * from an old one by changing one property of one cell; it looks in steps_ first and otherwise
 * copies the cells, changes the copy and has intern() find or add it. cell() reads a look back by
 * number and column. Stored styles are never changed in place, because many rows may share one
 * number.
 */
#include "runtime/ui/listview/list_view_styles.h"

#include <QByteArray>

#include <array>
#include <utility>

namespace kw::rt {

namespace {

// cell() hands this out by reference, so it has to outlive the call; intern() also uses it to
// recognise cells that set nothing.
const CellStyle kDefaultCell{};

// Tables of styles that hand out a new style for every distinct value
// (a fill of a different colour into every row) stop remembering steps.
constexpr size_t kMaxSteps = 1 << 16;

size_t mix(size_t h, uint64_t v) noexcept { return (h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2))); }

} // namespace

std::optional<CellProperty> cellPropertyNamed(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, CellProperty>, 7> names{{
        {"TEXT", CellProperty::Text},
        {"PICTUREINDEX", CellProperty::PictureIndex},
        {"LOGICALFONTINDEX", CellProperty::LogicalFontIndex},
        {"FORECOLOR", CellProperty::ForeColor},
        {"BACKCOLOR", CellProperty::BackColor},
        {"SELECTEDFORECOLOR", CellProperty::SelectedForeColor},
        {"SELECTEDBACKCOLOR", CellProperty::SelectedBackColor},
    }};
    // The sizes are compared first, so that a mere beginning such as "Fore" does not match, and
    // because a string_view need not end in a null byte.
    for (const auto& [n, p] : names)
        if (n.size() == name.size() && qstrnicmp(n.data(), name.data(), name.size()) == 0)
            return p;
    return std::nullopt;
}

int32_t CellStyle::get(CellProperty p) const
{
    switch (p) {
    case CellProperty::PictureIndex: return picture;
    case CellProperty::LogicalFontIndex: return font;
    case CellProperty::ForeColor: return fore;
    case CellProperty::BackColor: return back;
    case CellProperty::SelectedForeColor: return selectedFore;
    case CellProperty::SelectedBackColor: return selectedBack;
    case CellProperty::Text: break;
    }
    return -1;
}

void CellStyle::set(CellProperty p, int32_t v)
{
    switch (p) {
    // Picture and font are kept in 16 bits, so v has to lie within -32768 to 32767 to come back
    // unchanged.
    case CellProperty::PictureIndex: picture = static_cast<int16_t>(v); break;
    case CellProperty::LogicalFontIndex: font = static_cast<int16_t>(v); break;
    case CellProperty::ForeColor: fore = v; break;
    case CellProperty::BackColor: back = v; break;
    case CellProperty::SelectedForeColor: selectedFore = v; break;
    case CellProperty::SelectedBackColor: selectedBack = v; break;
    case CellProperty::Text: break;
    }
}

size_t CellStyles::CellsHash::operator()(const std::vector<CellStyle>& cells) const noexcept
{
    size_t h = cells.size();
    for (const CellStyle& c : cells) {
        // The inner cast to uint32_t keeps a negative value from spreading its sign over the upper
        // half: with back at -1, the bits of fore would otherwise all turn to ones.
        h = mix(h, (uint64_t(uint32_t(c.fore)) << 32) | uint32_t(c.back));
        h = mix(h, (uint64_t(uint32_t(c.selectedFore)) << 32) | uint32_t(c.selectedBack));
        h = mix(h, (uint64_t(uint16_t(c.font)) << 16) | uint16_t(c.picture));
    }
    return h;
}

size_t CellStyles::StepHash::operator()(const Step& s) const noexcept
{
    size_t h = mix(s.style, uint32_t(s.column));
    h = mix(h, uint32_t(s.property));
    return mix(h, uint32_t(s.value));
}

CellStyles::CellStyles() { clear(); }

void CellStyles::clear()
{
    styles_.clear();
    ids_.clear();
    steps_.clear();
    // The empty cell list takes index 0 in styles_ and number 0 in ids_; the two must agree, as
    // intern() answers from either.
    styles_.emplace_back();
    ids_.emplace(std::vector<CellStyle>{}, 0);
}

const CellStyle& CellStyles::cell(uint32_t style, int column) const
{
    // An unknown style or a column past the stored cells is no error; it reads as a cell that sets
    // nothing.
    if (style >= styles_.size() || column < 0)
        return kDefaultCell;
    const std::vector<CellStyle>& cells = styles_[style];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : kDefaultCell;
}

uint32_t CellStyles::intern(std::vector<CellStyle> cells)
{
    // Trailing unset cells are cut so that equal looks have one form. A row whose cells are all
    // unset becomes the empty list and so style 0.
    while (!cells.empty() && cells.back() == kDefaultCell)
        cells.pop_back();
    if (auto it = ids_.find(cells); it != ids_.end())
        return it->second;
    const auto id = static_cast<uint32_t>(styles_.size());
    // Copied here first, since the next line moves cells away.
    styles_.push_back(cells);
    ids_.emplace(std::move(cells), id);
    return id;
}

uint32_t CellStyles::with(uint32_t style, int column, CellProperty p, int32_t value)
{
    if (p == CellProperty::Text || column < 0 || style >= styles_.size())
        return style;
    const Step step{style, column, static_cast<int32_t>(p), value};
    if (auto it = steps_.find(step); it != steps_.end())
        return it->second;
    // For with(0, 2, BackColor, 255) the copy grows to three cells and only the third gets a
    // colour. Setting that property back to -1 leads to style 0 again.
    std::vector<CellStyle> cells = styles_[style];
    if (cells.size() <= static_cast<size_t>(column))
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)].set(p, value);
    const uint32_t id = intern(std::move(cells));
    // Forgetting the steps costs only time: intern() still finds the same numbers through ids_.
    if (steps_.size() >= kMaxSteps)
        steps_.clear();
    steps_.emplace(step, id);
    return id;
}

} // namespace kw::rt
