/*
 * Finds the button that stands for a form's default or cancel action. Both lookups share one
 * search and differ in button type and test: the default mark is Qt's own, the cancel mark a
 * dynamic property on the button.
 */
#include "runtime/ui/form_buttons.h"

#include "runtime/ui/form.h"

#include <QPushButton>

namespace kw::rt {

namespace {

constexpr const char* kCancel = "kwCancelButton";

// The first button of the form (in creation order) that may be pressed and
// passes the test.
template <typename Button, typename Test>
Button* firstButton(const QWidget& form, Test test)
{
    for (Button* b : form.findChildren<Button*>()) {
        if (!b->isEnabled() || !b->isVisibleTo(&form) || !test(*b))
            continue;
        const QWidget* owner = b->parentWidget();
        // The climb ends at the nearest Form. A button on a form inside this one stops there,
        // fails the comparison below and is passed over.
        while (owner && owner != &form && !qobject_cast<const Form*>(owner))
            owner = owner->parentWidget();
        if (owner == &form)
            return b;
    }
    return nullptr;
}

} // namespace

void setCancelButton(QAbstractButton& button, bool cancel) { button.setProperty(kCancel, cancel); }

// A button never marked has no such property, and the invalid variant reads as false.
bool isCancelButton(const QAbstractButton& button) { return button.property(kCancel).toBool(); }

QPushButton* defaultButton(const QWidget& form)
{
    return firstButton<QPushButton>(form, [](const QPushButton& b) { return b.isDefault(); });
}

QAbstractButton* cancelButton(const QWidget& form)
{
    return firstButton<QAbstractButton>(form, [](const QAbstractButton& b) { return isCancelButton(b); });
}

} // namespace kw::rt
