/*
 * Ends the program by two routes that ask first unless developer mode is on. exitkwanta releases
 * the main screen and may run a backup; onshutdown gives an edition hook the first chance, then
 * closes tables, releases forms and ends the event loop itself. Each switches off the shutdown
 * handler and do_vendor after a yes, so a no leaves both as they were. Errors in the table and
 * form steps of onshutdown are logged one by one, so that the later steps still run.
 */
#include "comm/vendor_tables/exit_shutdown.h"

#include "core/messages/messages.h"
#include "core/startup/loop_state.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/backup_block.h"
#include "core/tables/table_paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"

#include <QApplication>
#include <QPointer>

#include <iostream>
#include <vector>

namespace kw::comm {

namespace {

rt::Form* mainScreen() { return qobject_cast<rt::Form*>(rt::toQObject(core::globalValue("go_scr"))); }

bool developerMode() { return core::globalFlag("zz_kwl_dev"); }

// The program is going: what fails now is noted for whoever investigates.
void logShutdownError(const std::string& step, const std::exception& e)
{
    std::cerr << "kwanta: shutting down, " << step << ": " << rt::cp1252ToUtf8(e.what()) << '\n';
}

void closeEveryTable()
{
    rt::WorkAreas& areas = rt::workAreas();
    for (int area : areas.openAreas()) {
        // Writing and closing have separate try blocks, so an area whose flush fails is still
        // closed.
        try {
            if (rt::WorkArea* w = areas.find(area))
                w->flush();
        } catch (const std::exception& e) {
            logShutdownError("writing work area " + std::to_string(area), e);
        }
        try {
            areas.close(area);
        } catch (const std::exception& e) {
            logShutdownError("closing work area " + std::to_string(area), e);
        }
    }
}

void releaseEveryForm()
{
    // QPointer turns null when its form is destroyed, so a form that goes away together with an
    // earlier one is skipped instead of being used after deletion.
    std::vector<QPointer<rt::Form>> forms;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<rt::Form*>(w))
            forms.emplace_back(f);
    // The main screen may already be in the list; the isReleased test below covers the second
    // entry.
    if (rt::Form* screen = mainScreen())
        forms.emplace_back(screen);
    for (const QPointer<rt::Form>& f : forms) {
        if (!f || f->isReleased())
            continue;
        try {
            f->Release();
        } catch (const std::exception& e) {
            logShutdownError("releasing " + f->objectName().toStdString(), e);
        }
    }
}

} // namespace

void exitkwanta()
{
    core::setmess("_01U0IJCV7");
    const bool dev = developerMode();
    const bool yes = dev || core::messbox("_SAP0Z9DSS") == rt::answer::Yes;
    rt::Form* screen = mainScreen();
    if (!yes) {
        if (screen)
            screen->Refresh();
        return;
    }
    core::setShutdownHandler(false);
    if (screen)
        screen->Release();
    core::setPublic("do_vendor", rt::Value::logical(false));
    if (!dev && !core::automaticBackupsBlocked())
        core::runOrReport("backup_scn");
}

void onshutdown(bool systemShutdown)
{
    if (core::hasProcedure("ven_lib")) {
        // A hook that answers blank text, for example "  ", or a value of another type falls
        // through to the general question.
        const rt::Value hook = core::callProcedure("ven_lib", {rt::Value::character("shutdown")});
        if (hook.isCharacter() && !core::trimmed(hook.text()).empty()) {
            core::callProcedure("shutdown");
            return;
        }
    }
    if (!developerMode()) {
        const int a = core::messbox("_22W0XTJA4");
        // A box left unanswered while the system goes down counts as yes;
        // at the close box the user is there to answer.
        const bool yes = a == rt::answer::Yes || (systemShutdown && a == rt::answer::TimedOut);
        if (!yes)
            return;
    }
    core::setShutdownHandler(false);
    // Both handlers go first, so tables and forms are closed with neither in force.
    core::programRuntime().interpreter.setErrorCommand({});
    core::setPublic("do_vendor", rt::Value::logical(false));
    closeEveryTable();
    releaseEveryForm();
    core::endEventLoop();
}

} // namespace kw::comm
