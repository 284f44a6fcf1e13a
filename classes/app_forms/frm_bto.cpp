/*
 * Runs a customer entry form whose edits live in globals. Loading saves the menu bar and brings in
 * the edit menu, activation names the alias in use, and saving checks the name, stamps the globals
 * and releases the form. Unloading gives the menu bar back.
 */
#include "classes/app_forms/frm_bto.h"

#include "classes/base_controls/date_keys.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"

#include <QLineEdit>

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kOkBox = 0;

// The name box anywhere on the form, found without regard to case.
QLineEdit* nameBox(QWidget& form)
{
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
        if (box->objectName().compare(QLatin1String("txtnxName"), Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

} // namespace

frm_bto::frm_bto(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_bto"));
    setCaption(QStringLiteral("Customer Information"));
    setCaption_id(QStringLiteral("_SAM0TPQTS"));
    // area_title::onInit reads this property from its window, so it is set in the constructor,
    // before any title is initialised.
    setProperty("childhighlightbackcolor", QColor(0, 51, 102));
}

bool frm_bto::onLoad()
{
    if (!frm_inside_screen::onLoad())
        return false;
    // The bar is saved before the edit menu is loaded; the other way round, pop would bring back
    // the edit menu instead of the caller's.
    menu_.push(false);
    core::get_menu("edit");
    return true;
}

void frm_bto::createControls()
{
    frame_ = frameForm(this);
    auto* save = new cmd_src_save(this);
    addFootButton(frame_.foot, save, "Cmd_src_save1");
    addFootButton(frame_.foot, new cmd_src_refresh(this), "Cmd_src_refresh1");
    addFootButton(frame_.foot, new cmd_src_cancel(this), "Cmd_src_cancel1");
    // The local button hides the method of the same name, hence this->save().
    save->setInstanceClick([this] { this->save(); });
}

bool frm_bto::onInit(std::vector<Value>& args)
{
    // A missing or non-numeric first argument gives 1, and a fraction is cut off, so 2.7 becomes
    // 2. It is read before the base call because the base receives the list by non-const reference
    // and could change it.
    currentobjparam_ = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].number()) : 1;
    return frm_inside_screen::onInit(args);
}

void frm_bto::onActivate()
{
    frm_inside_screen::onActivate();
    // Set on every activation, so the alias is "bto" again after another form has changed it.
    core::setGlobal("spralias", Value::character("bto"));
    currentobj();
}

// Returns false and keeps the form open when the name is empty or only blanks. Otherwise the date
// and the unsent mark are set before Release, so they are in place when the form closes.
bool frm_bto::save()
{
    QLineEdit* box = nameBox(*this);
    if (box && box->text().trimmed().isEmpty()) {
        rt::ui().messageBox("You must specify a Customer Name.", kOkBox, "Conflict");
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    core::setGlobal("n_update", Value::date(todayJulian()));
    core::setGlobal("n_notsent", Value::logical(true));
    Release();
    return true;
}

Value frm_bto::onUnload()
{
    Value v = frm_inside_screen::onUnload();
    menu_.pop();
    return v;
}

} // namespace kw::classes
