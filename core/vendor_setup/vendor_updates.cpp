/*
 * Applies pending updates, each triggered by a flag file; without the flag a step returns at once.
 * The flag is erased last, so a step that throws is tried again at the next set-up.
 */
#include "core/vendor_setup/vendor_updates.h"

#include "core/keys/key_counter.h"
#include "core/keys/key_recovery.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "runtime/os/files.h"
#include "runtime/ui/ui.h"

namespace kw::core {

using rt::Value;

namespace {

// Clears the wait window however the step ends.
struct WaitCleared {
    ~WaitCleared()
    {
        if (rt::hasUi())
            rt::ui().clearWaitWindow();
    }
};

} // namespace

void ven_update()
{
    const std::string flag = vc_id_path() + kVendorUpdateFlag;
    if (!rt::fileExists(flag))
        return;
    WaitCleared cleared;
    const std::string hook = ven_lib("ven_upd");
    if (!hook.empty()) {
        waitwin("_01V0JUPJN");
        std::vector<Value> none;
        runHookAnswer(hook, none);
    }
    rt::eraseFile(flag);
}

void ven_updb36()
{
    const std::string flag = vc_id_path() + kKeyCounterUpdateFlag;
    if (!rt::fileExists(flag))
        return;
    WaitCleared cleared;
    waitwin("_01V0JVUOE");
    const std::string found = xxb36fnd("VEN_UPDB36");
    const std::string last = xxb36lst();
    rt::Globals& g = programRuntime().globals;
    const bool held = g.find(kKeyCounterName) != nullptr;
    // Compared as text: with "0B" found and "0A" stored, "0B" is kept.
    setGlobal(kKeyCounterName, Value::character(found > last ? found : last));
    // Takes no argument, so the value is handed over in the global set above.
    xxb36sav();
    // The global is removed again only if this step created it.
    if (!held)
        g.release(kKeyCounterName);
    rt::eraseFile(flag);
}

} // namespace kw::core
