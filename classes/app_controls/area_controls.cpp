/*
 * Adjusts the base controls for the entry areas, mostly through constructor settings and palette
 * changes on focus. The edit boxes form a chain: the display constructor disables the box and the
 * edit constructor, running after it, turns it on again. Typed letters are raised key by key,
 * while text that arrives another way is cleaned in onValid. The title strip takes its colours
 * from properties of its window, so the form must have set them before onInit runs.
 */
#include "classes/app_controls/area_controls.h"

#include "core/utilities/utilities_text.h"
#include "runtime/value/codepage.h"

#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace kw::classes {

edt_ord_display::edt_ord_display(QWidget* parent, const char* className) : edt_base(parent, className)
{
    setEnabled(false);
    setReadOnly(true);
}

// The selection waits for the next turn of the event loop, because a mouse click that brings the
// focus goes on to place the cursor and would clear a selection made here. With this as the
// context object, the call is dropped if the box is destroyed first.
void edt_ord_display::focusInEvent(QFocusEvent* e)
{
    edt_base::focusInEvent(e);
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

edt_ord_noedit::edt_ord_noedit(QWidget* parent, const char* className) : edt_ord_display(parent, className) {}

edt_ord_edit::edt_ord_edit(QWidget* parent, const char* className) : edt_ord_display(parent, className)
{
    setEnabled(true);
    setReadOnly(false);
}

// upper_ is derived from the format: "K!" turns it on, "" turns it off. The property luppercase
// writes upper_ directly, and the next setFormat overrides that.
void edt_ord_edit::setFormat(const QString& f)
{
    format_ = f;
    upper_ = f.contains(QLatin1Char('!'));
}

void edt_ord_edit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Only a single plain a to z is handled here. Accented letters go to the base as typed, and so
    // do Ctrl and Alt combinations, which keeps shortcuts working.
    if (upper_ && t.size() == 1 && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z') &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Inserting replaces a selection just as typing does. The base must not see the key
        // afterwards, or the letter would appear twice.
        insertPlainText(t.toUpper());
        return;
    }
    edt_base::keyPressEvent(e);
}

void edt_ord_edit::colours(const QColor& back, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}

void edt_ord_edit::onGotFocus() { colours(QColor(70, 70, 70), QColor(245, 245, 245)); }

void edt_ord_edit::onLostFocus() { colours(QColor(255, 255, 255), QColor(32, 32, 32)); }

// The text is set only when cleaning changed it, since setPlainText moves the cursor to the start
// and clears the undo history. The answer is always true: this step corrects the text and never
// holds the focus.
bool edt_ord_edit::onValid()
{
    const QString cleaned = rt::toQString(core::str_strip(rt::fromQString(toPlainText()), true));
    if (cleaned != toPlainText())
        setPlainText(cleaned);
    return true;
}

edt_sch_edit::edt_sch_edit(QWidget* parent, const char* className) : edt_base(parent, className) {}

lst_ord::lst_ord(QWidget* parent, const char* className) : lst_base(parent, className) {}

void lst_ord::onGotFocus()
{
    lst_base::onGotFocus();
    QPalette p = palette();
    p.setColor(QPalette::Text, QColor(255, 255, 255));
    setPalette(p);
}

void lst_ord::onLostFocus()
{
    QPalette p = palette();
    p.setColor(QPalette::Text, QColor(192, 192, 192));
    setPalette(p);
}

lst_cst::lst_cst(QWidget* parent, const char* className) : lst_base(parent, className) {}
lst_sch::lst_sch(QWidget* parent, const char* className) : lst_base(parent, className) {}

cbo_ord::cbo_ord(QWidget* parent, const char* className) : cbo_base(parent, className) { setEditable(false); }
cbo_ord_edit::cbo_ord_edit(QWidget* parent, const char* className) : cbo_base(parent, className) {}
spn_ord_edit::spn_ord_edit(QWidget* parent, const char* className) : spn_base(parent, className) {}

shp_cst::shp_cst(QWidget* parent, const char* className) : shp_base(parent, className) { setAutoFillBackground(true); }

area_title::area_title(QWidget* parent, const char* className) : cnt_base(parent, className), label_(new lbl_base(this))
{
    label_->setObjectName(QStringLiteral("Lbl_base1"));
    setMinimumHeight(20);
}

void area_title::onInit()
{
    // The title may sit several containers deep, so the properties are read from the top-level
    // window and not from the parent. A property that is not set fails canConvert, and the colour
    // concerned stays as it is.
    QWidget* form = window();
    const QVariant back = form->property("childhighlightbackcolor");
    const QVariant fore = form->property("childhighlightforecolor");
    if (back.canConvert<QColor>()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, back.value<QColor>());
        p.setColor(QPalette::WindowText, back.value<QColor>());
        setPalette(p);
        setAutoFillBackground(true);
    }
    if (fore.canConvert<QColor>()) {
        QPalette p = label_->palette();
        p.setColor(QPalette::WindowText, fore.value<QColor>());
        label_->setPalette(p);
    }
}

void area_title::resizeEvent(QResizeEvent* e)
{
    cnt_base::resizeEvent(e);
    // Leaves 4 pixels on either side: a strip 100 wide gives a label of 92. The lower bound keeps
    // the width from going negative on strips narrower than 8.
    label_->setGeometry(4, 0, std::max(0, width() - 8), height());
}

} // namespace kw::classes
