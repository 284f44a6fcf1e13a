/*
 * Ties the date, time, regarding and memo boxes to global values in both directions. Typing
 * reaches the globals through ItemLine::edited() and the memo's textChanged handler; onRefresh()
 * brings the globals back into the boxes, with showing_ set so that this is not taken for typing.
 * ItemFields::build() must run before its other methods, which use the box pointers untested. A
 * date that cannot be read stays in its box only, so checkBeforeSave() has to look at the boxes
 * and not at the globals.
 */
#include "management/calendar/item_fields.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/frm_base.h"
#include "core/messages/messages.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "management/calendar/schedule_time.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kBadDateMessage = "_KW8CMDATE";
constexpr const char* kBadTimeMessage = "_KW8CMTIME";

const char* sourceOf(ItemLine::Kind kind)
{
    switch (kind) {
    case ItemLine::Kind::Date: return "cmdate";
    case ItemLine::Kind::Time: return "cmtime";
    case ItemLine::Kind::Regarding: return "cmregard";
    }
    return "";
}

// Only letters and digits count, so a text of bare separators such as "  /  /  " is blank.
bool blankDateText(const QString& text)
{
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

// Memo texts keep CR LF line ends; the edit box has LF.
std::string toStoredMemo(const QString& text)
{
    // toPlainText() separates lines with LF alone, so "a", LF, "b" is stored as "a", CR, LF, "b".
    std::string in = rt::fromQString(text);
    std::string out;
    for (char c : in) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

QString toShownMemo(std::string_view text)
{
    std::string out;
    // Drops each CR, so storing the shown text again does not double them.
    for (char c : text)
        if (c != '\r')
            out += c;
    return rt::toQString(out);
}

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }

} // namespace

ItemLine::ItemLine(Kind kind, QWidget* parent) : QLineEdit(parent), kind_(kind)
{
    switch (kind) {
    case Kind::Date:
        setObjectName("txtDate");
        setMaxLength(10);
        break;
    case Kind::Time:
        setObjectName("txtTime");
        // In a Qt mask a lower-case x or a may stay blank while 9 asks for a digit, so a one-digit
        // hour fits with its first place empty.
        setInputMask(QStringLiteral("x9:99aa"));
        break;
    case Kind::Regarding:
        setObjectName("txtRegarding");
        setMaxLength(30);
        break;
    }
    connect(this, &QLineEdit::textEdited, this, [this] { edited(); });
}

bool ItemLine::readable() const
{
    switch (kind_) {
    // parseDate() gives 0 for text that is no date. Blank is tested first because an empty date
    // may be stored.
    case Kind::Date: return blankDateText(text()) || rt::parseDate(rt::fromQString(text()), rt::settings()) != 0;
    // displayText() keeps the blank places of the mask, which text() removes, so the characters
    // stay in their columns.
    case Kind::Time: return isAcceptableTime(rt::fromQString(displayText()));
    case Kind::Regarding: return true;
    }
    return true;
}

bool ItemLine::empty() const
{
    switch (kind_) {
    case Kind::Date: return blankDateText(text());
    case Kind::Time: return isEmptyTime(rt::fromQString(displayText()));
    case Kind::Regarding: return text().trimmed().isEmpty();
    }
    return true;
}

void ItemLine::edited()
{
    if (showing_)
        return;
    switch (kind_) {
    // Text that is neither leaves the global at its former date: clearing part of a valid date
    // does not change cmdate until the text reads as a date again.
    case Kind::Date:
        // A date is written back once it reads as one (or is blank).
        if (blankDateText(text()))
            core::setGlobal("cmdate", Value::date(0));
        else if (const int32_t jd = rt::parseDate(rt::fromQString(text()), rt::settings()))
            core::setGlobal("cmdate", Value::date(jd));
        break;
    case Kind::Time: core::setGlobal("cmtime", Value::character(storedTime(rt::fromQString(displayText())))); break;
    case Kind::Regarding: {
        // setText() moves the cursor to the end, so its position is put back for typing in
        // mid-text. Upper case can be longer: 29 letters and a "ß" are 30 characters but become
        // 31, hence the cut. The global is taken from the box afterwards, so both agree.
        const QString upper = text().toUpper();
        if (upper != text()) {
            const int at = cursorPosition();
            showing_ = true;
            setText(upper.left(30));
            setCursorPosition(at);
            showing_ = false;
        }
        core::setGlobal("cmregard", Value::character(rt::fromQString(text())));
        break;
    }
    }
}

void ItemLine::onRefresh()
{
    showing_ = true;
    const Value v = core::globalValue(sourceOf(kind_));
    switch (kind_) {
    // A global that is not a date is shown like Julian day 0, the value edited() stores for a
    // blank box.
    case Kind::Date: setText(rt::toQString(rt::dateText(v.isDate() ? v.julianDay() : 0, rt::settings()))); break;
    case Kind::Time: setText(rt::toQString(storedTime(textOf(v)))); break;
    case Kind::Regarding: setText(rt::toQString(textOf(v)).trimmed()); break;
    }
    showing_ = false;
}

void ItemLine::onGotFocus()
{
    // Waits until the current event is done, since a mouse press that gives the focus would
    // otherwise place the cursor and undo the selection. By then the focus may have moved on, so
    // it is checked again.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
    if (entered)
        entered();
}

void ItemLine::onLostFocus()
{
    if (left)
        left();
}

ItemMemo::ItemMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName("edtMemo");
    // Tab leaves the memo instead of being typed into it.
    setTabChangesFocus(true);
    // Unlike textEdited, textChanged also fires when code sets the text, so without showing_ a
    // refresh would write the memo back.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            core::setGlobal("cmmemo", Value::character(toStoredMemo(toPlainText())));
    });
}

bool ItemMemo::empty() const { return toPlainText().trimmed().isEmpty(); }

void ItemMemo::onRefresh()
{
    showing_ = true;
    setPlainText(toShownMemo(textOf(core::globalValue("cmmemo"))));
    showing_ = false;
}

void ItemMemo::onGotFocus()
{
    if (entered)
        entered();
}

void ItemMemo::onLostFocus()
{
    if (left)
        left();
}

void ItemFields::build(QWidget* parent, QGridLayout* grid, int row, const char* const labelKeys[4])
{
    date = new ItemLine(ItemLine::Kind::Date, parent);
    time = new ItemLine(ItemLine::Kind::Time, parent);
    regarding = new ItemLine(ItemLine::Kind::Regarding, parent);
    memo = new ItemMemo(parent);
    const char* names[4] = {"lblDate", "lblTime", "lblRegarding", "lblMemo"};
    const char* captions[4] = {"Date", "Time", "Regarding", "Memo"};
    QWidget* boxes[4] = {date, time, regarding, memo};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(classes::mnemonicText(classes::captionByKey(labelKeys[i], captions[i])), parent);
        label->setObjectName(names[i]);
        label->setBuddy(boxes[i]);
        grid->addWidget(label, row + i, 0, i == 3 ? Qt::AlignTop | Qt::AlignRight : Qt::AlignRight);
        // Date and Time take one column, Regarding and Memo two. Column 2 gets the spare width, so
        // the first two stay narrow while the others grow.
        grid->addWidget(boxes[i], row + i, 1, 1, i < 2 ? 1 : 2);
    }
    date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    time->setMinimumWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:00amm")) + 12);
    grid->setRowStretch(row + 3, 1);
    grid->setColumnStretch(2, 1);
}

void ItemFields::applyRights(classes::frm_base& form)
{
    // Memo is not part of this and keeps its enabled state.
    for (ItemLine* box : {date, time, regarding})
        box->setEnabled(form.fieldenable(box->objectName(), true));
}

// Judges what the boxes show, so a half-typed date counts as filled here even while cmdate is
// still empty.
bool ItemFields::allEmpty() const { return date->empty() && time->empty() && regarding->empty() && memo->empty(); }

bool ItemFields::checkBeforeSave()
{
    struct Check {
        ItemLine* box;
        const char* message;
    };
    // Date is checked before time and the first failure ends the loop, so one message appears at a
    // time.
    for (const Check& c : {Check{date, kBadDateMessage}, Check{time, kBadTimeMessage}}) {
        if (c.box->readable())
            continue;
        core::messbox(c.message);
        c.box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // What the boxes show is what is stored.
    date->onRefresh();
    return true;
}

} // namespace kw::management
