/*
 * A timer owned by its form that runs only while it is enabled and its interval is above zero;
 * both setters go through apply().
 */
#include "runtime/ui/form_timer.h"

#include "runtime/value/codepage.h"

#include <algorithm>

namespace kw::rt {

FormTimer::FormTimer(QObject* form, std::string_view name, int intervalMs) : QTimer(form)
{
    setObjectName(toQString(name));
    QTimer::setInterval(std::max(intervalMs, 0));
    connect(this, &QTimer::timeout, this, [this] {
        if (handler_)
            handler_();
    });
}

void FormTimer::apply()
{
    // Qt would fire a zero interval on every pass of the event loop; here zero, or a negative
    // value raised to it, means stopped.
    if (enabled_ && interval() > 0)
        start();
    else
        stop();
}

void FormTimer::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

void FormTimer::setTimerInterval(int ms)
{
    QTimer::setInterval(std::max(ms, 0));
    apply();
}

void FormTimer::Reset()
{
    // Starting a running timer begins its interval anew; a stopped one stays stopped.
    if (isActive())
        start();
}

} // namespace kw::rt
