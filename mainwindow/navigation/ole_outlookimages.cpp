/*
 * Fills an image list with small pictures drawn at run time, so no image files are loaded. One
 * static table gives each picture its key, colour and letter; the constructor draws and adds every
 * entry, and keys() reads the same table, so the two cannot drift apart.
 */
#include "mainwindow/navigation/ole_outlookimages.h"

#include <QPainter>

namespace kw::mainwindow {

namespace {

struct Picture {
    const char* key;
    QColor colour;
    char letter;
};

// Built on the first call and kept for the whole run, which lets others hold references to it.
const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> list = {
        {"customer", QColor(46, 117, 182), 'C'}, {"customers", QColor(31, 78, 121), 'C'},
        {"order", QColor(84, 130, 53), 'O'},     {"orders", QColor(56, 87, 35), 'O'},
        {"neworder", QColor(112, 173, 71), '+'}, {"calendar", QColor(191, 144, 0), 'S'},
        {"report", QColor(127, 96, 0), 'R'},     {"outbox", QColor(197, 90, 17), '>'},
        {"inbox", QColor(198, 89, 17), '<'},     {"folder", QColor(255, 192, 0), 'F'},
        {"exit", QColor(192, 0, 0), 'X'},        {"tools", QColor(89, 89, 89), 'T'},
    };
    return list;
}

QPixmap draw(const Picture& p)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(p.colour);
    // The half-pixel inset leaves the square from 0.5 to 15.5, inside the 16-pixel picture.
    g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar::fromLatin1(p.letter)));
    return pm;
}

} // namespace

ole_outlookimages::ole_outlookimages(QObject* parent) : rt::ImageList(parent, "OutlookImages")
{
    for (const Picture& p : pictures())
        add(p.key, draw(p));
}

// The pointers refer to string literals, so they stay valid after the call.
const std::vector<const char*>& ole_outlookimages::keys()
{
    static const std::vector<const char*> out = [] {
        std::vector<const char*> k;
        for (const Picture& p : pictures())
            k.push_back(p.key);
        return k;
    }();
    return out;
}

} // namespace kw::mainwindow
