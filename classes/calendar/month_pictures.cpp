/*
 * Loads a button picture from disk by trying three extensions in turn, and paints a small triangle
 * when none can be loaded.
 */
#include "classes/calendar/month_pictures.h"

#include "runtime/os/paths.h"

#include <QPainter>
#include <QPolygon>

namespace kw::classes {

QPixmap monthArrow(bool up)
{
    for (const char* ext : {".bmp", ".png", ".ico"}) {
        const std::string name = std::string(up ? "graphics\\up" : "graphics\\down") + ext;
        if (const auto file = rt::resolveExisting(name)) {
            QPixmap p;
            // A file that exists but does not load only moves the search on to the next extension.
            if (p.load(QString::fromStdString(*file)))
                return p;
        }
    }
    QPixmap p(12, 12);
    // A new pixmap starts with undefined content, so it is cleared first.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    const QPolygon tip = up ? QPolygon({QPoint(6, 2), QPoint(11, 9), QPoint(1, 9)})
                            : QPolygon({QPoint(1, 3), QPoint(11, 3), QPoint(6, 10)});
    painter.drawPolygon(tip);
    return p;
}

} // namespace kw::classes
