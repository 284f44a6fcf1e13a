#pragma once
// A screen of the system. The life cycle runs in the platform's order:
//   Load (before the controls exist), the controls are built, the controls'
//   Init, Init (may refuse to open the form);
//   on showing: Activate, Refresh, GotFocus;
//   on closing by the close box: QueryUnload (may refuse);
//   on release: Release (only when the method releases it), Destroy, Unload
//   (its answer is the form's result).
// A modal form's Show runs its own event loop and returns once the form is
// released; a modeless form stays until it is released.
#include "runtime/value/value.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QEventLoop;

namespace kw::rt {

class FormGlobals;
class FormTestHook;

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool LockScreen READ lockScreen WRITE setLockScreen)

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    bool modal() const noexcept { return modal_; }
    void setModal(bool modal);

    // Load, controls, their Init, Init. False when Load or Init refused; the
    // form must then be deleted without being shown.
    bool create(std::vector<Value>& args);

    // Shows the form and runs its show events; a modal form then runs until
    // it is released.
    Q_INVOKABLE void Show();
    // Destroy, Unload, then the form is hidden and deleted once control
    // returns to the event loop. Releasing twice does nothing.
    Q_INVOKABLE void Release();
    // Hides the form without releasing it: a modal form's Show returns, and
    // the caller may still read the form before it releases it.
    Q_INVOKABLE void Hide();
    // The form's Refresh, then its controls'.
    Q_INVOKABLE void Refresh();

    bool isReleased() const noexcept { return released_; }
    // What Unload answered (true when the form answered nothing particular).
    const Value& result() const noexcept { return result_; }

    // Where the form writes its result on release (the TO variable).
    void setResultTarget(FormGlobals* globals, std::string variable);
    // A modal form hands itself to the hook instead of running its loop.
    void setTestHook(FormTestHook* hook) { hook_ = hook; }

    // The keys the form answers when the control with the focus did not use
    // them: Enter presses the focused command button, else the default button,
    // which takes the focus first as a click would (a refusing Valid keeps
    // it and nothing is pressed); Escape presses the cancel button. True
    // when a button answered. See form_buttons.h.
    bool answerEnter();
    bool answerEscape();

    bool lockScreen() const { return !updatesEnabled(); }
    void setLockScreen(bool locked) { setUpdatesEnabled(!locked); }

signals:
    void formReleased();

protected:
    virtual bool onLoad() { return true; }
    // Builds the controls; runs after Load.
    virtual void createControls() {}
    virtual bool onInit(std::vector<Value>& args)
    {
        (void)args;
        return true;
    }
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onRefresh() {}
    virtual void onGotFocus() {}
    virtual void onLostFocus() {}
    virtual bool onQueryUnload() { return true; }
    virtual void onRelease() {}
    virtual void onDestroy() {}
    virtual Value onUnload() { return Value::logical(true); }

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void release(bool byMethod);
    void focusMoved(QWidget* old, QWidget* now);
    void activate();
    void deactivate();
    void giveActivationBack();

    bool modal_ = true;
    bool created_ = false;
    bool shown_ = false;
    bool active_ = false;
    bool released_ = false;
    bool reverting_ = false;
    bool swallowPress_ = false;
    bool swallowRelease_ = false;
    Value result_ = Value::logical(true);
    FormGlobals* resultGlobals_ = nullptr;
    std::string resultVariable_;
    FormTestHook* hook_ = nullptr;
    QPointer<QEventLoop> loop_;
    // The window that was active when the modal form was shown.
    QPointer<QWidget> openedOver_;
};

} // namespace kw::rt
