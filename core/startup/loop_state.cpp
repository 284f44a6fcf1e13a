/*
 * Holds the event loop and the shutdown switch of the current pass, and shows errors in a box. The
 * state is a service of the current runtime, so the setters and getters need one to exist.
 */
#include "core/startup/loop_state.h"

#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"

#include <QEventLoop>
#include <QPointer>

namespace kw::core {

namespace {

constexpr int kExclamationBox = 48;

struct LoopState {
    // A QPointer turns null when the loop object is destroyed, so a late endEventLoop does nothing
    // instead of touching a dead loop.
    QPointer<QEventLoop> loop;
    bool shutdownHandler = false;
};

LoopState& state() { return rt::Runtime::current().service<LoopState>(); }

} // namespace

void setVendorLoop(QEventLoop* loop) { state().loop = loop; }

void endEventLoop()
{
    if (QEventLoop* l = state().loop)
        l->quit();
}

void setShutdownHandler(bool installed) { state().shutdownHandler = installed; }
bool shutdownHandlerInstalled() { return state().shutdownHandler; }

// The order of the tests matters: shutdownHandlerInstalled reads the state of the current runtime,
// so it comes after the null test.
void runShutdownHandler(bool systemShutdown)
{
    // The session may end while no program runs (between tests, after the loop).
    if (!rt::Runtime::currentOrNull() || !hasProgramRuntime() || !shutdownHandlerInstalled())
        return;
    try {
        onshutdown(systemShutdown);
    } catch (const rt::RuntimeError& e) {
        reportError(e);
    }
}

void reportError(const rt::RuntimeError& e)
{
    if (rt::hasUi())
        rt::ui().messageBox(e.what(), kExclamationBox, "Kwanta");
}

void runOrReport(const std::string& name, std::vector<rt::Value> args)
{
    try {
        callProcedure(name, std::move(args));
    } catch (const rt::RuntimeError& e) {
        // The box is for a named procedure that is itself missing. If it exists, the same error
        // came from something it called and is passed on, as are other errors.
        if (e.number() != rt::err::NotAvailable || hasProcedure(name))
            throw;
        reportError(e);
    }
}

} // namespace kw::core
