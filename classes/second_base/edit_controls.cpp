/*
 * Implements a text box, an edit box and a check box bound to a source value. On refresh each
 * reads its source into the held value, shows it, and then sets its enabled state from the form's
 * modes. On validation it converts what it shows back to the kind of the held value, stores it,
 * flags the change and refreshes the form, which can bring the same control back into onRefresh.
 * EditState carries what must last between these calls, and the helpers at the top do the shared
 * work.
 */
#include "classes/second_base/edit_controls.h"
#include "runtime/value/text_trim.h"

#include "classes/base_controls/control_source.h"
#include "core/utilities/utilities_text.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QApplication>
#include <QTimer>

#include <optional>

namespace kw::classes::xxbase {

using rt::Value;

namespace {

rt::Form* ownForm(const QWidget* w)
{
    for (QObject* o = w->parent(); o; o = o->parent())
        if (auto* f = qobject_cast<rt::Form*>(o))
            return f;
    return nullptr;
}

// The application's active form; the control's own when no form is active
// (nothing has the focus, as offscreen or before the first activation).
rt::Form* activeForm(const QWidget* w)
{
    if (auto* f = qobject_cast<rt::Form*>(QApplication::activeWindow()))
        return f;
    return ownForm(w);
}

// Reads a form property as yes or no: a logical as it stands, a number as true unless zero. No
// form, no such property or a value of another kind gives false.
bool flag(const QObject* form, const char* name)
{
    if (!form || !rt::objectHasProperty(form, name))
        return false;
    const Value v = rt::objectProperty(form, name);
    return v.isLogical() ? v.logical() : v.isNumber() && v.number() != 0;
}

// Enabled from the form's modes; the first value shown is kept.
void refreshEditMode(QWidget* control, EditState& state, const QObject* modes, bool addModeEnables,
                     const QString& valueText)
{
    // Returns before origval is filled, so a control barred from editing takes no first value.
    if (!state.editable) {
        control->setEnabled(false);
        return;
    }
    // Add mode counts only on a form that also declares _lNowInEditMode; without that property the
    // control stays disabled.
    const bool declared = modes && rt::objectHasProperty(modes, "_lNowInEditMode");
    control->setEnabled(declared &&
                        (flag(modes, "_lNowInEditMode") || (addModeEnables && flag(modes, "_lNowInAddMode"))));
    // Filled only while empty, so later refreshes do not move the value that noteChange compares
    // with. Setting _origval to empty makes the next refresh of an editable control take a new
    // one.
    if (state.origval.isEmpty())
        state.origval = valueText.trimmed();
}

std::string textOf(const Value& v)
{
    // Julian day 0 is the empty date and shows as blank text.
    if (v.isDate())
        return v.julianDay() == 0 ? std::string() : rt::dateText(v.julianDay(), rt::settings());
    if (v.isObject() || v.isArray())
        return {};
    return rt::valueText(v, rt::settings());
}

// The typed text in the kind of the source's value; nothing when it does
// not read as one.
std::optional<Value> typedAs(const std::string& text, const Value& like)
{
    const std::string t = rt::trimmed(text);
    switch (like.kind()) {
    case rt::ValueKind::Date: {
        // Blank text is a valid entry: it stores the empty date, whereas text that parseDate
        // answers with 0 is refused.
        if (t.empty())
            return Value::date(0);
        const int32_t jd = rt::parseDate(t, rt::settings());
        return jd ? std::optional<Value>(Value::date(jd)) : std::nullopt;
    }
    case rt::ValueKind::Logical: {
        // Text other than these four spellings, blank included, reads as false; a logical is not
        // refused.
        const std::string u = rt::upperAscii(t);
        return Value::logical(u == "T" || u == ".T." || u == "Y" || u == ".Y.");
    }
    case rt::ValueKind::Numeric:
    case rt::ValueKind::Integer:
    case rt::ValueKind::Currency: {
        if (t.empty())
            return Value::numeric(0, like.decimals());
        try {
            size_t used = 0;
            const double d = std::stod(t, &used);
            // stod stops at the first character it cannot read: 12abc gives 12 with used = 2, but
            // the text has 5 characters, so it is refused rather than cut short.
            if (used != t.size())
                return std::nullopt;
            return like.isInteger() ? Value::integer(static_cast<int32_t>(d)) : Value::numeric(d, like.decimals());
        } catch (const std::exception&) {
            // stod throws when the text does not start with a number or the number is out of
            // range; both count as not readable.
            return std::nullopt;
        }
    }
    // Character values keep the text as typed, with its outer spaces; the trimmed copy serves the
    // other kinds.
    default: return Value::character(text);
    }
}

void showSource(EditState& state)
{
    // Without a source the held value stays as last stored, and its kind still decides how typed
    // text is read.
    if (!state.source.trimmed().isEmpty())
        state.held = readControlSource(rt::fromQString(state.source));
}

void store(EditState& state, const Value& v)
{
    // Held is updated even without a source, so the control keeps its value by itself.
    state.held = v;
    if (!state.source.trimmed().isEmpty())
        writeControlSource(rt::fromQString(state.source), v);
}

// After the value went to its source: the change flag, then the form.
void noteChange(EditState& state, rt::Form* form, const QString& valueText)
{
    // Both sides are trimmed, so a difference in outer spaces alone sets no flag. The flag is set
    // before the refresh below, so whatever that refresh runs already sees it.
    if (form && state.origval.trimmed() != valueText.trimmed() && rt::objectHasProperty(form, "_ValuesHaveChanged"))
        rt::setObjectProperty(form, "_ValuesHaveChanged", Value::logical(true));
    // Refreshes even when nothing differs from the first value, because other controls may show
    // the source just written.
    if (form)
        form->Refresh();
}

} // namespace

txt_edit::txt_edit(QWidget* parent) : txt_base(parent) { setObjectName(QStringLiteral("txt_edit")); }

void txt_edit::onRefresh()
{
    if (!state_.source.trimmed().isEmpty()) {
        showSource(state_);
        setText(rt::toQString(textOf(state_.held)));
    }
    // Comes after setText, since the first value kept is the text the box shows at this point.
    refreshEditMode(this, state_, ownForm(this), true, text());
    txt_base::onRefresh();
}

bool txt_edit::onValid()
{
    if (!txt_base::onValid())
        return false;
    // The held value, read from the source at the last refresh, supplies the kind: over a numeric
    // source, blank text stores 0.
    const std::optional<Value> v = typedAs(rt::fromQString(text()), state_.held);
    if (!v)
        return false;
    // Reached only with a readable value; a refused text leaves the source, the held value and the
    // change flag untouched.
    store(state_, *v);
    noteChange(state_, ownForm(this), text());
    return true;
}

void txt_edit::focusInEvent(QFocusEvent* e)
{
    txt_base::focusInEvent(e);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

edt_edit::edt_edit(QWidget* parent) : edt_base(parent) { setObjectName(QStringLiteral("edt_edit")); }

void edt_edit::onRefresh()
{
    if (!state_.source.trimmed().isEmpty()) {
        showSource(state_);
        setPlainText(rt::toQString(textOf(state_.held)));
    }
    refreshEditMode(this, state_, ownForm(this), true, toPlainText());
    edt_base::onRefresh();
}

bool edt_edit::onValid()
{
    if (!edt_base::onValid())
        return false;
    const std::optional<Value> v = typedAs(rt::fromQString(toPlainText()), state_.held);
    if (!v)
        return false;
    store(state_, *v);
    noteChange(state_, activeForm(this), toPlainText());
    return true;
}

namespace {
// Gives the check box a text for the shared comparison: first shown unticked, it keeps 0; ticked
// later, it compares 0 with 1 and the change is flagged.
QString checkText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
} // namespace

chk_edit::chk_edit(QWidget* parent) : chk_base(parent)
{
    setObjectName(QStringLiteral("chk_edit"));
    // Replaces the empty text EditState starts with, so the held value is a number from the start.
    state_.held = Value::numeric(0, 0);
    // A check box is validated as soon as it is clicked.
    connect(this, &QCheckBox::clicked, this, [this] { rt::reportingUiErrors([this] { onValid(); }); });
}

void chk_edit::onRefresh()
{
    if (!state_.source.trimmed().isEmpty()) {
        showSource(state_);
        const Value& v = state_.held;
        setChecked(v.isLogical() ? v.logical() : v.isNumber() && v.number() != 0);
    }
    refreshEditMode(this, state_, activeForm(this), false, checkText(isChecked()));
    chk_base::onRefresh();
}

bool chk_edit::onValid()
{
    if (!chk_base::onValid())
        return false;
    const bool on = isChecked();
    // A logical source gets a logical back; a held value of another kind is replaced by the number
    // 1 or 0.
    store(state_, state_.held.isLogical() ? Value::logical(on) : Value::numeric(on ? 1 : 0, 0));
    noteChange(state_, activeForm(this), checkText(on));
    return true;
}

} // namespace kw::classes::xxbase
