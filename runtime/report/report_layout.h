#pragma once
// A report or label layout as its text source describes it (layout_parser.h
// reads it). Measures are in points (1/72 inch) from the top left corner of
// the band, or of the label; the text source writes millimetres.
#include <optional>
#include <string>
#include <vector>

namespace kw::rt {

struct ReportFont {
    std::string name; // as the layout names it ("heading"); upper case
    std::string family = "Helvetica";
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ElementKind { Text, Label, Line, Box, Picture };
enum class TextAlign { Left, Center, Right };

struct ReportElement {
    ElementKind kind = ElementKind::Text;
    int line = 0;                      // in the text source, for errors
    double x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (x + w, y + h)
    int font = 0;                      // index into ReportLayout::fonts
    TextAlign align = TextAlign::Left;
    bool stretch = false;   // the text wraps onto as many lines as it needs
    std::string expression; // Text: the value shown; Picture: the file name, when computed
    std::string literal;    // Label: its text; Picture: its file
    std::string when;       // printed only while this condition holds
    double pen = 0.5;       // line and box outline, points
    int shade = -1;         // box fill, percent of black; -1 none
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };

struct ReportBand {
    BandKind kind = BandKind::Detail;
    int group = 0; // group bands: 1 for the outermost group
    double height = 0;
    int line = 0;
    std::vector<ReportElement> elements;
};

struct ReportGroup {
    std::string expression; // a new group starts whenever its value changes
    bool newPage = false;
    int line = 0;
};

enum class ReportCalc { Count, Sum, Average, Lowest, Highest };

struct ReportVariable {
    std::string name; // upper case; stored code reads it as a value
    ReportCalc calc = ReportCalc::Sum;
    std::string expression; // empty for Count
    enum class Reset { Report, Page, Group } reset = ReportVariable::Reset::Report;
    int group = 0; // Reset::Group: the group level
    int line = 0;
};

// Labels several across: the detail band is one label.
struct LabelGrid {
    int across = 1;
    double width = 0, height = 0;
    double hgap = 0, vgap = 0;
};

struct ReportLayout {
    enum class Kind { Report, Label };
    std::string name; // as the caller named it, for errors
    Kind kind = Kind::Report;
    std::string title; // the document's title; the name when not given
    std::string paper; // LETTER, A4, LEGAL or empty for a size of its own
    double pageWidth = 612, pageHeight = 792;
    bool landscape = false; // pageWidth and pageHeight are already turned
    double left = 36, top = 36, right = 36, bottom = 36;
    std::vector<ReportFont> fonts; // [0] is the default font
    std::vector<ReportGroup> groups;
    std::vector<ReportVariable> variables;
    std::vector<ReportBand> bands; // in the order of the text source
    std::optional<LabelGrid> labels;

    const ReportBand* band(BandKind kind, int group = 0) const
    {
        for (const ReportBand& b : bands)
            if (b.kind == kind && b.group == group)
                return &b;
        return nullptr;
    }
};

// Where an element sits, for messages: "line 12 (text in the detail band)".
std::string describeElement(const ReportBand& band, const ReportElement& element);
std::string describeBand(const ReportBand& band);

} // namespace kw::rt
