/*
 * Draws finished page items with a QPainter and derives the Qt page layout from the same document.
 * Items carry points from the paper's corner; they are scaled by the device's resolution here, so
 * the same document fits screen, printer and PDF. Nothing is measured or wrapped any more, and the
 * painter's state is restored after each page.
 */
#include "runtime/report/report_painter.h"

#include "runtime/report/report_text.h"

#include <QPageSize>
#include <QPaintDevice>
#include <QPen>

#include <vector>

namespace kw::rt {

QPageLayout pageLayoutOf(const ReportDocument& doc)
{
    const QPageLayout::Orientation o = doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The page size is given upright; the orientation turns it.
    const double w = doc.landscape ? doc.height : doc.width;
    // A landscape document of 792 by 612 points gives w = 612 and h = 792 here, which the
    // orientation turns back to 792 wide.
    const double h = doc.landscape ? doc.width : doc.height;
    QPageSize size;
    // Names match in upper case only. Anything else, empty included, takes the document's own
    // measures, and ExactMatch keeps Qt from swapping them for a standard size close by.
    if (doc.paper == "LETTER")
        size = QPageSize(QPageSize::Letter);
    else if (doc.paper == "LEGAL")
        size = QPageSize(QPageSize::Legal);
    else if (doc.paper == "A4")
        size = QPageSize(QPageSize::A4);
    else
        size = QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, o, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void paintReportPage(QPainter& painter, const ReportDocument& doc, int page)
{
    // Pages count from 0; a number outside the document paints nothing.
    if (page < 0 || page >= static_cast<int>(doc.pages.size()))
        return;
    const QPaintDevice* device = painter.device();
    // At 1200 dpi the factor is 16.67, so 36 points become 600 device units.
    const double sx = device->logicalDpiX() / 72.0;
    const double sy = device->logicalDpiY() / 72.0;
    // Kept in the order of doc.fonts, because an item's font is an index into it. Binding each
    // font to the device makes its point size follow that resolution.
    std::vector<QFont> fonts;
    fonts.reserve(doc.fonts.size());
    for (const ReportFont& f : doc.fonts)
        fonts.push_back(QFont(toQFont(f), device));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // No index is -1, so the first text item sets its font; later ones do so only on a change.
    int currentFont = -1;
    for (const PageItem& item : doc.pages[page].items) {
        const QRectF box(item.x * sx, item.y * sy, item.w * sx, item.h * sy);
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (item.font != currentFont) {
                painter.setFont(fonts.at(item.font));
                currentFont = item.font;
            }
            painter.setPen(Qt::black);
            Qt::Alignment a = Qt::AlignTop;
            a |= item.align == TextAlign::Right    ? Qt::AlignRight
                 : item.align == TextAlign::Center ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
            painter.drawText(box, static_cast<int>(a) | Qt::TextSingleLine | Qt::TextDontClip, item.text);
            break;
        }
        case PageItem::Kind::Line:
            // A flat cap ends the stroke at its end points; Qt's default square cap would lengthen
            // it by half the pen at both ends.
            painter.setPen(QPen(Qt::black, item.pen * sx, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(item.x * sx, item.y * sy),
                             QPointF((item.x + item.w) * sx, (item.y + item.h) * sy));
            break;
        case PageItem::Kind::Box:
            // A QPen of width 0 still draws a hairline, so a box without outline needs NoPen.
            painter.setPen(item.pen > 0 ? QPen(Qt::black, item.pen * sx) : QPen(Qt::NoPen));
            if (item.shade >= 0) {
                // Shade is percent of black: 25 gives level 0.75, a light grey, and 0 fills with
                // white, which differs from no fill at all.
                const double level = 1.0 - item.shade / 100.0;
                painter.setBrush(
                    QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level), static_cast<float>(level)));
            } else {
                painter.setBrush(Qt::NoBrush);
            }
            painter.drawRect(box);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Picture:
            if (item.image && !item.image->isNull()) {
                QSizeF s = item.image->size();
                // A 200 by 100 image in a 50 by 50 box is drawn 50 by 25, at the box's top left.
                s.scale(box.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(box.topLeft(), s), *item.image);
            }
            break;
        }
    }
    painter.restore();
}

} // namespace kw::rt
