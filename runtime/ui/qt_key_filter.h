#pragma once
// The application-wide event filter of the Qt interface (see qt_ui.h).
#include "runtime/ui/key_label.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QEventLoop;
class QWidget;

namespace kw::rt {

class QtUi;

class QtKeyFilter : public QObject {
public:
    explicit QtKeyFilter(QtUi& ui);
    ~QtKeyFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The keyboard buffer is handed out one key per turn of the event
    // loop, so that a key that moves the focus or opens a form sends the
    // next key to the new focus.
    void scheduleDelivery();

    // A wait window that waits: the next key or click ends `loop`.
    QEventLoop* waitLoop = nullptr;
    // A wait window shown without waiting: the next key or click clears it.
    bool clearOnInput = false;
    // A read-key call waiting: the next key is captured for it.
    QEventLoop* inkeyLoop = nullptr;
    std::optional<KeyStroke> captured;

private:
    bool firstReceiver(QObject* watched, QEvent* event);
    void deliverNext();

    QtUi& ui_;
    bool deliveryScheduled_ = false;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastReceiver_;
    int lastKey_ = 0;
    Qt::KeyboardModifiers lastModifiers_;
};

} // namespace kw::rt
