/*
 * Runs a window from create() to release() and carries the focus rules between its controls. The
 * flags created_, shown_, active_ and released_ guard the stages, so method calls, the close box
 * and window events can arrive in any mix without running a stage twice. A modal Show() waits in a
 * local event loop that loop_ points to; Hide(), release() and the destructor end the wait by
 * quitting it. Focus moves arrive through an application-wide signal, and when a control refuses
 * one, the form filters application events until the click behind it is used up.
 */
#include "runtime/ui/form.h"

#include "runtime/ui/form_buttons.h"
#include "runtime/ui/form_control.h"
#include "runtime/ui/form_globals.h"
#include "runtime/ui/form_test_hook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace kw::rt {

namespace {

// FormControl is no QObject, so qobject_cast cannot reach it; a plain Qt widget gives null and is
// skipped by the callers.
FormControl* control(QWidget* w) { return w ? dynamic_cast<FormControl*>(w) : nullptr; }

// Inner controls first, then their containers, as the platform initialises.
void initControls(QObject* parent)
{
    for (QObject* c : parent->children()) {
        initControls(c);
        if (auto* w = qobject_cast<QWidget*>(c))
            if (FormControl* fc = control(w))
                fc->onInit();
    }
}

void refreshControls(QObject* parent)
{
    for (QObject* c : parent->children()) {
        if (qobject_cast<Form*>(c))
            continue; // a form inside a form refreshes itself
        if (auto* w = qobject_cast<QWidget*>(c))
            if (FormControl* fc = control(w))
                fc->onRefresh();
        // The container has refreshed by now, its contents follow: the reverse of the order in
        // initControls().
        refreshControls(c);
    }
}

} // namespace

Form::Form(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::Window, true);
    setWindowModality(Qt::ApplicationModal);
    // The signal reports moves in every window of the application; focusMoved() sorts out which
    // ends lie on this form.
    connect(qApp, &QApplication::focusChanged, this, &Form::focusMoved);
}

Form::~Form()
{
    // Deleting the form while Show() still waits would otherwise leave that loop running with
    // nothing to end it.
    if (loop_)
        loop_->quit();
}

void Form::setModal(bool modal)
{
    modal_ = modal;
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

void Form::setResultTarget(FormGlobals* globals, std::string variable)
{
    resultGlobals_ = globals;
    resultVariable_ = std::move(variable);
}

bool Form::create(std::vector<Value>& args)
{
    if (created_)
        return true;
    if (!onLoad())
        return false;
    createControls();
    initControls(this);
    if (!onInit(args))
        return false;
    // Set on success only. After a refused Init the controls already exist, and another create()
    // would build them a second time.
    created_ = true;
    return true;
}

void Form::Show()
{
    if (released_)
        return;
    if (!created_) {
        std::vector<Value> none;
        if (!create(none))
            return;
    }
    const bool first = !shown_;
    shown_ = true;
    // Taken before show(), after which this form may itself be the active window. A repeated
    // Show() of a visible form keeps the first answer.
    if (modal_ && !isVisible())
        openedOver_ = QApplication::activeWindow();
    show();
    activateWindow();
    if (first && !active_) {
        // Set before the events run, so a WindowActivate arriving during or after them does not
        // run Activate and GotFocus again.
        active_ = true;
        onActivate();
        Refresh();
        onGotFocus();
    }
    // The events above may have released the form, hence the second look at released_. With loop_
    // set, an outer Show() is already waiting and a second loop must not start.
    if (!modal_ || released_ || loop_)
        return;
    if (hook_) {
        hook_->formBecameModal(*this);
        return;
    }
    QEventLoop loop;
    loop_ = &loop;
    // The form may be deleted by the time this returns, so no member may be touched after it.
    // loop_ clears itself when the local loop goes.
    loop.exec();
}

void Form::Release() { release(true); }

void Form::Hide()
{
    if (released_)
        return;
    // Cleared before hide(), so the WindowDeactivate that follows runs neither LostFocus nor
    // Deactivate.
    active_ = false;
    hide();
    giveActivationBack();
    if (loop_)
        loop_->quit();
}

void Form::release(bool byMethod)
{
    if (released_)
        return;
    // Set before the events, so a Release() or a close from inside one of them returns at once.
    released_ = true;
    if (byMethod)
        onRelease();
    onDestroy();
    result_ = onUnload();
    // Stored before the loop is told to quit, so the caller of Show() finds the variable filled
    // when it returns.
    if (resultGlobals_ && !resultVariable_.empty())
        resultGlobals_->set(resultVariable_, result_);
    active_ = false;
    hide();
    giveActivationBack();
    if (loop_)
        loop_->quit();
    emit formReleased();
    // The call may come from one of the form's own controls, whose code is still on the stack;
    // deletion has to wait for the event loop.
    deleteLater();
}

// The platform does not always activate another window when a modal one
// goes: the screen below would stay inactive (its toolbar off) although it
// is in front again. It is the modal form still open, else the window the
// form was opened over.
void Form::giveActivationBack()
{
    QWidget* back = QApplication::activeModalWidget();
    // With form B opened over modal form A, hiding B makes A the active modal widget. Without such
    // a form, openedOver_ decides, and it is null if that window has died.
    if (!back || back == this)
        back = openedOver_;
    openedOver_ = nullptr;
    if (!back || back == this || !back->isVisible())
        return;
    if (QWidget* now = QApplication::activeWindow(); now && now != this && now != back)
        return; // another window took the activation meanwhile
    back->activateWindow();
}

void Form::Refresh()
{
    onRefresh();
    refreshControls(this);
}

void Form::activate()
{
    if (active_ || released_)
        return;
    active_ = true;
    onActivate();
    onGotFocus();
}

void Form::deactivate()
{
    if (!active_)
        return;
    active_ = false;
    onLostFocus();
    onDeactivate();
}

bool Form::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (shown_)
            activate();
        break;
    case QEvent::WindowDeactivate: deactivate(); break;
    default: break;
    }
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (released_) {
        e->accept();
        return;
    }
    // Asked before any flag changes, so a refusal leaves the form as it was.
    if (!onQueryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
    release(false);
}

bool Form::answerEnter()
{
    if (released_)
        return false;
    // A check box drawn as a button is no command button.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isEnabled() && !focused->isCheckable()) {
        focused->click();
        return true;
    }
    QPushButton* button = defaultButton(*this);
    if (!button)
        return false;
    // A button that takes no focus is pressed directly, without asking the focused control's
    // Valid. For the others, setFocus() in an active window runs focusMoved() before it returns,
    // so focusWidget() then shows whether the move held.
    if (button->focusPolicy() != Qt::NoFocus) {
        button->setFocus(Qt::OtherFocusReason);
        if (focusWidget() != button)
            return true; // the control's Valid kept the focus
    }
    button->click();
    return true;
}

bool Form::answerEscape()
{
    if (released_)
        return false;
    QAbstractButton* button = cancelButton(*this);
    if (!button)
        return false;
    button->click();
    return true;
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Enter on the numeric pad carries KeypadModifier, which is masked out and still counts as
    // plain; Shift+Enter does not.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (plain && ((enter && answerEnter()) || (e->key() == Qt::Key_Escape && answerEscape()))) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::focusMoved(QWidget* old, QWidget* now)
{
    // Putting the focus back below emits the signal again; reverting_ stops that nested call from
    // asking the other control's Valid or sending focus events for a move that was undone.
    if (reverting_ || released_)
        return;
    const bool oldHere = old && isAncestorOf(old);
    const bool nowHere = now && isAncestorOf(now);
    // Valid is asked only for moves within the form. When the focus goes to another window, the
    // old control just gets LostFocus.
    if (oldHere && nowHere) {
        if (FormControl* fc = control(old); fc && !fc->onValid()) {
            // Valid refused: the focus goes back, and a click that moved it
            // does not reach the control it was meant for.
            reverting_ = true;
            old->setFocus(Qt::OtherFocusReason);
            reverting_ = false;
            if (QGuiApplication::mouseButtons() != Qt::NoButton) {
                swallowPress_ = swallowRelease_ = true;
                qApp->installEventFilter(this);
            }
            return;
        }
    }
    if (oldHere)
        if (FormControl* fc = control(old))
            fc->onLostFocus();
    if (nowHere)
        if (FormControl* fc = control(now))
            fc->onGotFocus();
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    if (!swallowPress_ && !swallowRelease_)
        return QWidget::eventFilter(watched, e);
    auto* w = qobject_cast<QWidget*>(watched);
    const bool here = w && (w == this || isAncestorOf(w));
    bool swallow = false;
    // A refused click starts with both flags set: the press clears the first, the release clears
    // the second, and the filter comes off. A release or double click that arrives without its
    // press clears both, so no later click is lost. Events outside the form pass and leave the
    // flags alone.
    if (here && e->type() == QEvent::MouseButtonPress && swallowPress_) {
        swallowPress_ = false;
        swallow = true;
    } else if (here && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) &&
               swallowRelease_) {
        swallowPress_ = swallowRelease_ = false;
        swallow = true;
    }
    if (!swallowPress_ && !swallowRelease_)
        qApp->removeEventFilter(this);
    return swallow || QWidget::eventFilter(watched, e);
}

} // namespace kw::rt
