/*
 * Builds each variant of txt_base from constructor calls; only txt_grid overrides a method. The
 * parent class's constructor has already run when a derived one starts, so each constructor adds
 * to or reverses the look and state it inherits.
 */
#include "classes/base_controls/txt_variants.h"

#include "runtime/expr/fn_date.h"
#include "runtime/ui/runtime.h"

namespace kw::classes {

namespace {

const QColor kDisplayText(0, 0, 0);
const QColor kAlertBlue(0, 0, 160);
const QColor kAlertRed(192, 0, 0);

} // namespace

txt_grid::txt_grid(QWidget* parent, const char* className) : txt_base(parent, className) {}

std::string txt_grid::dateText(int32_t jd) const
{
    // Changes a copy of the settings, so the two-digit year stays with this box and other dates
    // keep their century.
    rt::LangSettings s = rt::settings();
    s.century = false;
    return rt::dateText(jd, s);
}

txt_gen_display::txt_gen_display(QWidget* parent, const char* className) : txt_base(parent, className)
{
    setEnabled(false);
    setReadOnly(true);
    setBorder(Border::Flat);
    setDisabledText(kDisplayText);
}

txt_gen_noedit::txt_gen_noedit(QWidget* parent, const char* className) : txt_gen_display(parent, className) {}

txt_gen_edit::txt_gen_edit(QWidget* parent, const char* className) : txt_gen_noedit(parent, className)
{
    // Reverses the disabled, read-only, flat state just set by txt_gen_display. The disabled text
    // colour is kept.
    setEnabled(true);
    setReadOnly(false);
    setBorder(Border::Sunken);
    setSelectOnEntry(true);
}

txt_alert_blue::txt_alert_blue(QWidget* parent, const char* className) : txt_base(parent, className)
{
    setEnabled(false);
    setAlertColour(kAlertBlue);
}

void txt_alert_blue::setAlertColour(const QColor& c)
{
    setDisabledText(c);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

txt_alert_red::txt_alert_red(QWidget* parent, const char* className) : txt_alert_blue(parent, className)
{
    // The blue constructor has already run; this second call replaces its colour.
    setAlertColour(kAlertRed);
}

txt_array::txt_array(QWidget* parent, const char* className) : txt_base(parent, className)
{
    setEnabled(false);
    setTabStop(false);
    setFocusPolicy(Qt::NoFocus);
    setBorder(Border::Flat);
    setDisabledText(kDisplayText);
}

} // namespace kw::classes
