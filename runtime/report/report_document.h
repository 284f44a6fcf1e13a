#pragma once
// A report laid out into pages: what every output (preview, printer, PDF)
// paints. Positions are points from the paper's top left corner; texts are
// single lines, already broken where the layout wraps them.
#include "runtime/report/report_layout.h"

#include <QImage>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

struct PageItem {
    enum class Kind { Text, Line, Box, Picture } kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (x + w, y + h)
    int font = 0;                      // Text: index into ReportDocument::fonts
    TextAlign align = TextAlign::Left;
    QString text;
    double pen = 0.5;                    // Line, Box
    int shade = -1;                      // Box fill, percent of black; -1 none
    std::shared_ptr<const QImage> image; // Picture, drawn inside the box keeping its proportions
};

struct ReportPage {
    std::vector<PageItem> items;
};

struct ReportDocument {
    std::string title;
    std::string paper;                // LETTER, A4, LEGAL or empty for a size of its own
    double width = 612, height = 792; // points, as the page is read
    bool landscape = false;
    std::vector<ReportFont> fonts;
    std::vector<ReportPage> pages;
};

} // namespace kw::rt
