#include "runtime/ui/qt_key_filter.h"

#include "runtime/ui/form.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/qt_keys.h"
#include "runtime/ui/qt_ui.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace kw::rt {

QtKeyFilter::QtKeyFilter(QtUi& ui) : ui_(ui)
{
    qApp->installEventFilter(this);
    keyboard().setOnTyped([this] { scheduleDelivery(); });
}

QtKeyFilter::~QtKeyFilter()
{
    keyboard().setOnTyped({});
    if (qApp)
        qApp->removeEventFilter(this);
}

// A key event that a widget ignores travels on to its parents, through this
// filter again each time; only its first receiver counts.
bool QtKeyFilter::firstReceiver(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false; // the window gets it first and hands it to the focus widget
    auto* w = static_cast<QWidget*>(watched);
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The same event object on its way up: same address, same key, and a
    // receiver strictly above the last one.
    if (event == lastEvent_ && lastReceiver_ && w != lastReceiver_ && w->isAncestorOf(lastReceiver_) &&
        key->key() == lastKey_ && key->modifiers() == lastModifiers_)
        return false;
    lastEvent_ = event;
    lastReceiver_ = w;
    lastKey_ = key->key();
    lastModifiers_ = key->modifiers();
    return true;
}

namespace {

Form* formOf(QObject* watched)
{
    for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget())
        if (auto* f = qobject_cast<Form*>(w))
            return f;
    return nullptr;
}

} // namespace

bool QtKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!firstReceiver(watched, event))
            return false;
        const KeyStroke stroke = strokeOfKeyEvent(*static_cast<QKeyEvent*>(event));
        if (stroke.label.empty() && !stroke.text)
            return false; // a modifier key alone
        if (inkeyLoop) {
            captured = stroke;
            keyboard().noteKey(stroke);
            inkeyLoop->quit();
            return true;
        }
        keyboard().noteKey(stroke);
        if (waitLoop) {
            waitLoop->quit();
            return true;
        }
        if (clearOnInput)
            ui_.clearWaitWindow();
        // The platform's own boxes and dialogs, and open menus, keep their
        // keys: Escape closes them even while it is bound.
        if (QWidget* window = static_cast<QWidget*>(watched)->window();
            window->property("kwUiService").toBool() || window->inherits("QMenu"))
            return false;
        try {
            // Escape bound to do nothing stops programs and the screen below
            // from taking it; the form in front still answers it itself.
            if (stroke.label == "ESC" && keyBindings().isNoAction("ESC"))
                if (Form* form = formOf(watched); form && form->answerEscape())
                    return true;
            if (keyBindings().dispatch(stroke))
                return true;
            if (!stroke.label.empty() && menus().dispatchShortcut(stroke.label))
                return true;
        } catch (...) {
            reportUiError(std::current_exception());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        if (!watched->isWidgetType())
            return false;
        if (waitLoop) {
            waitLoop->quit();
            return true;
        }
        if (clearOnInput)
            ui_.clearWaitWindow();
        return false;
    case QEvent::FocusIn:
        if (!keyboard().empty())
            scheduleDelivery();
        return false;
    default: return false;
    }
}

void QtKeyFilter::scheduleDelivery()
{
    if (inkeyLoop) {
        inkeyLoop->quit(); // the read-key call takes it from the buffer
        return;
    }
    if (deliveryScheduled_)
        return;
    deliveryScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        deliveryScheduled_ = false;
        deliverNext();
    });
}

void QtKeyFilter::deliverNext()
{
    if (inkeyLoop || keyboard().empty())
        return;
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return; // kept until something takes the focus
    const auto stroke = keyboard().takeNext();
    sendStroke(target, *stroke);
    if (!keyboard().empty())
        scheduleDelivery();
}

} // namespace kw::rt
