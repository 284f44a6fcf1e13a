/*
 * Runs one dial-up call from the export to the import. data_comm publishes the kind of call and
 * its settings file, prepares the outbox, shows the dialog and reads the outcome from the global
 * oc; only 1 leads on to the script and the terminal program. The steps share globals instead of
 * arguments: call_hq and yycfile must be set before the dialog opens, because the settings code
 * reads them, and cspcpxfile must last until the program has been started.
 */
#include "comm/dialup/data_comm.h"

#include "comm/dialup/dialup_settings.h"
#include "comm/dialup/frm_xxcomlcs.h"
#include "core/exchange/dialup_root_file.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_case.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cctype>

namespace kw::comm {

using rt::Value;

namespace {

void exportLogs(bool headOffice)
{
    if (headOffice)
        return;
    const std::string outbox = core::trimmed(core::globalText("avc_path")) + "\\outbox\\";
    // A missing outbox folder counts as 0 files. The count is published before the exporters run,
    // and also when they are skipped below.
    int files = 0;
    if (rt::folderExists(outbox))
        files = static_cast<int>(rt::listFolder(outbox + "*.*").size());
    core::setPublic("noobox", Value::numeric(files, 0));
    if (core::zz_kwl_dev())
        return;
    for (const char* exporter : {"EXPORT28", "EXPORT43", "EXPORT343"})
        core::callProcedure(exporter);
}

// The terminal program with the script; false when it could not start.
bool startTerminal(QProcess& terminal, const std::string& script)
{
    const auto program = rt::resolveExisting(core::trimmed(core::globalText("cspcpxfile")));
    const auto scriptPath = rt::resolveExisting(script);
    // Both files must exist before anything is started.
    if (!program || !scriptPath)
        return false;
    // Works on a copy of the environment, so KWL_ROOT reaches the terminal program but is not set
    // for this one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KWL_ROOT"), QString::fromStdString(rt::resolveForCreate(core::dialUpRootFile())));
    terminal.setProcessEnvironment(env);
    terminal.setProgram(QString::fromStdString(*program));
    terminal.setArguments({QString::fromStdString(*scriptPath)});
    terminal.setWorkingDirectory(QString::fromStdString(rt::programFolder()));
    terminal.setProcessChannelMode(QProcess::ForwardedChannels);
    terminal.start();
    return terminal.waitForStarted(10000);
}

// The inbox is complete only once the terminal program has ended.
void waitForTerminal(QProcess& terminal)
{
    // A program that has already ended needs no wait message.
    if (terminal.state() == QProcess::NotRunning)
        return;
    // Waiting in slices of 100 ms lets the windows repaint, while leaving out user input keeps
    // clicks and keys from starting other work before the import.
    core::waitwin("_KW7CMWAIT");
    // waitForFinished answers false for a program that already ended, which the
    // event loop can notice first: ask the state, not that answer.
    while (terminal.state() != QProcess::NotRunning && !terminal.waitForFinished(100))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    rt::ui().clearWaitWindow();
}

void callOver()
{
    core::callProcedure("importall", {Value::logical(false), Value::logical(false)});
    core::callProcedure("ven_setup");
    core::callProcedure("publicvals", {Value::numeric(0, 0)});
}

} // namespace

void data_comm(bool headOffice)
{
    core::callProcedure("wait_omp");
    core::setPublic("call_hq", Value::logical(headOffice));
    core::setPublic("yycfile", Value::character(dialUpSettingsFile(headOffice)));
    core::setPublic("cspcpxfile", Value::character(""));
    core::setmess("_02F10467M");
    // Releases the terminal path on every way out, an exception included. The dialog releases
    // seven other settings itself but not this one, because startTerminal reads it after the
    // dialog has closed.
    struct Discard {
        ~Discard()
        {
            if (core::hasProgramRuntime())
                core::programRuntime().globals.release("cspcpxfile");
        }
    } discard;
    exportLogs(headOffice);
    const std::string hook = core::ven_lib("exportxx");
    if (!hook.empty()) {
        std::vector<Value> none;
        core::runHookAnswer(hook, none);
    }
    rt::ui().clearWaitWindow();
    if (core::zz_kwl_dev())
        core::callProcedure("whats_in_the", {Value::character("OUTBOX")});

    // Preset to the value of Cancel, so a dialog closed without any button starts no call.
    core::setPublic("oc", Value::numeric(2, 0));
    rt::DoFormOptions o;
    o.args = {Value::logical(headOffice)};
    core::programRuntime().forms.doForm(kDialUpCallForm, std::move(o));
    const Value oc = core::globalValue("oc");
    if (oc.isNumber() && oc.number() == 1) {
        // The order library names the script and writes the root file.
        const std::string script = core::callProcedure("data_wax", {Value::logical(headOffice)}).text();
        if (!rt::fileExists(script)) {
            core::messbox("_SAP1171EP");
        } else {
            rt::ui().setStatus(rt::upperAscii(script) + "...");
            core::callProcedure("wait_omp");
            core::callProcedure("c_kwl_root");
            // From here the vendor tables are closed, so both outcomes of the start must run
            // ven_setup again, directly or through callOver.
            core::callProcedure("venclose");
            // Destroying a QProcess kills a program that is still running, so the wait has to end
            // inside this block.
            QProcess terminal;
            const bool started = startTerminal(terminal, script);
            rt::ui().clearWaitWindow();
            if (!started) {
                // Nothing was called: the tables open again, nothing is imported.
                core::messbox("_KW7CMSTRT");
                core::callProcedure("ven_setup");
                core::callProcedure("publicvals", {Value::numeric(0, 0)});
            } else {
                core::callProcedure("wait_com", {Value::logical(headOffice)});
                waitForTerminal(terminal);
                callOver();
            }
        }
    }
    // Also reached after a cancel, a missing script or a failed start.
    core::callProcedure("show_gets");
}

} // namespace kw::comm
