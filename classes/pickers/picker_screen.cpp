/*
 * Connects a picker with the form around it, found by walking up the parent widgets. The helpers
 * that need the form do nothing when there is none, and screenAdditionalValues then answers true,
 * so a picker also works outside a form.
 */
#include "classes/pickers/picker_screen.h"

#include "core/startup/startup_runtime.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"

#include <QVariant>

namespace kw::classes {

using rt::Value;

rt::Form* pickerForm(QWidget* control)
{
    // Starts at the parent, so a control that is itself a form does not find itself.
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* f = qobject_cast<rt::Form*>(w))
            return f;
    return nullptr;
}

bool screenAdditionalValues(QWidget* picker)
{
    rt::Form* form = pickerForm(picker);
    if (!form)
        return true;
    const QVariant wg = form->property("wgfile");
    // A form without the property yields an invalid QVariant, which fails this type check just as
    // a wgfile that is not text does.
    if (wg.typeId() != QMetaType::QString || wg.toString().trimmed().isEmpty())
        return true;
    const Value answer = core::callProcedure(rt::fromQString(wg.toString().trimmed()),
                                             {Value::character(rt::fromQString(picker->objectName()))});
    // Only a logical false refuses; an answer of another kind counts as true.
    return answer.isLogical() ? answer.logical() : true;
}

void refreshPickerScreen(QWidget* picker)
{
    rt::Form* form = pickerForm(picker);
    if (!form)
        return;
    if (rt::objectHasMethod(form, "refresh_form")) {
        std::vector<Value> none;
        rt::callObjectMethod(form, "refresh_form", none);
    } else {
        form->Refresh();
    }
}

void releaseScreenPainting(QWidget* picker)
{
    if (rt::Form* form = pickerForm(picker))
        form->setLockScreen(false);
}

Value evaluateForPicker(const std::string& expression)
{
    return core::programRuntime().interpreter.evaluator().evaluate(expression);
}

} // namespace kw::classes
