/*
 * Gives the customer and order code pickers their box families and sets up the order picker that
 * is configured from an OrdParms. That picker hands its additional steps up to its parent widget.
 * On a toolbar it runs the focus-entry steps before a lookup, and inFocusSteps_ and lookedUp_
 * together keep one click from showing the list twice.
 */
#include "classes/pickers/cnt_pick_code_desc_variants.h"

#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"

#include <QToolBar>

namespace kw::classes {

using rt::Value;

cnt_pick_code_desc_cst::cnt_pick_code_desc_cst(QWidget* parent, const char* className)
    : cnt_pick_code_desc_base(parent, className, PickerFamily::Customer)
{
}

cnt_pick_code_desc_ord::cnt_pick_code_desc_ord(QWidget* parent, const char* className)
    : cnt_pick_code_desc_base(parent, className, PickerFamily::Order)
{
}

cnt_pick_code_desc_ord_parms::cnt_pick_code_desc_ord_parms(QWidget* parent, const OrdParms& parms,
                                                           const char* className)
    : cnt_pick_code_desc_ord(parent, className)
{
    // The settings go in by property name, so each name must match a Q_PROPERTY of the base class;
    // a misspelt one would compile and become a dynamic property.
    setProperty("array_id", parms.listId);
    setProperty("array_name", parms.arrayName);
    setProperty("make_array_init", parms.makeArrayInit);
    setProperty("make_array_gotfocus", parms.makeArrayGotFocus);
    setProperty("make_array", parms.makeArray);
    setCodeSource(parms.codeSource);
    setProperty("descriptioncolumn", parms.descriptionColumn);
}

bool cnt_pick_code_desc_ord_parms::get_additional_values()
{
    QObject* parent = parentWidget();
    // A parent without the method counts as success, as does an answer that is not logical; only a
    // logical false comes back as false.
    if (!parent || !rt::objectHasMethod(parent, "get_additional_values"))
        return true;
    std::vector<Value> args{Value::character(rt::fromQString(objectName()))};
    const Value answer = rt::callObjectMethod(parent, "get_additional_values", args);
    return answer.isLogical() ? answer.logical() : true;
}

void cnt_pick_code_desc_ord_parms::get_additional_descriptions()
{
    QObject* parent = parentWidget();
    if (!parent || !rt::objectHasMethod(parent, "get_additional_descriptions"))
        return;
    std::vector<Value> args{Value::character(rt::fromQString(objectName()))};
    rt::callObjectMethod(parent, "get_additional_descriptions", args);
}

bool cnt_pick_code_desc_ord_parms::onToolbar() const
{
    return parentWidget() && qobject_cast<QToolBar*>(parentWidget()) != nullptr;
}

void cnt_pick_code_desc_ord_parms::lookupClicked()
{
    // A call made from within the entry steps lands here: it goes straight to the list and notes
    // that in lookedUp_ instead of starting the steps again.
    if (inFocusSteps_ || !onToolbar()) {
        lookedUp_ = true;
        cnt_pick_code_desc_ord::lookupClicked();
        return;
    }
    // A toolbar takes no focus: its picker runs the entry steps here. When
    // they showed the list already, the click has had its effect.
    inFocusSteps_ = true;
    lookedUp_ = false;
    try {
        gotfocus_steps();
    } catch (...) {
        // Left set, the flag would make later toolbar clicks skip the entry steps.
        inFocusSteps_ = false;
        throw;
    }
    inFocusSteps_ = false;
    if (!lookedUp_)
        cnt_pick_code_desc_ord::lookupClicked();
}

} // namespace kw::classes
