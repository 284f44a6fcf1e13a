/*
 * Shows a picture fitted into a label and, where allowed, opens a separate file on a double click.
 * The full-size image stays in image_, so each resize scales from it and not from an already
 * reduced copy.
 */
#include "editions/qel/catalog_screen/catalog_picture.h"

#include "runtime/os/desktop.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/command_runner.h"
#include "runtime/value/codepage.h"

#include <QMouseEvent>

namespace kw::editions::qel {

CatalogPicture::CatalogPicture(QWidget* parent, const char* name, bool opensFile)
    : QLabel(parent), opensFile_(opensFile)
{
    setObjectName(QString::fromLatin1(name));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
}

void CatalogPicture::setPicture(const QString& path)
{
    picture_ = path;
    const auto native = rt::resolveExisting(rt::fromQString(path));
    // A path that does not resolve gives a null pixmap, which makes redraw clear the label.
    image_ = native ? QPixmap(QString::fromStdString(*native)) : QPixmap();
    redraw();
}

void CatalogPicture::redraw()
{
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        clear();
        return;
    }
    setPixmap(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CatalogPicture::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    redraw();
}

void CatalogPicture::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    const std::string file = rt::fromQString(fileName_);
    // The file opened is fileName_, not the picture shown; an empty name or an absent file is
    // ignored.
    if (opensFile_ && !file.empty() && rt::fileExists(file))
        rt::reportingUiErrors([&file] { rt::openWithAssociatedProgram(file); });
}

} // namespace kw::editions::qel
