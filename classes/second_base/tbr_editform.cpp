/*
 * Builds the record-editing toolbar and switches its buttons to suit the state of the form it
 * serves. A refresh reads the form's mode properties by name, so the form needs no particular
 * class, and derives one editing state from which the four buttons are set.
 */
#include "classes/second_base/tbr_editform.h"

#include "classes/second_base/toolbar_buttons.h"
#include "runtime/ui/object_bridge.h"

namespace kw::classes::xxbase {

tbr_editform::tbr_editform(QWidget* parent)
    : tbr_base(parent, "tbr_editform"), addNew_(new tbr_addnew(this)), edit_(new tbr_edit(this)),
      saveAndClose_(new tbr_saveandclose(this)), save_(new tbr_save(this))
{
    addNew_->setObjectName(QStringLiteral("Tbr_addnew1"));
    edit_->setObjectName(QStringLiteral("Tbr_edit1"));
    saveAndClose_->setObjectName(QStringLiteral("Tbr_saveandclose1"));
    save_->setObjectName(QStringLiteral("Tbr_save1"));
    addNewAction_ = addWidget(addNew_);
    // The list type is spelled out because the three pointers have different classes and no common
    // type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{edit_, saveAndClose_, save_})
        addWidget(w);
}

namespace {
// A property that is missing, or neither logical nor a number, counts as false.
bool flag(const QObject* form, const char* name)
{
    if (!rt::objectHasProperty(form, name))
        return false;
    const rt::Value v = rt::objectProperty(form, name);
    return v.isLogical() ? v.logical() : v.isNumber() && v.number() != 0;
}
} // namespace

void tbr_editform::onRefresh()
{
    const QObject* f = form();
    // A form without _lNowInEditMode has no modes to follow, so the buttons stay as they are.
    if (!f || !rt::objectHasProperty(f, "_lNowInEditMode"))
        return;
    // A form that has modes but lacks _userCanAddNewRecord hides Add New, since flag gives false
    // for it.
    addNewAction_->setVisible(flag(f, "_userCanAddNewRecord"));
    const bool editing = flag(f, "_lNowInEditMode") || flag(f, "_lNowInAddMode");
    edit_->setEnabled(!editing);
    addNew_->setEnabled(!editing);
    save_->setEnabled(editing);
    saveAndClose_->setEnabled(editing);
}

} // namespace kw::classes::xxbase
