/*
 * Finds a control of the form in use by comparing its ControlSource with a global's name, after
 * both are reduced to the same bare spelling, and can hand it the focus.
 */
#include "lists/tagging/list_focus.h"

#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QApplication>
#include <QWidget>

namespace kw::lists {

namespace {

// "m.xxcm", "M->XXCM" and " xxcm " all give "XXCM". Upper case comes first so that one spelling of
// each prefix is enough to test.
std::string bareName(std::string_view name)
{
    std::string n = rt::upperAscii(name);
    while (!n.empty() && n.front() == ' ')
        n.erase(n.begin());
    while (!n.empty() && n.back() == ' ')
        n.pop_back();
    if (n.rfind("M.", 0) == 0)
        n.erase(0, 2);
    else if (n.rfind("M->", 0) == 0)
        n.erase(0, 3);
    return n;
}

QWidget* activeForm()
{
    // An open modal form takes the input, so it goes before whichever window is active.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

QWidget* controlBoundTo(std::string_view globalName)
{
    QWidget* form = activeForm();
    if (!form)
        return nullptr;
    const std::string wanted = bareName(globalName);
    // Nested controls are included, and the first match wins.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!rt::objectHasProperty(w, "ControlSource"))
            continue;
        const rt::Value source = rt::objectProperty(w, "ControlSource");
        if (source.isCharacter() && bareName(source.text()) == wanted)
            return w;
    }
    return nullptr;
}

void focusControlBoundTo(std::string_view globalName)
{
    if (QWidget* w = controlBoundTo(globalName))
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace kw::lists
