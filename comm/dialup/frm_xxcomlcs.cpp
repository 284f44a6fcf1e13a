/*
 * Shows the settings of a call and reports the chosen button through the global oc. onInit loads
 * the settings into globals with getcommset, and onRefresh copies them from there into the boxes,
 * so any change to the globals shows after a refresh. yycfile must be set before the dialog opens.
 * Settings lets a second form edit the same globals, after which the terminal path is checked
 * again. onDestroy releases seven of the values and restores the menu.
 */
#include "comm/dialup/frm_xxcomlcs.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "comm/dialup/dialup_settings.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/os/files.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/menu_model.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kw::comm {

using rt::Value;

namespace {

struct Shown {
    const char* setting;
    const char* labelKey;
    const char* label;
};
// The position here is both the grid row and the index into values_, and onRefresh relies on
// cscwdisabl being at 2. The data path is not shown, hence eight rows for nine settings.
constexpr Shown kShown[8] = {
    {"csphonenum", "_02F10H3NC", "Phone Number:"},
    {"cscallwait", "_02F10HQS5", " Disable Call Waiting Prefix:"},
    {"cscwdisabl", "_02F10IPXY", "Disable Call Waiting:"},
    {"csdialpfix", "_02F10JD61", "Dial Prefix:"},
    {"cswaitcnct", "_02F10JZ3U", "Wait Connect (Seconds):"},
    {"csmaxidial", "_02F10KNIO", "Dial Retries:"},
    {"cscallpaus", "_02F10M2YQ", "Call Pause (Seconds):"},
    {"cspcpxfile", "_02F10O5MT", "ProComm Executable File:"},
};

} // namespace

bool terminalProgramExists(const std::string& path)
{
    // A setting of blanks alone counts as no program.
    const std::string p = core::trimmed(path);
    return !p.empty() && rt::fileExists(p);
}

frm_xxcomlcs::frm_xxcomlcs(QWidget* parent) : frm_inside_white(parent)
{
    setObjectName(QStringLiteral("frm_xxcomlcs"));
    resize(520, 340);
}

void frm_xxcomlcs::createControls()
{
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(classes::plainText(classes::captionByKey(kShown[i].labelKey, kShown[i].label)), this);
        label->setObjectName(QStringLiteral("lbl_%1").arg(QString::fromLatin1(kShown[i].setting)));
        auto* value = new QLineEdit(this);
        value->setObjectName(QStringLiteral("txt_%1").arg(QString::fromLatin1(kShown[i].setting)));
        value->setReadOnly(true);
        // Keeps the focus on the buttons: the boxes can be neither clicked nor tabbed into.
        value->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(label, i, 0);
        grid->addWidget(value, i, 1);
        values_[static_cast<size_t>(i)] = value;
    }
    auto* buttons = new QHBoxLayout;
    launch_ = new classes::cmd_base(this, "cmd_launch");
    launch_->setObjectName(QStringLiteral("cmd_launch"));
    launch_->setCaption(QStringLiteral("\\<Launch"));
    launch_->setCaption_id(QStringLiteral("_02F10P4K4"));
    // The outcome is stored before the form is released, because data_comm reads oc once the
    // dialog is over.
    launch_->setInstanceClick([this] {
        classes::setOutcome("oc", 1);
        Release();
    });
    auto* cancel = new classes::cmd_base(this, "cmd_cancel");
    cancel->setObjectName(QStringLiteral("cmd_cancel"));
    cancel->setCaption(QStringLiteral("\\<Cancel"));
    cancel->setCaption_id(QStringLiteral("_SAP15HBZ2"));
    cancel->setInstanceClick([this] {
        classes::setOutcome("oc", 2);
        Release();
    });
    auto* settingsButton = new classes::cmd_base(this, "cmd_settings");
    settingsButton->setObjectName(QStringLiteral("cmd_settings"));
    settingsButton->setCaption(QStringLiteral("\\<Settings"));
    settingsButton->setCaption_id(QStringLiteral("_02F10V7ZD"));
    // The form stays open, so oc holds 3 until Launch or Cancel replaces it. A dialog closed in
    // another way then still starts no call, since only 1 does.
    settingsButton->setInstanceClick([this] {
        classes::setOutcome("oc", 3);
        settings();
    });
    for (classes::cmd_base* b : {launch_, cancel, settingsButton}) {
        b->setMinimumSize(100, 32);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    // Row 8 is the first one below the settings in rows 0 to 7.
    grid->addLayout(buttons, 8, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

bool frm_xxcomlcs::onInit(std::vector<rt::Value>& args)
{
    // A missing argument, or one that is not logical, means the normal call.
    const bool headOffice = !args.empty() && args[0].isLogical() && args[0].logical();
    if (headOffice) {
        launch_->setCaption(QStringLiteral("Call \\<HQ"));
        // The old key belongs to the Launch caption, so it is cleared along with it.
        launch_->setCaption_id(QString());
    }
    if (!frm_inside_white::onInit(args))
        return false;
    core::callProcedure("pushmnuclr", {Value::logical(true)});
    // Noted only after the push: if the base class refuses above, onDestroy must not pop a menu
    // that was never saved.
    menuPushed_ = true;
    // Indexes 0 to 6 run from csphonenum to cscallpaus. cspcpxfile, at 8, is left alone because
    // data_comm creates and releases it.
    for (size_t i = 0; i < 7; ++i)
        core::setPublic(kDialUpSettings[i], Value::character(""));
    core::setPublic("csdatapath", Value::character(""));
    // Must come before terminalExists, which tests the path loaded here.
    getcommset();
    setCaption(rt::toQString(classes::captionByKey(headOffice ? "_02F10ZKM5" : "_02F113DPG", "Data Comm")));
    if (!terminalExists()) {
        core::messbox("_02F1178BF");
        launch_->assignEnabled(false);
    }
    return true;
}

bool frm_xxcomlcs::terminalExists() const { return terminalProgramExists(core::globalText("cspcpxfile")); }

void frm_xxcomlcs::onRefresh()
{
    frm_inside_white::onRefresh();
    for (int i = 0; i < 8; ++i) {
        std::string v = core::globalText(kShown[i].setting);
        // Only "F" shows as NO; an empty setting shows as YES, the same rule dcw2logic applies in
        // the settings form.
        if (i == 2)
            v = core::trimmed(v) == "F" ? "NO" : "YES";
        values_[static_cast<size_t>(i)]->setText(rt::toQString(v));
    }
}

void frm_xxcomlcs::settings()
{
    core::programRuntime().forms.doForm("xxcomset");
    // The path may have changed in the other form, so Launch is decided anew, in either direction.
    launch_->assignEnabled(terminalExists());
    refresh_form();
}

void frm_xxcomlcs::onDestroy()
{
    frm_inside_white::onDestroy();
    // Without a runtime neither the globals nor the menu are touched.
    if (!core::hasProgramRuntime())
        return;
    rt::Globals& g = core::programRuntime().globals;
    // The same seven values onInit blanked. cspcpxfile must outlive the dialog, since the terminal
    // program is started from it afterwards.
    for (size_t i = 0; i < 7; ++i)
        g.release(kDialUpSettings[i]);
    if (menuPushed_)
        rt::menus().popMenu();
}

} // namespace kw::comm
