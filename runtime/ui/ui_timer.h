#pragma once
// A timer of the platform: an interval in milliseconds, an on/off switch,
// and a tick that runs an action. An interval of 0 never ticks. A tick
// does not start again while the previous one still runs (a tick that
// shows a box would otherwise pile up boxes).
#include "runtime/ui/command_runner.h"

#include <QTimer>

namespace kw::rt {

class UiTimer {
public:
    UiTimer();
    explicit UiTimer(UiAction action, int intervalMs = 0, bool enabled = true);

    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setAction(UiAction action) { action_ = std::move(action); }
    // Starts the interval afresh.
    void reset();
    bool running() const { return timer_.isActive(); }

    // One tick now; errors reach the caller (from the event loop they go
    // to reportUiError).
    void tick();

private:
    void apply();

    QTimer timer_;
    UiAction action_;
    int interval_ = 0;
    bool enabled_ = true;
    bool inTick_ = false;
};

} // namespace kw::rt
