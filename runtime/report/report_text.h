#pragma once
// Fonts and line breaking of report texts. Texts are measured once on a
// fixed high-resolution reference, so a report breaks its lines in the same
// places in the preview, on the printer and in the PDF file.
#include "runtime/report/report_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <vector>

namespace kw::rt {

QFont toQFont(const ReportFont& font);

class TextMeasure {
public:
    explicit TextMeasure(const std::vector<ReportFont>& fonts);

    // Height of one line of the font, points.
    double lineHeight(int font) const;
    double width(int font, const QString& text) const;
    // The text broken into lines no wider than the width: at line breaks
    // (CR LF, LF or CR), then between words, then inside a word too long for
    // a line. Trailing blanks of a line are dropped; an empty text is no line.
    std::vector<QString> wrap(int font, const QString& text, double width) const;

private:
    std::vector<QFontMetricsF> metrics_;
    double scale_; // reference pixels to points
};

} // namespace kw::rt
