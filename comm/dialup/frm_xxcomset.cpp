/*
 * Edits the dial-up settings directly in their global values and writes them to the file on Save.
 * Typing updates a global at once, leaving a field tidies it, and onRefresh copies the globals
 * back into the controls under the showing_ flag. The check box works through a second global,
 * dcw, which dcw2logic derives from cscwdisabl and which must be renewed whenever the settings are
 * loaded. xfilecheck ties Save to an existing terminal program.
 */
#include "comm/dialup/frm_xxcomset.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "comm/dialup/dialup_settings.h"
#include "comm/dialup/frm_xxcomlcs.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/os/paths.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <cctype>

namespace kw::comm {

using rt::Value;

namespace {

struct Field {
    const char* setting;
    const char* labelKey;
    const char* label;
    int width; // characters; 0: any
    // Allows digits only, three at most.
    bool digits;
};
constexpr Field kFields[7] = {
    {"csphonenum", "_05D0R457S", "Phone Number:", 30, false},
    {"cscallwait", "_05D0R457T", "Disable Call Waiting Prefix:", 7, false},
    {"csdialpfix", "_05D0R457U", "Dial Prefix:", 7, false},
    {"cswaitcnct", "_05D0R457V", "Wait Connect (Seconds):", 3, true},
    {"csmaxidial", "_05D0R457W", "Dial Retries:", 3, true},
    {"cscallpaus", "_05D0R457X", "Call Pause (Seconds):", 3, true},
    {"cspcpxfile", "", "", 0, false},
};
// This row gets a button in place of a label, so its label texts in kFields are empty. Its
// position is also used for the layout and in leftField, and has to match the table.
constexpr size_t kProgramField = 6;

// Selects the whole text on entry; notes the terminal path as it was.
class EntryWatch : public QObject {
public:
    // The box is the parent, so the filter is deleted together with it.
    EntryWatch(QLineEdit* box, bool program) : QObject(box), box_(box), program_(program) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            box_->selectAll();
            // leftField compares against this copy to see whether the path changed during the
            // visit.
            if (program_)
                core::setPublic("oopcpxfile", Value::character(core::globalText("cspcpxfile")));
        }
        // Answering false lets the box handle the event as usual.
        return false;
    }

private:
    QLineEdit* box_;
    bool program_;
};

} // namespace

frm_xxcomset::frm_xxcomset(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_xxcomset"));
    setCaption(QStringLiteral("Data Comm Settings"));
    setCaption_id(QStringLiteral("_02F13ECQC"));
    resize(560, 360);
}

void frm_xxcomset::createControls()
{
    auto* grid = new QGridLayout(this);
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = kFields[i];
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt_%1").arg(QString::fromLatin1(f.setting)));
        if (f.width > 0)
            box->setMaxLength(f.width);
        // The pattern also accepts an empty text, so a number can be cleared. Qt holds back
        // editingFinished while a validator does not accept the text.
        if (f.digits)
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), box));
        box->installEventFilter(new EntryWatch(box, i == kProgramField));
        // The raw text is stored on each edit, so the globals are current even before the field is
        // left; trimming waits for leftField.
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) {
            if (!showing_)
                core::setPublic(kFields[i].setting, Value::character(rt::fromQString(t)));
        });
        // Qt does not support exceptions leaving a slot, so the work runs inside
        // reportingUiErrors.
        connect(box, &QLineEdit::editingFinished, this, [this, i] { rt::reportingUiErrors([&] { leftField(i); }); });
        fields_[i] = box;
        if (i == kProgramField) {
            auto* pick = new classes::cmd_base(this, "cmd_pcpxfile");
            pick->setObjectName(QStringLiteral("cmd_pcpxfile"));
            pick->setCaption(QStringLiteral("\\<ProCOMM .EXE File"));
            pick->setCaption_id(QStringLiteral("_02F12JUYL"));
            pick->setInstanceClick([this] { pickProgram(); });
            // Row 6 is kept for the check box, so the program goes to row 7 and the buttons to row
            // 8.
            grid->addWidget(pick, static_cast<int>(i) + 1, 0);
            grid->addWidget(box, static_cast<int>(i) + 1, 1);
        } else {
            auto* label = new QLabel(classes::plainText(classes::captionByKey(f.labelKey, f.label)), this);
            label->setObjectName(QStringLiteral("lbl_%1").arg(QString::fromLatin1(f.setting)));
            grid->addWidget(label, static_cast<int>(i), 0);
            grid->addWidget(box, static_cast<int>(i), 1);
        }
    }
    dcw_ = new QCheckBox(classes::mnemonicText(classes::captionByKey("_02F12IM7A", "Disable Call Waiting")), this);
    dcw_->setObjectName(QStringLiteral("chk_dcw"));
    // setChecked emits toggled as well. Without the test, showing an empty cscwdisabl, which
    // counts as checked, could write "T" into the setting although nobody had clicked.
    connect(dcw_, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        core::setPublic("dcw", Value::logical(on));
        core::setPublic("cscwdisabl", Value::character(on ? "T" : "F"));
    });
    grid->addWidget(dcw_, static_cast<int>(kProgramField), 1);

    auto* buttons = new QHBoxLayout;
    save_ = new classes::cmd_src_save(this);
    auto* refresh = new classes::cmd_src_refresh(this);
    auto* cancel = new classes::cmd_src_cancel(this);
    save_->setInstanceClick([this] {
        if (!putcommset()) {
            // The settings stay in force for this call; the form stays open.
            core::messbox("_KW7COMSET");
            return;
        }
        Release();
    });
    // The order matters: dcw is derived from the freshly loaded cscwdisabl, and the controls are
    // filled last from both.
    refresh->setInstanceClick([this] {
        getcommset();
        dcw2logic();
        xfilecheck();
        refresh_form();
    });
    // Edits are already in the globals, so dropping them means loading the file again.
    cancel->setInstanceClick([] { getcommset(); });
    for (classes::cmd_base* b :
         {save_, static_cast<classes::cmd_base*>(refresh), static_cast<classes::cmd_base*>(cancel)}) {
        b->setMinimumSize(96, 32);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, static_cast<int>(kProgramField) + 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

bool frm_xxcomset::onInit(std::vector<rt::Value>& args)
{
    if (!frm_inside_screen::onInit(args))
        return false;
    // Starts empty and is filled when the program field receives the focus.
    core::setPublic("oopcpxfile", Value::character(""));
    dcw2logic();
    xfilecheck();
    return true;
}

void frm_xxcomset::onRefresh()
{
    frm_inside_screen::onRefresh();
    // Raised while the controls are filled, so that their handlers do not write the shown values
    // back as if they were edits.
    showing_ = true;
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(rt::toQString(core::globalText(kFields[i].setting)));
    dcw_->setChecked(core::globalFlag("dcw"));
    showing_ = false;
}

void frm_xxcomset::dcw2logic()
{
    // Anything but "F" counts as disabled, an empty setting included.
    core::setPublic("dcw", Value::logical(core::trimmed(core::globalText("cscwdisabl")) != "F"));
}

void frm_xxcomset::xfilecheck()
{
    if (terminalProgramExists(core::globalText("cspcpxfile"))) {
        save_->assignEnabled(true);
        return;
    }
    rt::ui().showMessageBox({"The ProCOMM Executable File does not exist.", 48 /* OK, exclamation */, "Kwanta"});
    // Save stays off until a later check finds the file or pickProgram accepts one.
    save_->assignEnabled(false);
    fields_[kProgramField]->setFocus(Qt::OtherFocusReason);
}

void frm_xxcomset::leftField(size_t i)
{
    // Blanks around the text are dropped for every field, and the program path is also put in
    // capitals, so the comparison below uses the capital form.
    std::string value = core::trimmed(rt::fromQString(fields_[i]->text()));
    if (i == kProgramField)
        value = rt::upperAscii(value);
    core::setPublic(kFields[i].setting, Value::character(value));
    showing_ = true;
    fields_[i]->setText(rt::toQString(value));
    showing_ = false;
    if (i == kProgramField && value != core::globalText("oopcpxfile")) {
        // Recorded before the check, because the message can take the focus and cause
        // editingFinished again; the second pass then finds no difference and does not repeat the
        // message.
        core::setPublic("oopcpxfile", Value::character(value));
        xfilecheck();
    }
}

void frm_xxcomset::pickProgram()
{
    // Terminal programs here carry no .EXE: any file may be chosen, and it
    // must be one that can be started.
    const auto chosen = rt::ui().openFileDialog({"Find PW?.EXE", "Select", "", "", ""});
    // A cancelled dialog leaves the setting as it was.
    if (!chosen || core::trimmed(*chosen).empty())
        return;
    // The resolved path serves only the test for an executable file; the setting keeps the path as
    // it was chosen.
    const auto native = rt::resolveExisting(*chosen);
    if (!native || !QFileInfo(QString::fromStdString(*native)).isExecutable()) {
        core::messbox("_02F12U480");
        return;
    }
    core::setPublic("cspcpxfile", Value::character(*chosen));
    showing_ = true;
    fields_[kProgramField]->setText(rt::toQString(*chosen));
    showing_ = false;
    // The file has just been found and tested, so Save is enabled without another xfilecheck.
    save_->assignEnabled(true);
}

} // namespace kw::comm
