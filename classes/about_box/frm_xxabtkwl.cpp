/*
 * Shows version data in a modal box and can move the stored record key forward. onLoad puts the
 * values to show into globals, the read-only boxes created in createControls are bound to those
 * globals by their "m." names, and Refresh follows each place that may have changed them. The
 * globals are therefore the only link between the data and the screen, and onUnload releases them.
 * The saved menu bar follows the same span: pushed in onLoad, given back in onUnload.
 */
#include "classes/about_box/frm_xxabtkwl.h"

#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "core/keys/key_counter.h"
#include "core/keys/key_recovery.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_common.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_runner.h"
#include "runtime/value/date.h"
#include "runtime/value/text_trim.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kYes = 6;

const char* const kShownValues[] = {"vrs_vrsion", "vrs_datstr", "xx_base_36", "continue"};

// Falls back to the title when the message has no text, so a message stored with a title only
// still gives a caption.
std::string messageText(const char* key)
{
    const core::Message m = core::get_messag(key);
    return m.text.empty() ? m.title : m.text;
}

txt_gen_noedit* shownField(QWidget* form, const char* name, const char* source)
{
    auto* box = new txt_gen_noedit(form);
    box->setObjectName(QString::fromLatin1(name));
    box->setControlSource(QString::fromLatin1(source));
    box->setReadOnly(true);
    return box;
}

cmd_base* button(QWidget* form, const char* name, const char* caption, const char* key)
{
    auto* b = new cmd_base(form, name);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(QString::fromLatin1(caption));
    b->setCaption_id(QString::fromLatin1(key));
    b->setMinimumSize(96, 28);
    return b;
}

} // namespace

// Zero and negative day numbers count as the empty date and give "". onLoad relies on this: it
// passes 0 when vrs_date does not hold a date.
std::string versionDateText(int32_t julianDay)
{
    if (julianDay <= 0)
        return {};
    const rt::Ymd d = rt::ymdFromJulian(julianDay);
    return std::string(rt::fn::monthName(d.month)) + " " + std::to_string(d.day) + ", " + std::to_string(d.year);
}

frm_xxabtkwl::frm_xxabtkwl(QWidget* parent) : frm_inside_white(parent)
{
    setObjectName(QString::fromLatin1(kAboutForm));
    setCaption(QStringLiteral("About Kwanta"));
    setCaption_id(QStringLiteral("_02F0H97SR"));
    resize(460, 210);
}

// The base decides first; when it refuses, no menu has been pushed and no global set, so there is
// nothing to undo. The names set here must stay in step with kShownValues, which onUnload uses to
// release them, and with the "m." sources in createControls.
bool frm_xxabtkwl::onLoad()
{
    if (!frm_inside_white::onLoad())
        return false;
    menu_.push(true);
    const Value date = core::globalValue("vrs_date");
    core::setPublic("vrs_vrsion",
                    Value::character(messageText("_02F0HF31N") + " " + rt::trimmed(core::globalText("vrs_number"))));
    core::setPublic("vrs_datstr", Value::character(versionDateText(date.isDate() ? date.julianDay() : 0)));
    core::setPublic("xx_base_36", Value::character(core::xxb36lst()));
    core::setPublic("continue", Value::numeric(1, 0));
    return true;
}

void frm_xxabtkwl::createControls()
{
    auto* grid = new QGridLayout(this);
    auto* kwanta = new lbl_base(this);
    kwanta->setObjectName(QStringLiteral("lbl_kwanta"));
    kwanta->setCaption(QStringLiteral("Kwanta for Windows"));
    kwanta->setLabel_id(QStringLiteral("_02F0GQ1M0"));
    QFont big = kwanta->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    kwanta->setFont(big);
    grid->addWidget(kwanta, 0, 0, 1, 2);
    grid->addWidget(shownField(this, "txt_vrs_vrsion", "m.vrs_vrsion"), 1, 0, 1, 2);
    grid->addWidget(shownField(this, "txt_vrs_datstr", "m.vrs_datstr"), 2, 0, 1, 2);
    auto* stored = new lbl_base(this);
    stored->setObjectName(QStringLiteral("lbl_stored"));
    stored->setCaption(QStringLiteral("Stored ID String:"));
    stored->setLabel_id(QStringLiteral("_02F0GVFL7"));
    grid->addWidget(stored, 3, 0);
    grid->addWidget(shownField(this, "txt_xx_base_36", "m.xx_base_36"), 3, 1);

    auto* row = new QHBoxLayout;
    cmd_base* proceed = button(this, "cmd_continue", "\\<Continue", "_SAR0OGMMH");
    cmd_base* past = button(this, "cmd_history", "\\<History", "_02F0H7MNQ");
    cmd_base* query = button(this, "cmd_query", "\\<Query ID Strings", "_02F0GWPVO");
    // Widens this button beyond the 96 pixels button() gives, for its longer caption.
    query->setMinimumWidth(150);
    proceed->setInstanceClick([this] {
        core::setPublic("continue", Value::numeric(1, 0));
        Release();
    });
    // Unlike Continue, this click does not call Release, so the box stays open beneath the version
    // list.
    past->setInstanceClick([this] {
        core::setPublic("continue", Value::numeric(2, 0));
        history();
    });
    query->setInstanceClick([this] { queryIdStrings(); });
    row->addWidget(proceed);
    row->addWidget(past);
    row->addStretch(1);
    row->addWidget(query);
    grid->addLayout(row, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void frm_xxabtkwl::onActivate()
{
    frm_inside_white::onActivate();
    core::setmess("_02F0HJZZ7");
    Refresh();
}

// Calls makearray for the version list, then closes the version work area if it is in use, and
// only then opens the pick list. The list name goes both to makearray and to the form as its first
// argument, so the two must agree.
void frm_xxabtkwl::history()
{
    core::callProcedure("makearray", {Value::character(kVersionList)});
    rt::WorkAreas& areas = rt::workAreas();
    if (areas.used(core::kVersionArea))
        areas.close(core::kVersionArea);
    rt::DoFormOptions o;
    o.args = {Value::character(kVersionList), Value::character("Version History"), Value::character("m.vrs_number")};
    core::programRuntime().forms.doForm("xxpckxxx", std::move(o));
}

// Asks first, then compares the last key found with the stored one. Only a higher key is offered
// for storing; an equal or a lower one just brings its own message. With "_00010" stored, a found
// "_0001A" is higher, since digits sort before capital letters in bytes.
void frm_xxabtkwl::queryIdStrings()
{
    const int answer = core::messbox("_02F0HPB6X");
    // Maps the answer to a position counted from 1: Yes, 6, becomes 1 and an answer of 7 becomes
    // 2. It is set before the test below, so "oc" is written for a refusal too.
    core::setPublic("oc", Value::numeric(answer - 5, 0));
    if (answer != kYes)
        return;
    const std::string found = core::xxb36fnd("XXABTKWL");
    // Padding left on the stored text would make equal keys compare as different, hence the
    // trimming.
    const std::string stored = rt::trimmed(core::globalText("xx_base_36"));
    // Both are "_" and five base-36 digits: their byte order is their order.
    if (found > stored) {
        if (core::messbox("_02F0HQ8Z4") == kYes) {
            // xxb36sav takes no argument, so the counter global is set before the call and
            // released after it. xx_base_36 is set separately because the box on the form is bound
            // to that name and not to the counter.
            core::setPublic(core::kKeyCounterName, Value::character(found));
            core::xxb36sav();
            core::programRuntime().globals.release(core::kKeyCounterName);
            core::setPublic("xx_base_36", Value::character(found));
        }
    } else if (found == stored) {
        core::messbox("_02F0HSCWK");
    } else {
        core::messbox("_KWA0KEYLO");
    }
    Refresh();
}

// The base's result is taken first and returned unchanged after the clean-up. pop does nothing
// when the menu was never pushed, and "continue" is released with the other names, so it cannot be
// read once the form has unloaded.
Value frm_xxabtkwl::onUnload()
{
    Value v = frm_inside_white::onUnload();
    menu_.pop();
    for (const char* name : kShownValues)
        core::programRuntime().globals.release(name);
    return v;
}

void xxabtkwl()
{
    core::programRuntime().forms.doForm(kAboutForm);
    core::callProcedure("show_gets");
}

} // namespace kw::classes
