/*
 * Finds the form the user is working in and refreshes it or switches its controls, so that callers
 * need no pointer to it. Without such a form the calls do nothing.
 */
#include "management/calendar/screen_front.h"

#include "runtime/ui/form.h"

#include <QApplication>

namespace kw::management {

rt::Form* screenInFront()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    // The innermost form decides: if it is already released the result is null, and no outer form
    // is tried.
    for (; w; w = w->parentWidget())
        if (auto* form = qobject_cast<rt::Form*>(w))
            return form->isReleased() ? nullptr : form;
    return nullptr;
}

void refreshScreenInFront()
{
    if (rt::Form* form = screenInFront())
        form->Refresh();
}

void enableInFront(std::initializer_list<const char*> names, bool enabled)
{
    rt::Form* form = screenInFront();
    if (!form)
        return;
    // A name without a matching widget is skipped.
    for (const char* name : names)
        if (auto* w = form->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(enabled);
}

} // namespace kw::management
