/*
 * Drives UiTimer through the event loop and by direct calls of tick. It runs only while it is
 * enabled and has an interval above zero, and its action is either a function or a command text
 * handed to the command runner.
 */
#include "qt_fixture.h"

#include "runtime/ui/ui_timer.h"
#include "runtime/value/error.h"

using namespace kw::rt;
using namespace kw::rt::test;

using UiTimerTest = UiTest;

TEST_F(UiTimerTest, TicksWhileEnabledWithAnInterval)
{
    int ticks = 0;
    UiTimer timer(UiAction(std::function<void()>([&] { ++ticks; })));
    EXPECT_FALSE(timer.running()); // no interval, no ticks
    timer.setInterval(5);
    EXPECT_TRUE(timer.running());
    ASSERT_TRUE(waitUntil([&] { return ticks >= 2; }));
    timer.setEnabled(false);
    EXPECT_FALSE(timer.running());
    const int stopped = ticks;
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, stopped);
    timer.setEnabled(true);
    timer.setInterval(0);
    EXPECT_FALSE(timer.running());
}

TEST_F(UiTimerTest, ATickDoesNotReenterAndCommandsGoToTheInterpreter)
{
    int ticks = 0;
    UiTimer* self = nullptr;
    UiTimer timer(UiAction(std::function<void()>([&] {
        ++ticks;
        // The nested tick must return without running the action; otherwise this would recurse
        // without end.
        self->tick(); // e.g. a box shown from the tick lets the loop run
    })));
    self = &timer;
    timer.tick();
    EXPECT_EQ(ticks, 1);

    std::vector<int> errors;
    setUiErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const RuntimeError& x) {
            errors.push_back(x.number());
        }
    });
    UiTimer idle("DO idlecheck", 5);
    ASSERT_TRUE(waitUntil([&] { return !errors.empty(); }));
    // No command runner is set yet, so the tick fails and its error arrives at the handler.
    EXPECT_EQ(errors.front(), err::NotAvailable);
    idle.setEnabled(false);

    recordCommands();
    // A direct tick runs the command even though the timer is disabled.
    idle.tick();
    EXPECT_EQ(commands, std::vector<std::string>{"DO idlecheck"});
}
