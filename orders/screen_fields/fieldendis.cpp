/*
 * Decides whether a field may be edited and applies the answer to its control. fieldendis gets the
 * state from the rights lookup, takes the active form when the caller names no screen, and enables
 * or disables the matching control. The state is returned even when no screen or control is found.
 */
#include "orders/screen_fields/fieldendis.h"

#include "classes/base_form/field_rights.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/form.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QApplication>
#include <QVariant>

namespace kw::orders {

namespace {

// Climbs from the active modal window, else the active window, to the nearest rt::Form; null when
// there is none.
QWidget* activeScreen()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    for (; w; w = w->parentWidget())
        if (qobject_cast<rt::Form*>(w))
            return w;
    return nullptr;
}

std::string withoutMemvarPrefix(std::string name)
{
    name = rt::upperAscii(rt::trimmed(name));
    if (name.rfind("M.", 0) == 0)
        name.erase(0, 2);
    return name;
}

// The control named after the field, else the one bound to it.
QWidget* fieldControl(QWidget* screen, const std::string& field)
{
    const std::string wanted = withoutMemvarPrefix(field);
    QWidget* bound = nullptr;
    // A name match returns at once while a binding match is only remembered, so a later control
    // with the right name still wins over an earlier bound one.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (withoutMemvarPrefix(rt::fromQString(w->objectName())) == wanted)
            return w;
        const QVariant source = w->property("ControlSource");
        if (!bound && source.isValid() && withoutMemvarPrefix(rt::fromQString(source.toString())) == wanted)
            bound = w;
    }
    return bound;
}

} // namespace

bool fieldendis(const std::string& field, bool defaultState, QWidget* screen)
{
    const std::string alias = rt::trimmed(core::globalText("spralias"));
    const bool state = classes::fieldRight(alias, rt::trimmed(field), defaultState);
    if (!screen)
        screen = activeScreen();
    if (screen)
        if (QWidget* control = fieldControl(screen, field))
            control->setEnabled(state);
    return state;
}

} // namespace kw::orders
