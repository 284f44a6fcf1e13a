#include "runtime/ui/runtime.h"

#include "runtime/ui/command_ui.h"
#include "runtime/value/error.h"

namespace kw::rt {

namespace {
Runtime* installedRuntime = nullptr;
} // namespace

Runtime::Runtime() = default;

Runtime::~Runtime()
{
    // The services of the layers above reach the ones below while they go.
    if (!installed_)
        install();
    // Newest first; one that reaches for a service already gone makes it
    // anew, and the loop drops that one too.
    while (!services_.empty()) {
        std::unique_ptr<Service> last = std::move(services_.back());
        services_.pop_back();
        last.reset();
    }
    // The Qt interface lets go of the keyboard buffer as it goes.
    ui_.reset();
    remove();
}

void Runtime::install()
{
    if (installed_)
        return;
    before_ = installedRuntime;
    settingsBefore_ = setCurrentSettings(&settings_);
    workAreasBefore_ = setCurrentWorkAreas(&workAreas_);
    commandsBefore_ = setInterfaceCommands(&uiCommands());
    reportRunnerBefore_ = setReportRunnerSlot(&reportRunner_);
    installedRuntime = this;
    installed_ = true;
}

void Runtime::remove()
{
    if (!installed_)
        return;
    setReportRunnerSlot(reportRunnerBefore_);
    setInterfaceCommands(commandsBefore_);
    setCurrentWorkAreas(workAreasBefore_);
    setCurrentSettings(settingsBefore_);
    installedRuntime = before_;
    before_ = nullptr;
    installed_ = false;
}

Runtime& Runtime::current()
{
    if (!installedRuntime)
        throwNotAvailable("The runtime");
    return *installedRuntime;
}

Runtime* Runtime::currentOrNull() noexcept { return installedRuntime; }

} // namespace kw::rt
