/*
 * Gives the text boxes of three areas a common look and links the editable ones to the form's
 * field rights. Look and state build up along the constructor chain: the display base sets
 * disabled, read-only and flat, and each edit class reverses that in its own constructor. The
 * rights are asked later, in onInit, through the mix-in area_edit_box.
 */
#include "classes/app_controls/text_families.h"

#include "classes/base_form/field_rights.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/form.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

namespace kw::classes {

namespace {
const QColor kDisplayText(0, 0, 0);
} // namespace

txt_cst_display::txt_cst_display(QWidget* parent, const char* className) : txt_base(parent, className)
{
    setEnabled(false);
    setReadOnly(true);
    setBorder(Border::Flat);
    setSelectOnEntry(true);
    // These boxes are normally disabled, and without a colour of their own their text would take
    // the greyed disabled look.
    setDisabledText(kDisplayText);
}

std::string txt_cst_display::dateText(int32_t jd) const
{
    // Works on a copy of the settings, so dropping the century here does not affect dates shown
    // elsewhere.
    rt::LangSettings s = rt::settings();
    s.century = false;
    return rt::dateText(jd, s);
}

txt_cst_noedit::txt_cst_noedit(QWidget* parent, const char* className) : txt_cst_display(parent, className) {}

void area_edit_box::makeEditable(txt_base* box)
{
    box->setEnabled(true);
    box->setReadOnly(false);
}

// Under rule A a box txt_name in the container area1 gives "AREA1.TXT_NAME", and directly on the
// form "TXT_NAME". Only the immediate parent counts, so moving a box into another container
// changes the name its rights are looked up by. Rule B turns "m.sch_date" into "SCH_DATE" and
// ignores the container.
std::string fieldRightsName(const QWidget* box, bool ruleB)
{
    std::string name = rt::upperAscii(rt::fromQString(box->objectName()));
    if (ruleB) {
        for (size_t at; (at = name.find("M.")) != std::string::npos;)
            name.erase(at, 2);
        return name;
    }
    const QWidget* parent = box->parentWidget();
    if (parent && !qobject_cast<const rt::Form*>(parent))
        return rt::upperAscii(rt::fromQString(parent->objectName())) + "." + name;
    return name;
}

void area_edit_box::enableByRights(txt_base* box, bool ruleB)
{
    // With no answer the box keeps the state its constructor or the form gave it.
    if (const auto answer = askFieldEnable(box, fieldRightsName(box, ruleB), true))
        box->setEnabled(*answer);
    // Reads the state back from the widget instead of keeping the answer. Qt also reports a box as
    // disabled while a parent is disabled, and that is then what is remembered.
    initEnabled_ = box->isEnabled();
}

txt_cst_edit::txt_cst_edit(QWidget* parent, const char* className) : txt_cst_noedit(parent, className)
{
    makeEditable(this);
    setBorder(Border::Sunken);
}

void txt_cst_edit::onInit() { enableByRights(this, false); }

txt_ord_display::txt_ord_display(QWidget* parent, const char* className) : txt_cst_display(parent, className) {}

txt_ord_display_from_vendor::txt_ord_display_from_vendor(QWidget* parent, const char* className)
    : txt_ord_display(parent, className)
{
}

txt_ord_noedit::txt_ord_noedit(QWidget* parent, const char* className) : txt_ord_display(parent, className) {}

txt_ord_edit::txt_ord_edit(QWidget* parent, const char* className) : txt_ord_noedit(parent, className)
{
    makeEditable(this);
    setBorder(Border::Sunken);
}

void txt_ord_edit::onInit() { enableByRights(this, false); }

txt_sch_display::txt_sch_display(QWidget* parent, const char* className) : txt_ord_display(parent, className) {}

txt_sch_noedit::txt_sch_noedit(QWidget* parent, const char* className) : txt_sch_display(parent, className) {}

// Descends from the display boxes and not from txt_ord_edit, so the empty leaving() of that class
// does not apply here.
txt_sch_edit::txt_sch_edit(QWidget* parent, const char* className) : txt_sch_noedit(parent, className)
{
    makeEditable(this);
    setBorder(Border::Sunken);
}

void txt_sch_edit::onInit() { enableByRights(this, true); }

} // namespace kw::classes
