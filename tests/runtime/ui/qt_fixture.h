#pragma once
// Qt-side tests: the Qt Ui current, a main window, and a way to act on the
// modal box or menu that a call under test opens.
#include "runtime/ui/qt_ui.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <functional>

namespace kw::rt::test {

// Runs the event loop until the condition holds or the limit passes.
inline bool waitUntil(const std::function<bool()>& cond, int limitMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Once a widget for which `find` gives non-null appears, `act` runs on it
// (from inside the modal loop of the call under test).
inline void whenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, find, act] {
        if (QWidget* w = find()) {
            poll->stop();
            poll->deleteLater();
            act(w);
        }
    });
    poll->start(5);
}

class QtUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetUiState();
        auto q = std::make_unique<QtUi>();
        qt = q.get();
        saved_ = setUi(std::move(q));
    }
    void TearDown() override
    {
        setUi(std::move(saved_));
        resetUiState();
    }
    QtUi* qt = nullptr;

private:
    std::unique_ptr<Ui> saved_;
};

} // namespace kw::rt::test
