/*
 * Takes the single-instance lock, parks it in a service of the runtime object so that it outlives
 * the call, and marks the desktop frame with a property that a later copy's request checks before
 * it raises the window.
 */
#include "core/startup/single_instance_kw.h"

#include "core/startup/title.h"
#include "runtime/os/single_instance.h"
#include "runtime/ui/runtime.h"

#include <QMainWindow>

#include <memory>

namespace kw::core {

namespace {

struct InstanceGuard {
    std::unique_ptr<rt::SingleInstance> guard;
};

std::unique_ptr<rt::SingleInstance>& guard() { return rt::Runtime::current().service<InstanceGuard>().guard; }

void bringForward()
{
    QMainWindow* frame = desktopFrame();
    if (!frame || frame->property(kFileDescription).toInt() != 1)
        return;
    if (frame->isMinimized())
        frame->showNormal();
    frame->raise();
    frame->activateWindow();
}

} // namespace

bool xxmultkw(const std::string& folder)
{
    auto g = std::make_unique<rt::SingleInstance>(kFileDescription, folder);
    // A failed attempt destroys g on return and leaves a guard held from before untouched.
    if (!g->tryAcquire())
        return false;
    g->onActivationRequested = bringForward;
    guard() = std::move(g);
    if (QMainWindow* frame = desktopFrame())
        frame->setProperty(kFileDescription, 1);
    return true;
}

void releaseSingleInstance() { guard().reset(); }

} // namespace kw::core
