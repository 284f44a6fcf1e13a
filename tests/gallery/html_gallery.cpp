// The HTML pane over a current-customer fixture page: a heading, a table of
// values, a link and a picture from the page's folder.
#include "support/screen_gallery.h"

#include "runtime/os/paths.h"
#include "runtime/ui/html/html_pane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

namespace {

using kw::rt::HtmlPane;

// The folder must outlive the build lambda, because the pane goes on using the page and picture in
// it until the cleanup.
std::unique_ptr<QTemporaryDir> folder;
std::string savedProgramFolder;

KW_GALLERY_SCREEN(html_pane)
{
    return kw::test::GalleryScreen{
        "html_pane",
        [] {
            folder = std::make_unique<QTemporaryDir>();
            savedProgramFolder = kw::rt::programFolder();
            kw::rt::setProgramFolder(folder->path().toStdString());
            // Makes the whole chain of folders; saving the picture and opening the page would not
            // create them.
            QDir(folder->path()).mkpath("data/QEL/bitmaps");
            QPixmap logo(48, 48);
            logo.fill(QColor(42, 91, 171));
            QPainter p(&logo);
            p.setPen(Qt::white);
            p.setFont(QFont(p.font().family(), 14, QFont::Bold));
            p.drawText(logo.rect(), Qt::AlignCenter, "QEL");
            // Ends painting before the pixmap is saved, so the picture is complete and no longer
            // in use by the painter.
            p.end();
            logo.save(folder->path() + "/data/QEL/bitmaps/logo.png");
            QFile page(folder->path() + "/data/QEL/yycurrentcustomer.htm");
            page.open(QIODevice::WriteOnly);
            // \xE9, \xFC and \x80 are single Windows-1252 bytes (é, ü and the euro sign), not
            // UTF-8, so the pane has to decode them. A hex escape takes in every hex digit after
            // it, so mind the next character when editing.
            page.write("<html><body style=\"font-family: sans-serif\">"
                       "<table><tr><td><img src=\"bitmaps/logo.png\"></td>"
                       "<td><h3>Nordwind Sportswear</h3>Account 100234 &middot; Rep 07</td></tr></table>"
                       "<table cellpadding=\"3\">"
                       "<tr><td><b>Contact</b></td><td>Ren\xE9 M\xFCller</td></tr>"
                       "<tr><td><b>Ship to</b></td><td>12 Harbour Road, Portland OR 97201</td></tr>"
                       "<tr><td><b>Open orders</b></td><td>3 (\x80 4,210.00)</td></tr>"
                       "<tr><td><b>Last order</b></td><td>03/14/2024</td></tr>"
                       "</table><p><a href=\"https://example.com/customers/100234\">Customer page</a></p>"
                       "</body></html>");
            // Writes out buffered text before navigate reads the page.
            page.close();
            auto* pane = new HtmlPane(nullptr, "oleWebCust");
            pane->resize(380, 280);
            // A relative path with backslashes, which lies under the program folder set above.
            pane->navigate("data\\QEL\\yycurrentcustomer.htm");
            pane->show();
            return pane;
        },
        {"oleWebCust"},
        QSize(380, 280),
        [] {
            // The old folder is restored first, so the program folder never names a deleted one.
            kw::rt::setProgramFolder(savedProgramFolder);
            folder.reset();
        },
    };
}

} // namespace
