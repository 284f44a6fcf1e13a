/*
 * Sets up the simple controls, most of which only take their class name as object name. The
 * spinner and the combo box carry data both ways: onRefresh reads the control source into the
 * widget, and the widget's change signal writes it back through storeIfBound. Each of the two
 * raises its own quiet_ counter during a refresh, so that showing a value is not taken for a
 * change. The shapes paint their own border, and the option group keeps its value in its radio
 * buttons.
 */
#include "classes/base_controls/plain_controls.h"

#include "classes/base_controls/control_source.h"
#include "classes/base_controls/developer_tip.h"
#include "runtime/ui/command_runner.h"
#include "runtime/value/codepage.h"

#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kw::classes {

using rt::Value;

namespace {

template <typename W>
void named(W* w, const char* className)
{
    w->setObjectName(QString::fromLatin1(className));
}

// An unbound control has a blank source and stores nothing. The write runs inside
// reportingUiErrors because it is called from a Qt signal, where an exception must not escape into
// Qt.
void storeIfBound(const QString& source, const Value& v)
{
    if (!source.trimmed().isEmpty())
        rt::reportingUiErrors([&] { writeControlSource(rt::fromQString(source), v); });
}

} // namespace

edt_base::edt_base(QWidget* parent, const char* className) : QPlainTextEdit(parent) { named(this, className); }

edt_gen::edt_gen(QWidget* parent, const char* className) : edt_base(parent, className) {}

shp_base::shp_base(QWidget* parent, const char* className) : QFrame(parent) { named(this, className); }

void shp_base::setBorderColor(const QColor& c)
{
    border_ = c;
    update();
}

void shp_base::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setPen(border_);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so a 100 by 20
    // shape needs a 99 by 19 rectangle to keep them inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

shp_container::shp_container(QWidget* parent, const char* className) : shp_base(parent, className) {}

void shp_container::onInit()
{
    lower();
    // The search climbs from the parent, so the nearest ancestor with a valid colour wins; when
    // there is none, the border keeps its colour.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        const QVariant accent = w->property("childhighlightbackcolor");
        if (accent.canConvert<QColor>() && accent.value<QColor>().isValid()) {
            setBorderColor(accent.value<QColor>());
            return;
        }
    }
}

cnt_base::cnt_base(QWidget* parent, const char* className) : QFrame(parent) { named(this, className); }

tbr_base::tbr_base(QWidget* parent, const char* className) : QToolBar(parent) { named(this, className); }

spn_base::spn_base(QWidget* parent, const char* className) : QDoubleSpinBox(parent)
{
    named(this, className);
    setDecimals(0);
    // Qt's own range ends at 99.99 and would clamp larger values from the source.
    setRange(-1e9, 1e9);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (quiet_ == 0)
            storeIfBound(source_, Value::numeric(v, decimals()));
    });
}

void spn_base::onRefresh()
{
    if (source_.trimmed().isEmpty())
        return;
    const Value v = readControlSource(rt::fromQString(source_));
    // setValue emits valueChanged before it returns, so the counter must be up around it;
    // otherwise a refresh would write the shown value, perhaps rounded or clamped, back to the
    // source.
    ++quiet_;
    // A source that holds no number shows as 0, and the source itself stays as it is.
    setValue(v.isNumber() ? v.number() : 0);
    --quiet_;
}

void spn_base::enterEvent(QEnterEvent* e)
{
    showSourceTip(this, source_);
    QDoubleSpinBox::enterEvent(e);
}

cbo_base::cbo_base(QWidget* parent, const char* className) : QComboBox(parent)
{
    named(this, className);
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (quiet_ == 0)
            storeIfBound(source_, Value::character(rt::fromQString(t)));
    });
}

void cbo_base::onRefresh()
{
    if (source_.trimmed().isEmpty())
        return;
    const Value v = readControlSource(rt::fromQString(source_));
    ++quiet_;
    const QString t = v.isCharacter() ? rt::toQString(v.text()) : QString();
    // An editable box can show a text that is not in its list. A fixed one can only select an
    // entry: findText gives -1 for an unknown text, which leaves nothing selected.
    if (isEditable())
        setEditText(t);
    else
        setCurrentIndex(findText(t));
    --quiet_;
}

void cbo_base::enterEvent(QEnterEvent* e)
{
    showSourceTip(this, source_);
    QComboBox::enterEvent(e);
}

cmg_base::cmg_base(QWidget* parent, const char* className) : QGroupBox(parent) { named(this, className); }

opt_base::opt_base(QWidget* parent, const char* className) : QGroupBox(parent)
{
    named(this, className);
    auto* layout = new QVBoxLayout(this);
    for (int i = 1; i <= 2; ++i) {
        auto* option = new QRadioButton(QStringLiteral("Option%1").arg(i), this);
        option->setObjectName(QStringLiteral("Option%1").arg(i));
        layout->addWidget(option);
    }
    setValue(1);
}

int opt_base::value() const
{
    // The group has no field for its value; the buttons are found by object name, so renaming them
    // breaks both value and setValue.
    const auto* second = findChild<QRadioButton*>(QStringLiteral("Option2"));
    return second && second->isChecked() ? 2 : 1;
}

void opt_base::setValue(int option)
{
    // A number other than 2 chooses the first option, so 7 gives Option1. Checking one button
    // unchecks the other, as radio buttons with the same parent exclude each other.
    if (auto* b = findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option == 2 ? 2 : 1)))
        b->setChecked(true);
}

animatedgif::animatedgif(QWidget* parent, const char* className) : QLabel(parent) { named(this, className); }

} // namespace kw::classes
