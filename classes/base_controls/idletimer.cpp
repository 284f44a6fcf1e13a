/*
 * Runs idleTick with the time since the last input whenever the timer fires; a direct call of
 * Timer does the same with errors left to the caller.
 */
#include "classes/base_controls/idletimer.h"

#include "classes/base_controls/idle_exit.h"
#include "runtime/os/clock.h"
#include "runtime/ui/command_runner.h"

namespace kw::classes {

idletimer::idletimer(QObject* parent, const char* className)
    : rt::FormTimer(parent, className), clock_([] { return rt::msSinceLastInput(); })
{
    rt::startInputIdleTracking();
    onTimer([this] { rt::reportingUiErrors([this] { Timer(); }); });
}

void idletimer::Timer()
{
    if (ticking_)
        return;
    ticking_ = true;
    // The destructor clears ticking_ even when idleTick throws; otherwise later ticks would return
    // at once.
    struct Done {
        bool& ticking;
        ~Done() { ticking = false; }
    } done{ticking_};
    idleTick(clock_());
}

} // namespace kw::classes
