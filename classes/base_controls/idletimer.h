#pragma once
// The idle-exit timer (idle_exit.h). The class sets no interval: whoever
// places one sets it (Interval) and switches it on (Enabled); the send/
// receive screen switches a global oIdleTimer on and off with its Close
// button. A tick that is still asking does not start another.
#include "runtime/ui/form_timer.h"

#include <cstdint>
#include <functional>

namespace kw::classes {

class idletimer : public rt::FormTimer {
    Q_OBJECT

public:
    explicit idletimer(QObject* parent = nullptr, const char* className = "idletimer");

    // Where the time since the last input comes from (tests set their own).
    void setIdleClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

    // One tick now; errors reach the caller.
    Q_INVOKABLE void Timer();

private:
    std::function<int64_t()> clock_;
    bool ticking_ = false;
};

} // namespace kw::classes
