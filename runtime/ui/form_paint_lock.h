#pragma once
// Holds a window's painting while a screen is rebuilt, and always lets go:
// the lock is released when the guard leaves scope, also by an exception.
// Locks nest; the outermost one gives back the state it found, so a window
// its caller had left locked stays locked.
#include <QPointer>
#include <QWidget>

namespace kw::rt {

class PaintLock {
public:
    explicit PaintLock(QWidget* widget);
    ~PaintLock();
    PaintLock(const PaintLock&) = delete;
    PaintLock& operator=(const PaintLock&) = delete;

    // How many guards hold this widget now.
    static int depth(const QWidget* widget);

private:
    QPointer<QWidget> widget_;
    const QWidget* key_;
};

} // namespace kw::rt
