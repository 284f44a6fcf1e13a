#include "classes/second_base/themed_controls.h"

#include "classes/second_base/frm_base.h"
#include "runtime/ui/object_bridge.h"

#include <QPalette>

namespace kw::classes::xxbase {

namespace {

// The form of the library that holds the control, else its window.
QObject* themedForm(const QWidget* w)
{
    for (QObject* o = w->parent(); o; o = o->parent())
        if (qobject_cast<frm_base*>(o))
            return o;
    return w->window();
}

// The colour of a _ct_ property of the form ("r,g,b"); invalid when the form
// has none.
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

void paint(QWidget* w, QPalette::ColorGroup group, QPalette::ColorRole role, const char* property)
{
    const QColor c = themeColour(w, property);
    if (!c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(group, role, c);
    w->setPalette(p);
}

void paintBoth(QWidget* w, QPalette::ColorRole role, const char* property)
{
    paint(w, QPalette::Active, role, property);
    paint(w, QPalette::Inactive, role, property);
}

} // namespace

txt_base::txt_base(QWidget* parent) : QLineEdit(parent) { setObjectName(QStringLiteral("txt_base")); }

void txt_base::onRefresh()
{
    paintBoth(this, QPalette::Base, "_ct_txtbc");
    paintBoth(this, QPalette::Text, "_ct_txtfc");
    paint(this, QPalette::Disabled, QPalette::Base, "_ct_txtdbc");
    paint(this, QPalette::Disabled, QPalette::Text, "_ct_txtdfc");
    paintBoth(this, QPalette::Highlight, "_ct_txtsbc");
    paintBoth(this, QPalette::HighlightedText, "_ct_txtsfc");
    if (const QColor border = themeColour(this, "_ct_txtbdc"); border.isValid())
        setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; }").arg(border.name()));
}

chk_base::chk_base(QWidget* parent) : QCheckBox(parent) { setObjectName(QStringLiteral("chk_base")); }

void chk_base::onRefresh()
{
    paintBoth(this, QPalette::Base, "_ct_txtbc");
    paintBoth(this, QPalette::WindowText, "_ct_txtfc");
    paint(this, QPalette::Disabled, QPalette::Base, "_ct_txtdbc");
    paint(this, QPalette::Disabled, QPalette::WindowText, "_ct_txtdfc");
}

lbl_base::lbl_base(QWidget* parent) : QLabel(parent) { setObjectName(QStringLiteral("lbl_base")); }

void lbl_base::onRefresh() { paintBoth(this, QPalette::WindowText, "_ct_lblfc"); }

} // namespace kw::classes::xxbase
