/*
 * Holds a page's texts and icons; each setter defined here stores its value before it emits
 * changed(), so a directly connected slot reads the new state.
 */
#include "runtime/ui/navbar/navigation_page.h"

#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"

#include <QPixmap>

namespace kw::rt {

namespace {
// A blank name, an unresolved path and a failed load all give a null icon, on which smallIcon()
// falls back to the large one.
QIcon iconOfFile(const QString& file)
{
    if (file.trimmed().isEmpty())
        return {};
    const auto native = resolveExisting(fromQString(file.trimmed()));
    QPixmap p;
    if (!native || !p.load(QString::fromStdString(*native)))
        return {};
    return QIcon(p);
}
} // namespace

NavigationPage::NavigationPage(QWidget* parent) : QWidget(parent) {}

void NavigationPage::setCaption(const QString& caption)
{
    caption_ = caption;
    emit changed();
}

void NavigationPage::setPicture(const QString& file)
{
    // The text is kept even when no icon loads.
    picture_ = file;
    large_ = iconOfFile(file);
    emit changed();
}

void NavigationPage::setSmallPicture(const QString& file)
{
    smallPicture_ = file;
    small_ = iconOfFile(file);
    emit changed();
}

void NavigationPage::setLargeIcon(const QIcon& icon)
{
    large_ = icon;
    emit changed();
}

void NavigationPage::setSmallIcon(const QIcon& icon)
{
    small_ = icon;
    emit changed();
}

} // namespace kw::rt
