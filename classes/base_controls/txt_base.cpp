/*
 * Keeps a typed value behind a line of text. held_ is the last value shown or stored, and its kind
 * decides how typed text is read; edited_ tells whether the user has changed the text since. A
 * refresh goes from the source through showValue to the screen, while validation, leaving the
 * field and the date keys go through setValue, which shows the value and then stores it. Text that
 * cannot be read gives no value and is not stored.
 */
#include "classes/base_controls/txt_base.h"

#include "classes/base_controls/control_source.h"
#include "classes/base_controls/date_keys.h"
#include "classes/base_controls/developer_tip.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace kw::classes {

using rt::Value;

namespace {

// Date separators count as blank, so an empty date mask such as "  .  .    " is taken as no date.
bool blank(std::string_view s)
{
    for (char c : s)
        if (c != ' ' && c != '/' && c != '.' && c != '-')
            return false;
    return true;
}

// The kind and decimals of the old value carry over to the new one; empty text becomes zero.
std::optional<Value> numberFrom(const std::string& text, const Value& like)
{
    const std::string t = rt::trimmed(text);
    if (t.empty())
        return like.isInteger() ? Value::integer(0) : Value::numeric(0, like.decimals());
    try {
        size_t used = 0;
        const double d = std::stod(t, &used);
        // stod stops at the first character it cannot use, so "12abc" uses 2 of 5 characters and
        // is refused instead of passing as 12.
        if (used != t.size())
            return std::nullopt;
        // Only whole numbers within 32 bits stay integers; 2.5 typed over an integer falls through
        // to a numeric value.
        if (like.isInteger() && std::floor(d) == d && std::fabs(d) < 2147483648.0)
            return Value::integer(static_cast<int32_t>(d));
        // Currency is handed over in ten-thousandths: 12.34 becomes 123400.
        if (like.isCurrency())
            return Value::currency(std::llround(d * 10000));
        return Value::numeric(d, like.decimals());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

txt_base::txt_base(QWidget* parent, const char* className) : QLineEdit(parent)
{
    setObjectName(QString::fromLatin1(className));
    // textEdited comes from the user's typing only, not from setText, so showing a value does not
    // mark the field as edited.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

bool txt_base::tabStop() const { return (focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

void txt_base::setTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

std::string txt_base::dateText(int32_t jd) const { return rt::dateText(jd, rt::settings()); }

std::string txt_base::textOf(const Value& v) const
{
    if (v.isDate())
        return dateText(v.julianDay());
    if (v.isObject() || v.isArray())
        return {};
    return rt::valueText(v, rt::settings());
}

void txt_base::showValue(const Value& v)
{
    held_ = v;
    edited_ = false;
    setText(rt::toQString(textOf(v)));
}

std::optional<Value> txt_base::typed() const
{
    // Untouched text is not parsed, so the held value keeps whatever its display form leaves out.
    if (!edited_)
        return held_;
    const std::string t = rt::fromQString(text());
    switch (held_.kind()) {
    case rt::ValueKind::Date: {
        if (blank(t))
            return Value::date(0);
        // parseDate answers 0 for text that is no date; the empty date was dealt with above, so 0
        // can only mean bad input here.
        const int32_t jd = rt::parseDate(t, rt::settings());
        if (jd == 0)
            return std::nullopt;
        return Value::date(jd);
    }
    case rt::ValueKind::Logical: {
        const std::string u = rt::upperAscii(rt::trimmed(t));
        return Value::logical(u == "T" || u == ".T." || u == "Y" || u == ".Y.");
    }
    case rt::ValueKind::Numeric:
    case rt::ValueKind::Integer:
    case rt::ValueKind::Currency: return numberFrom(t, held_);
    default: return Value::character(t);
    }
}

// While the typed text cannot be read, callers get the last held value.
Value txt_base::value() const { return typed().value_or(held_); }

void txt_base::store(const Value& v)
{
    if (!source_.trimmed().isEmpty())
        writeControlSource(rt::fromQString(source_), v);
}

void txt_base::setValue(const Value& v)
{
    showValue(v);
    store(v);
}

void txt_base::onRefresh()
{
    if (!source_.trimmed().isEmpty())
        showValue(readControlSource(rt::fromQString(source_)));
}

bool txt_base::onValid()
{
    // An unedited field passes without writing to its source.
    if (!edited_)
        return true;
    const std::optional<Value> v = typed();
    if (!v) {
        rt::ui().waitWindow(rt::WaitWindowRequest{"Invalid date.", true});
        return false;
    }
    // This also clears edited_ and shows the value in its standard form, so a second validation
    // finds nothing to do.
    setValue(*v);
    return true;
}

void txt_base::onLostFocus()
{
    // After a failed validation the typed text stays as it is, and the trimming and padding are
    // skipped.
    if (edited_ && !onValid())
        return;
    leaving();
}

void txt_base::leaving()
{
    const Value v = value();
    if (!v.isCharacter())
        return;
    const std::string trimmed = rt::trimmed(v.text());
    std::string shown = trimmed;
    // With rightjustify_ 6, "42" gets four spaces in front; a text already that long is only
    // trimmed.
    if (rightjustify_ > 0 && static_cast<int>(trimmed.size()) < rightjustify_)
        shown = std::string(static_cast<size_t>(rightjustify_) - trimmed.size(), ' ') + trimmed;
    // The source is written only when the text really changes, so passing through a field already
    // in form stores nothing.
    if (shown != v.text())
        setValue(Value::character(shown));
}

void txt_base::keyPressEvent(QKeyEvent* e)
{
    const std::optional<DateKey> key = isReadOnly() ? std::nullopt : dateKeyOf(*e);
    // The key works on the date as typed so far, not on the last stored one. Unreadable text, a
    // value that is no date or a read-only field sends the key on to the line edit.
    const std::optional<Value> now = key ? typed() : std::nullopt;
    if (key && now && now->isDate()) {
        const int32_t today = todayJulian();
        int32_t start = today;
        // The start date is today unless the source's name contains OXCDATE, in either case, and
        // the global oxsdate holds a date that is not empty.
        if (source_.toUpper().contains(QStringLiteral("OXCDATE"))) {
            const Value sdate = core::globalValue("oxsdate");
            if (sdate.isDate() && sdate.julianDay() != 0)
                start = sdate.julianDay();
        }
        setValue(Value::date(dateAfterKey(*key, now->julianDay(), today, start)));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void txt_base::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the click that gave the focus has placed the text cursor.
    if (selectOnEntry_)
        QTimer::singleShot(0, this, [this] { selectAll(); });
}

void txt_base::enterEvent(QEnterEvent* e)
{
    showSourceTip(this, source_);
    QLineEdit::enterEvent(e);
}

void txt_base::setBorder(Border b)
{
    flat_ = b == Border::Flat;
    // Qt's frame is switched off for the flat look, and paintEvent draws a single line in its
    // place.
    setFrame(!flat_);
    update();
}

void txt_base::setDisabledText(const QColor& c)
{
    QPalette p = palette();
    // Only the disabled group changes; the text colour of an enabled field stays.
    p.setColor(QPalette::Disabled, QPalette::Text, c);
    setPalette(p);
}

void txt_base::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (!flat_)
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kw::classes
