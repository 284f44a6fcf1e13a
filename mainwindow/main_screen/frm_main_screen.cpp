/*
 * Connects the main screen to the menus, titles and keys around it. Creation runs the main menu
 * program and then adds the Reports pad; each activation brings language, titles, function keys
 * and status up to date again. The form keeps no customer of its own: the caption is built anew
 * from the globals on each call, so a changed customer shows at the next activation.
 */
#include "mainwindow/main_screen/frm_main_screen.h"

#include "core/keys_discipline/function_keys.h"
#include "core/messages/language.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "core/startup/vendor_screen.h"
#include "core/tables/table_paths.h"
#include "mainwindow/main_screen/report_menu.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "runtime/os/files.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

namespace kw::mainwindow {

using rt::Value;

namespace {

std::string trimmedGlobal(std::string_view name) { return core::trimmed(core::globalText(name)); }

bool currentCustomer()
{
    // A value that is not a number counts as no customer, just like 0.
    const Value n = core::globalValue("nrecno");
    return n.isNumber() && n.number() != 0;
}

} // namespace

frm_main_screen::frm_main_screen(QWidget* parent) : classes::frm_scr(parent)
{
    setModal(false);
    setMovable(true);
    setObjectName(QStringLiteral("frm_main_screen"));
    setCaption(QStringLiteral("Main Screen"));
    setCaption_id(QStringLiteral("_SAP0HUGJI"));
    venLibrary_ = rt::toQString(vendorLibrary());
}

std::string frm_main_screen::mainCaption()
{
    // Message text first, then its title, then fixed English words, so the caption cannot begin
    // empty.
    const core::Message m = core::get_messag("_SAP0HUGJI");
    std::string caption = core::trimmed(!m.text.empty() ? m.text : m.title);
    if (caption.empty())
        caption = "Main Screen";
    std::string customer;
    if (currentCustomer()) {
        const std::string name = trimmedGlobal("anxname");
        const std::string shipTo = trimmedGlobal("ansname");
        customer = name;
        // The inner dash needs both names: "North" and "Dock 2" give "Main Screen - North - Dock
        // 2", and "Dock 2" alone gives "Main Screen - Dock 2".
        if (!name.empty() && !shipTo.empty())
            customer += " - ";
        customer += shipTo;
    }
    if (!customer.empty())
        caption += " - " + customer;
    return caption;
}

void runMainMenu()
{
    const std::string answer = core::venscreen("mnu", "M");
    if (core::trimmed(answer).empty())
        return;
    callOutside(core::programName(core::trimmed(answer)));
}

bool frm_main_screen::onInit(std::vector<Value>& args)
{
    // When the base class refuses, neither menu is touched.
    if (!classes::frm_scr::onInit(args))
        return false;
    runMainMenu();
    add_report_menu();
    return true;
}

void frm_main_screen::onActivate()
{
    classes::frm_scr::onActivate();
    // All the steps share one guard, so one that throws out of its place skips those after it.
    rt::reportingUiErrors([this] {
        const std::string folder = core::trimmed(core::globalText("avc_path"));
        // The language is settled before the titles, because mainCaption() below takes its text
        // from the messages. An empty avc_path falls back to the vendor's folder.
        if (!rt::fileExists(core::languageFilePath(folder.empty() ? core::vc_id_path() : folder)))
            reportingGap("lang_pick", [] { core::lang_pick(); });
        core::modititle(1);
        setCaption(rt::toQString(mainCaption()));
        core::onkeynone();
        rt::ui().clearWaitWindow();
        callOutside("scr_ready");
    });
}

void frm_main_screen::onDestroy()
{
    // The pass's event loop ends once the form is gone (the vendor loop
    // watches it), so that the form is deleted before the next pass.
    classes::frm_scr::onDestroy();
}

} // namespace kw::mainwindow
