#include "core/startup/startup.h"

#include "core/errors/error_handler.h"
#include "core/startup/declar.h"
#include "core/startup/edition_programs.h"
#include "core/messages/language.h"
#include "core/messages/messages.h"
#include "core/startup/comm_routines.h"
#include "core/startup/services_setup.h"
#include "core/startup/single_instance_kw.h"
#include "core/startup/splash.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_upgrade.h"
#include "core/startup/title.h"
#include "core/utilities/utilities_file.h"
#include "core/startup/vendor_check.h"
#include "core/startup/vendor_screen.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>

#include <fstream>

namespace kw::core {

using rt::Value;

namespace {

// What start-up keeps while the program runs: the splash and the waits.
struct StartupState {
    QPointer<Splashform> splash;
    StartupTiming timing;
};

StartupState& state() { return rt::Runtime::current().service<StartupState>(); }
QPointer<Splashform>& splashSlot() { return state().splash; }

void pause(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

bool oneOf(const std::string& v, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (v == s)
            return true;
    return false;
}

// The frame's close box runs the shutdown handler once one is installed.
class FrameCloseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Close && shutdownHandlerInstalled()) {
            e->ignore();
            runShutdownHandler(false);
            return true;
        }
        return QObject::eventFilter(watched, e);
    }
};

// The end of the user's session (the system shutting down) runs the
// shutdown handler too, as a system shutdown.
void watchSystemShutdown()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || app->property("kwShutdownWatch").toBool())
        return;
    app->setProperty("kwShutdownWatch", true);
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { runShutdownHandler(true); });
}

void showSplash()
{
    const std::string vid = vendorText("v_id");
    auto* s = new Splashform(vendorText("vnamel"), trimmed(globalText("vrs_number")), "images\\kwlsplash.bmp",
                             vc_id_path() + "\\bitmaps\\" + vid + ".jpg", QDate::currentDate().year());
    splashSlot() = s;
    setPublic("gosplashform", rt::objectValue(s));
    languageServices().splashStatus = [](const std::string& t) {
        if (Splashform* sp = splashForm())
            sp->setStatus(t);
    };
    s->show();
}

void releaseSplash()
{
    if (Splashform* s = splashForm()) {
        languageServices().splashStatus = nullptr;
        splashSlot() = nullptr;
        delete s;
    }
    setPublic("gosplashform", Value::null());
}

void setUpFrame()
{
    QMainWindow* frame = desktopFrame();
    if (!frame)
        return;
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, Qt::white);
    frame->setPalette(p);
    frame->setAutoFillBackground(true);
    frame->setWindowTitle(rt::toQString("Kwanta." + vendorText("vtb_id")));
    const std::string vid = rt::upperAscii(vendorText("v_id"));
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
    if (oneOf(vid, {"QAV", "QEB", "QEJ", "QEF", "QEW", "QOR", "QAZ", "QIH"}))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint;
    else
        flags |= Qt::CustomizeWindowHint;
    const bool visible = frame->isVisible();
    frame->setWindowFlags(flags);
    if (const auto icon = rt::resolveExisting("kwanta-16x16.ico"))
        frame->setWindowIcon(QIcon(QString::fromStdString(*icon)));
    frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    if (visible)
        frame->show();
    if (!frame->property("kwShutdownFilter").toBool()) {
        frame->installEventFilter(new FrameCloseFilter(frame));
        frame->setProperty("kwShutdownFilter", true);
    }
    watchSystemShutdown();
}

void setEnvironment()
{
    rt::LangSettings& s = rt::settings();
    s.deleted = true;
    s.safety = false;
    s.exact = true;
    s.udfParmsByReference = true;
    s.strictDate = false;
}

// Creates the main screen of the answer hidden as go_scr, or runs it as a
// screen program.
void loadMainScreen(const std::string& answer)
{
    rt::DoFormOptions o;
    o.nameVar = "go_scr";
    o.noShow = true;
    runVenscreen(answer, o);
}

// Shows the main screen in the frame and waits until it is destroyed.
void runMainScreen()
{
    auto* screen = qobject_cast<rt::Form*>(rt::toQObject(globalValue("go_scr")));
    if (!screen || screen->objectName().isEmpty())
        return;
    QEventLoop loop;
    setVendorLoop(&loop);
    QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (QMainWindow* frame = desktopFrame()) {
        frame->setCentralWidget(screen);
        frame->showMaximized();
    }
    screen->Show();
    loop.exec();
    setVendorLoop(nullptr);
}

// Starts afresh (no values, no tables of a run before) and reads developer
// mode from its marker.
bool beginStartup()
{
    programRuntime().globals.releaseAll(rt::Globals::ReleaseRange::Everything);
    rt::workAreas().closeAll();
    // The order library first, then the procedure library.
    programRuntime().registry.setProcedureLibraries({"xx", "xxdd"});
    const bool dev = zz_kwl_dev();
    setPublic("zz_kwl_dev", Value::logical(dev));
    return dev;
}

// The vendor table on the active vendor, the message-box kit of the
// editions that load it, the program switch and the version.
void openVendorAndVersion()
{
    openArea(kVendorArea);
    if (oneOf(rt::upperAscii(vendorText("v_id")), {"QAZ", "QOZ", "QIH", "QEL"}))
        xmsg_set();
    setPublic("kw_program", Value::integer(1));
    vrs_number();
}

// The program's name, the vendor id and the vendor's start program.
void startValues()
{
    setPublic("lcmainapplication", Value::character("KWANTA"));
    setPublic("gcvenid", vendorField("v_id"));
    runStartProgram(rt::upperAscii(vendorText("v_id")));
}

// The error handler outside developer mode, and the switches.
void handlersAndEnvironment(bool dev)
{
    setPublic("go_scr", Value::logical(false));
    if (!dev)
        installErrorHandler();
    setEnvironment();
}

// A pass's first steps: language and message table, the program's set-up
// for the vendor, an empty menu bar.
void passEnvironment()
{
    startupStatus("Setting Up Kwanta Environment...");
    lang_ini(vc_id_path());
    kwlsetup();
    rt::menus().clearMenu();
}

void vendorPass()
{
    passEnvironment();
    startupStatus("Importing Data...");
    // Without asking, and without closing the vendor's tables.
    runHandled([] { runOrReport("importall", {Value::logical(false), Value::logical(false)}); });
    startupStatus("Setting Up Vendor...");
    runHandled([] { runOrReport("ven_setup"); });
    setShutdownHandler(true);
    const std::string answer = venscreen("scr");
    startupStatus("Loading Main Screen...");
    loadMainScreen(answer);
    releaseSplash();
    runMainScreen();
}

void quitMarkerForKwelo()
{
    if (rt::upperAscii(vendorText("v_id")) != "QEW")
        return;
    const std::string path = rt::resolveForCreate(vc_id_path() + "\\yyquitkwelo.ini");
    std::ofstream(path, std::ios::binary | std::ios::trunc);
}

} // namespace

StartupTiming& startupTiming() { return state().timing; }

Splashform* splashForm() { return splashSlot().data(); }

void startupStatus(const std::string& text)
{
    if (!splashForm())
        return;
    rt::ui().setStatus(text);
    splashForm()->setStatus(text);
    pause(startupTiming().statusPauseMs);
}

void xxupdkwl()
{
    if (!rt::resolveExisting(kProgramUpdateFlag))
        return;
    lang_ini(vc_id_path());
    deleteall("read_me.bug");
    waitwin("_0230R7NF4");
    // The flag goes only once every upgrade is done, so an update that
    // failed is tried again at the next start.
    for (const ProgramUpgrade& u : programUpgrades())
        xxfilupd(u.workArea, u.flags.updateExisting, u.flags.keepData, u.flags.replaceData);
    rt::eraseFile(kProgramUpdateFlag);
    rt::ui().clearWaitWindow();
}

void xxkwanta()
{
    ProgramRuntime& rtm = programRuntime();
    const bool dev = beginStartup();
    QMainWindow* frame = desktopFrame();
    if (frame && !dev)
        frame->hide();
    if (!dev && !xxmultkw(startupTiming().lockFolder))
        return;

    openVendorAndVersion();

    showSplash();
    startupStatus("Initalizing Kwanta...");
    pause(startupTiming().splashHoldMs);

    startValues();

    setUpFrame();
    if (frame && dev)
        frame->show();
    handlersAndEnvironment(dev);

    startupStatus("Updating Kwanta...");
    xxupdkwl();

    if (xxvendir()) {
        setPublic("do_vendor", Value::logical(true));
        try {
            while (globalFlag("do_vendor"))
                vendorPass();
        } catch (const rt::RunEnded&) {
            // CANCEL, QUIT or the error handler ended the run: the program
            // goes, as after the last pass.
            setPublic("do_vendor", Value::logical(false));
        }
        quitMarkerForKwelo();
    }
    releaseSplash();

    if (dev) {
        rt::menus().clearMenu();
        setShutdownHandler(false);
        rtm.interpreter.setErrorCommand({});
        rt::settings() = rt::LangSettings{};
        rt::workAreas().closeAll();
        rtm.globals.releaseAll(rt::Globals::ReleaseRange::Everything);
    }
}

bool setUpWithoutDesktop(bool checkVendors)
{
    const bool dev = beginStartup();
    openVendorAndVersion();
    startValues();
    handlersAndEnvironment(dev);
    if (checkVendors && !xxvendir())
        return false;
    setPublic("do_vendor", Value::logical(true));
    passEnvironment();
    runOrReport("ven_setup");
    return true;
}

void registerStartupProcedures(rt::ProcedureRegistry& registry)
{
    registry.addProgram("XXKWANTA", rt::adapt([] { xxkwanta(); }, "xxkwanta"));
    registry.addTyped("XXUPDKWL", [] { xxupdkwl(); });
    registry.addTyped("XXDECLAR", [] { xxdeclar(); });
    registry.addTyped("CLASSMAKER", [] { classmaker(); });
    registry.addTyped("CLONEPARMS", [] { cloneparms(); });
    registry.addTyped("XXVENDIR", [] { return xxvendir(); });
    registry.addTyped("XXMULTKW", [] { return xxmultkw(); });
    registry.addTyped("VC_ID_PATH", [] { return vc_id_path(); });
    registry.addTyped("MODITITLE", [](rt::OptionalWholeArg recno) { modititle(recno); });
}

} // namespace kw::core
