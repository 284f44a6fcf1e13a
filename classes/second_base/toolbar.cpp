/*
 * Provides the toolbar and the button that sits on it. A click reaches the virtual Click, which
 * derived buttons override; the toolbar keeps its docked state, announces changes by signal and
 * passes a refresh on to its members.
 */
#include "classes/second_base/toolbar.h"

#include "runtime/os/paths.h"
#include "runtime/ui/command_runner.h"

#include <QIcon>

#include <string>

namespace kw::classes::xxbase {

tbr_button::tbr_button(QWidget* parent, const char* className) : QPushButton(parent)
{
    setObjectName(QString::fromLatin1(className));
    connect(this, &QPushButton::clicked, this, [this] { rt::reportingUiErrors([this] { Click(); }); });
}

void tbr_button::setCaption(const char* caption)
{
    QString text = QString::fromLatin1(caption);
    // Literal ampersands are doubled before the access mark becomes one; the other way round, the
    // mark itself would be doubled. "R&D \<Print" becomes "R&&D \<Print" and then "R&&D &Print".
    text.replace(QStringLiteral("&"), QStringLiteral("&&"));
    text.replace(QStringLiteral("\\<"), QStringLiteral("&"));
    setText(text);
}

void tbr_button::setPicture(const char* designPath)
{
    // The design paths point into the developer's folders ("..\graphics\");
    // the program keeps its pictures in images\.
    std::string file(designPath);
    // "graphics\new.bmp" is cut to "new.bmp" and looked for as "images\new.bmp".
    if (const size_t slash = file.find_last_of("\\/"); slash != std::string::npos)
        file.erase(0, slash + 1);
    try {
        if (const auto picture = rt::resolveExisting("images\\" + file))
            setIcon(QIcon(QString::fromStdString(*picture)));
    } catch (...) {
        // A picture is decoration: a button without one still works.
    }
}

tbr_base::tbr_base(QWidget* parent, const char* className) : QToolBar(parent)
{
    setObjectName(QString::fromLatin1(className));
    setMovable(false);
    setFloatable(false);
}

tbr_base::~tbr_base() { form_ = nullptr; }

void tbr_base::Dock(int position)
{
    const bool dock = position >= 0;
    if (dock == docked_)
        return;
    // The state is stored before the signal so that handlers calling docked() see the new value.
    // Asking for the present state again sends no signal.
    docked_ = dock;
    emit dockChanged(dock);
}

void tbr_base::Refresh()
{
    onRefresh();
    // findChildren goes down through all levels, so controls nested in other widgets are refreshed
    // too.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* c = dynamic_cast<rt::FormControl*>(w))
            c->onRefresh();
}

} // namespace kw::classes::xxbase
