/*
 * Draws one calendar day as a checkable button whose colour and weight follow setPressed. Clicks
 * are passed to two stored callbacks, either of which may be unset. Exceptions are caught here so
 * that none passes through Qt's event handling.
 */
#include "classes/calendar/chkday.h"

#include "runtime/ui/command_runner.h"

#include <QMouseEvent>

namespace kw::classes {

chkday::chkday(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("chkday"));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setPressed(false);
    connect(this, &QPushButton::clicked, this, [this] {
        // The dialog says which day is pressed; a click alone never
        // unpresses one.
        setChecked(!isChecked());
        try {
            if (onClick_)
                onClick_();
        } catch (...) {
            rt::reportUiError(std::current_exception());
        }
    });
}

void chkday::setPressed(bool pressed)
{
    setChecked(pressed);
    QPalette p = palette();
    const QColor text = pressed ? QColor(255, 0, 0) : QColor(0, 0, 0);
    // The disabled colour group is left alone, so a disabled day keeps its own text colour.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::ButtonText, text);
    setPalette(p);
    QFont f = font();
    f.setBold(pressed);
    setFont(f);
}

void chkday::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled()) {
        QPushButton::mouseDoubleClickEvent(e);
        return;
    }
    // The base handler is not called here, as it would treat the double click as another press and
    // lead to a second click.
    e->accept();
    try {
        if (onDoubleClick_)
            onDoubleClick_();
    } catch (...) {
        rt::reportUiError(std::current_exception());
    }
}

} // namespace kw::classes
