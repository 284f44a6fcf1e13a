/*
 * Measures and wraps text for the layout, in points, and makes the fonts that the painter uses
 * too. Measuring happens on a fixed 1200 dpi reference image rather than on the output device, so
 * line and page breaks do not depend on where the report goes. Measuring and painting must both
 * take their fonts from toQFont, or text would no longer fit the boxes computed for it.
 */
#include "runtime/report/report_text.h"

#include <QImage>

namespace kw::rt {

namespace {

constexpr int kReferenceDpi = 1200;

const QImage& referenceDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // QImage keeps its resolution in dots per metre: 1200 / 0.0254 is 47244.09, stored as
        // 47244.
        const int dpm = static_cast<int>(kReferenceDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

QString rightTrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

} // namespace

QFont toQFont(const ReportFont& f)
{
    QFont font(QString::fromStdString(f.family));
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // The same advance on every device, and no ligatures, so a PDF reader
    // finds the letters as they were written.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// One reference unit is 72 / 1200 = 0.06 points, so an advance of 200 units is 12 points. The
// metrics keep the order of the fonts, whose index the other methods take.
TextMeasure::TextMeasure(const std::vector<ReportFont>& fonts) : scale_(72.0 / kReferenceDpi)
{
    metrics_.reserve(fonts.size());
    for (const ReportFont& f : fonts)
        metrics_.emplace_back(toQFont(f), &referenceDevice());
}

// Line spacing includes the leading, so it is the distance from one line to the next, not just the
// height of the letters.
double TextMeasure::lineHeight(int font) const { return metrics_.at(font).lineSpacing() * scale_; }

double TextMeasure::width(int font, const QString& text) const
{
    return metrics_.at(font).horizontalAdvance(text) * scale_;
}

std::vector<QString> TextMeasure::wrap(int font, const QString& text, double width) const
{
    std::vector<QString> lines;
    const QFontMetricsF& m = metrics_.at(font);
    // The width goes back to reference units, 72 points being 1200. The small addition absorbs
    // rounding, so text exactly as wide as its box is not broken.
    const double limit = width / scale_ + 0.01;
    QString t = text;
    // The pair must go first; otherwise its two characters would become two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Blanks and line breaks at the end take no room, and text made of nothing else yields no
    // lines at all.
    while (t.endsWith(QLatin1Char('\n')) || (!t.isEmpty() && t.back().isSpace()))
        t.chop(1);
    if (t.isEmpty())
        return lines;
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        const QString p = rightTrimmed(paragraph);
        // An empty paragraph between others measures 0 and is kept as an empty line.
        if (m.horizontalAdvance(p) <= limit) {
            lines.push_back(p);
            continue;
        }
        QString line;
        qsizetype i = 0;
        while (i < p.size()) {
            // The next word with the blanks before it.
            qsizetype j = i;
            while (j < p.size() && p.at(j) == QLatin1Char(' '))
                ++j;
            while (j < p.size() && p.at(j) != QLatin1Char(' '))
                ++j;
            const QString piece = p.mid(i, j - i);
            const QString candidate = line + piece;
            // Measured without trailing blanks. The blanks before a word belong to its piece, so
            // spacing inside a line stays as written.
            if (m.horizontalAdvance(rightTrimmed(candidate)) <= limit) {
                line = candidate;
                i = j;
                continue;
            }
            // The word did not fit behind the others: the line is closed, the blanks at the break
            // are dropped, and the same word is tried again on an empty line.
            if (!line.isEmpty()) {
                lines.push_back(rightTrimmed(line));
                line.clear();
                while (i < p.size() && p.at(i) == QLatin1Char(' '))
                    ++i;
                continue;
            }
            // A word wider than the line: as many characters as fit.
            QString word = piece.trimmed();
            while (!word.isEmpty()) {
                // At least one character is taken even when none fits, or the loop would never
                // end.
                qsizetype k = 1;
                while (k < word.size() && m.horizontalAdvance(word.left(k + 1)) <= limit)
                    ++k;
                // The rest of the word opens the current line, so following words can join it.
                // Twelve letters where five fit give two full lines and a line starting with two
                // letters.
                if (k == word.size()) {
                    line = word;
                    break;
                }
                lines.push_back(word.left(k));
                word = word.mid(k);
            }
            i = j;
        }
        if (!rightTrimmed(line).isEmpty())
            lines.push_back(rightTrimmed(line));
    }
    return lines;
}

} // namespace kw::rt
