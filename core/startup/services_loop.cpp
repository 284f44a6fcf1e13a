/*
 * Prepares a pass of the vendor loop and ends the loop in two ways. Both the exit command and the
 * common shutdown path switch the shutdown handler off, set do_vendor to false and release the
 * main screen. exitkwanta then starts the backup, while onshutdown closes the tables, releases the
 * other forms and quits the event loop itself.
 */
#include "core/startup/services_loop.h"

#include "core/startup/declar.h"
#include "core/messages/messages.h"
#include "core/startup/services_vendor.h"
#include "core/startup/loop_state.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"

#include <QApplication>

namespace kw::core {

namespace {

rt::Form* mainScreen() { return qobject_cast<rt::Form*>(rt::toQObject(globalValue("go_scr"))); }

bool developerMode() { return globalFlag("zz_kwl_dev"); }

} // namespace

void kwlsetup()
{
    setPublic("avc_path", rt::Value::character(vc_id_path()));
    xxdeclar();
    vrs_number();
    programRuntime().globals.dimension("xxlogos", 6, 7, rt::VarScope::Public);
    setmess("_01U0NEPKP");
    kwlopendbf();
}

void exitkwanta()
{
    setmess("_01U0IJCV7");
    // Developer mode counts as yes without showing the box.
    const bool yes = developerMode() || messbox("_SAP0Z9DSS") == rt::answer::Yes;
    rt::Form* screen = mainScreen();
    if (!yes) {
        if (screen)
            screen->Refresh();
        return;
    }
    // Switched off before the screen is released, so that a close following from the release does
    // not run the shutdown handler as well.
    setShutdownHandler(false);
    if (screen)
        screen->Release();
    setPublic("do_vendor", rt::Value::logical(false));
    // The automatic backup does not run in developer mode.
    if (!developerMode())
        runOrReport("backup_scn");
}

void onshutdown()
{
    if (hasProcedure("ven_lib")) {
        // A text that is not blank means the edition has its own shutdown, which replaces
        // everything below; a blank or another type goes on with the common path.
        const rt::Value hook = callProcedure("ven_lib", {rt::Value::character("shutdown")});
        if (hook.isCharacter() && !trimmed(hook.text()).empty()) {
            callProcedure("shutdown");
            return;
        }
    }
    if (!developerMode()) {
        // A box that times out counts as yes, so the shutdown does not hang on a question nobody
        // answers.
        const int a = messbox("_22W0XTJA4");
        if (a != rt::answer::Yes && a != rt::answer::TimedOut)
            return;
    }
    setShutdownHandler(false);
    // Cleared before the tables are closed, so that an error during the clean-up does not start
    // the error command.
    programRuntime().interpreter.setErrorCommand({});
    setPublic("do_vendor", rt::Value::logical(false));
    try {
        rt::workAreas().closeAll();
    } catch (const rt::RuntimeError&) {
        // Errors while closing are ignored: the program is going.
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<rt::Form*>(w))
            f->Release();
    // Released through its own reference too, since a form placed inside the frame is not a
    // top-level widget and the loop above would miss it.
    if (rt::Form* screen = mainScreen())
        screen->Release();
    endEventLoop();
}

} // namespace kw::core
