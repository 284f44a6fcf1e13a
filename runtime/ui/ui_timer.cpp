/*
 * Drives a UiAction from a QTimer, which runs only while the timer is enabled and its interval is
 * above 0.
 */
#include "runtime/ui/ui_timer.h"

namespace kw::rt {

UiTimer::UiTimer()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        try {
            tick();
        } catch (...) {
            reportUiError(std::current_exception());
        }
    });
}

UiTimer::UiTimer(UiAction action, int intervalMs, bool enabled) : UiTimer()
{
    action_ = std::move(action);
    interval_ = intervalMs > 0 ? intervalMs : 0;
    enabled_ = enabled;
    apply();
}

// Starting a running QTimer restarts its interval, so each setter also begins the wait anew.
void UiTimer::apply()
{
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void UiTimer::setInterval(int ms)
{
    interval_ = ms > 0 ? ms : 0;
    apply();
}

void UiTimer::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

void UiTimer::reset() { apply(); }

void UiTimer::tick()
{
    if (inTick_)
        return;
    inTick_ = true;
    // Clears the flag even when the action throws; otherwise no later tick would run.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inTick_};
    action_.run();
}

} // namespace kw::rt
