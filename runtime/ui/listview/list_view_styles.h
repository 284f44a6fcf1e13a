#pragma once
// The looks of the cells. A row does not carry its cells' colours, fonts and
// pictures itself: it carries the number of a style, one entry of a table of
// distinct styles, so that a list of many rows costs a few bytes a row
// however its cells are coloured (alternating row colours, check pictures
// and greyed rows make a handful of styles).
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kw::rt {

enum class CellProperty {
    Text,
    PictureIndex,
    LogicalFontIndex,
    ForeColor,
    BackColor,
    SelectedForeColor,
    SelectedBackColor,
};

// "Text", "PictureIndex", "LogicalFontIndex", "ForeColor", "BackColor",
// "SelectedForeColor", "SelectedBackColor", without regard to case.
std::optional<CellProperty> cellPropertyNamed(std::string_view name);

// What one cell sets for itself; anything unset comes from its column.
// Colours are the platform's colour numbers (red + 256 green + 65536 blue).
struct CellStyle {
    int32_t fore = -1;
    int32_t back = -1;
    int32_t selectedFore = -1;
    int32_t selectedBack = -1;
    int16_t font = 0;     // logical font; 0 unset
    int16_t picture = -1; // picture slot; 0 none, -1 unset

    int32_t get(CellProperty p) const;
    void set(CellProperty p, int32_t v); // not for Text
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

class CellStyles {
public:
    CellStyles();

    // Style 0 leaves every cell to its column.
    const CellStyle& cell(uint32_t style, int column) const;
    // The style equal to `style` but for one property of one cell.
    uint32_t with(uint32_t style, int column, CellProperty p, int32_t value);
    size_t size() const noexcept { return styles_.size(); }
    // Back to style 0 alone; the numbers handed out before mean nothing.
    void clear();

private:
    struct CellsHash {
        size_t operator()(const std::vector<CellStyle>& cells) const noexcept;
    };
    struct Step {
        uint32_t style;
        int32_t column;
        int32_t property;
        int32_t value;
        friend bool operator==(const Step&, const Step&) = default;
    };
    struct StepHash {
        size_t operator()(const Step& s) const noexcept;
    };

    uint32_t intern(std::vector<CellStyle> cells);

    std::vector<std::vector<CellStyle>> styles_;
    std::unordered_map<std::vector<CellStyle>, uint32_t, CellsHash> ids_;
    std::unordered_map<Step, uint32_t, StepHash> steps_;
};

} // namespace kw::rt
