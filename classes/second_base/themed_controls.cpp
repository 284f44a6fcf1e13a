/*
 * Colours the base controls from theme properties that the surrounding form offers as "r,g,b"
 * text. Each control's refresh asks for the properties it uses; a lookup finds the form, parses
 * the text and gives a colour, which then goes into the control's palette or, for the border of
 * text boxes, into a style sheet. A colour that cannot be had comes back invalid, and the callers
 * then skip that step.
 */
#include "classes/second_base/themed_controls.h"

#include "classes/second_base/frm_base.h"
#include "runtime/ui/object_bridge.h"

#include <QPalette>

namespace kw::classes::xxbase {

namespace {

// The form of the library that holds the control, else its window.
QObject* themedForm(const QWidget* w)
{
    // The search starts at the parent, so the nearest enclosing frm_base wins even when it is
    // embedded in a larger window.
    for (QObject* o = w->parent(); o; o = o->parent())
        if (qobject_cast<frm_base*>(o))
            return o;
    return w->window();
}

} // namespace

// "255, 128,0" gives QColor(255, 128, 0), as blanks around the parts are trimmed. A part that is
// not a number becomes 0, while one outside 0 to 255 makes the colour invalid.
QColor themeColour(const QWidget* w, const char* property)
{
    const QObject* form = themedForm(w);
    if (!form || !rt::objectHasProperty(form, property))
        return {};
    const rt::Value v = rt::objectProperty(form, property);
    if (!v.isCharacter())
        return {};
    const QStringList parts = QString::fromStdString(v.text()).split(',');
    if (parts.size() != 3)
        return {};
    return QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt());
}

namespace {

void paint(QWidget* w, QPalette::ColorGroup group, QPalette::ColorRole role, const char* property)
{
    const QColor c = themeColour(w, property);
    if (!c.isValid())
        return;
    // Starts from the widget's present palette so that roles set by earlier calls are kept.
    QPalette p = w->palette();
    p.setColor(group, role, c);
    w->setPalette(p);
}

// Active and Inactive get the same colour so the control looks alike whether or not its window has
// the focus; Disabled has its own properties and is painted separately.
void paintBoth(QWidget* w, QPalette::ColorRole role, const char* property)
{
    paint(w, QPalette::Active, role, property);
    paint(w, QPalette::Inactive, role, property);
}

// The seven colours of a text or edit box.
void paintTextColours(QWidget* w, const char* qtClass)
{
    paintBoth(w, QPalette::Base, "_ct_txtbc");
    paintBoth(w, QPalette::Text, "_ct_txtfc");
    paint(w, QPalette::Disabled, QPalette::Base, "_ct_txtdbc");
    paint(w, QPalette::Disabled, QPalette::Text, "_ct_txtdfc");
    paintBoth(w, QPalette::Highlight, "_ct_txtsbc");
    paintBoth(w, QPalette::HighlightedText, "_ct_txtsfc");
    // The border has no palette role here, so it is set by style sheet. For 255,128,0 on a
    // txt_base the rule reads "QLineEdit { border: 1px solid #ff8000; }"; the selector names the
    // Qt class, which also matches classes derived from it.
    if (const QColor border = themeColour(w, "_ct_txtbdc"); border.isValid())
        w->setStyleSheet(
            QStringLiteral("%1 { border: 1px solid %2; }").arg(QString::fromLatin1(qtClass), border.name()));
}

} // namespace

txt_base::txt_base(QWidget* parent) : QLineEdit(parent) { setObjectName(QStringLiteral("txt_base")); }

void txt_base::onRefresh() { paintTextColours(this, "QLineEdit"); }

edt_base::edt_base(QWidget* parent) : QPlainTextEdit(parent) { setObjectName(QStringLiteral("edt_base")); }

void edt_base::onRefresh() { paintTextColours(this, "QPlainTextEdit"); }

chk_base::chk_base(QWidget* parent) : QCheckBox(parent) { setObjectName(QStringLiteral("chk_base")); }

void chk_base::onRefresh()
{
    paintBoth(this, QPalette::Base, "_ct_txtbc");
    // A check box draws its caption in WindowText, not in Text as the text boxes do.
    paintBoth(this, QPalette::WindowText, "_ct_txtfc");
    paint(this, QPalette::Disabled, QPalette::Base, "_ct_txtdbc");
    paint(this, QPalette::Disabled, QPalette::WindowText, "_ct_txtdfc");
}

lbl_base::lbl_base(QWidget* parent) : QLabel(parent) { setObjectName(QStringLiteral("lbl_base")); }

void lbl_base::onRefresh() { paintBoth(this, QPalette::WindowText, "_ct_lblfc"); }

lin_base::lin_base(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("lin_base"));
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

QColor lin_base::borderColor() const { return palette().color(QPalette::WindowText); }

// A plain frame line is drawn in WindowText. All three groups are set so the line keeps its colour
// when it is disabled or its window is inactive.
void lin_base::setBorderColor(const QColor& c)
{
    QPalette p = palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::WindowText, c);
    setPalette(p);
}

void lin_base::onRefresh()
{
    if (const QColor c = themeColour(this, "_ct_txtbdc"); c.isValid())
        setBorderColor(c);
}

void lin_base::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // The direction is chosen anew at each resize: 2 wide by 40 high is vertical, while equal
    // sides stay horizontal.
    setFrameShape(height() > width() ? QFrame::VLine : QFrame::HLine);
}

} // namespace kw::classes::xxbase
