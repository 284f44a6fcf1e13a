#pragma once
// A timer on a form: a child QTimer named by objectName, so the language
// reaches it by name (form.tmrSearch.Enabled = .T.). As on the platform an
// interval of 0 never fires, and Enabled starts and stops it.
#include <QTimer>

#include <functional>
#include <string_view>

namespace kw::rt {

class FormTimer : public QTimer {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(int Interval READ interval WRITE setTimerInterval)

public:
    // Stopped until enabled.
    FormTimer(QObject* form, std::string_view name, int intervalMs = 0);

    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on);
    void setTimerInterval(int ms);

    // What runs at each tick (the Timer event).
    void onTimer(std::function<void()> handler) { handler_ = std::move(handler); }

    // Starts the interval afresh.
    Q_INVOKABLE void Reset();

private:
    void apply();

    bool enabled_ = false;
    std::function<void()> handler_;
};

} // namespace kw::rt
