/*
 * Turns key presses in a read-only grid cell into a search or a filter on the grid's work area.
 * keyPressEvent offers the key to handleKey, which builds the search text and calls keyseek, or
 * calls varflt for a filter key; a key it does not consume goes to the grid or to QLineEdit.
 * handleKey notes the current record in nholdrecord_ first, because keyseek returns there when
 * nothing matches. lSeekMode_ is set by a jump to another record and lets the focus handlers treat
 * the focus change after it as part of the same search.
 */
#include "classes/base_controls/ingrid.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/quick_filters.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <QApplication>
#include <QKeyEvent>

namespace kw::classes {

using rt::Value;

namespace {

constexpr const char* kFilterKeys[3] = {"F6", "F8", "F9"};

// SET EXACT off while a key is handled, the switch put back afterwards.
class PrefixComparison {
public:
    PrefixComparison() : was_(rt::settings().exact) { rt::settings().exact = false; }
    ~PrefixComparison() { rt::settings().exact = was_; }
    PrefixComparison(const PrefixComparison&) = delete;
    PrefixComparison& operator=(const PrefixComparison&) = delete;

private:
    bool was_;
};

} // namespace

ingrid::ingrid(QWidget* parent, const char* className) : QLineEdit(parent)
{
    setObjectName(QString::fromLatin1(className));
    setReadOnly(true);
    setFrame(false);
}

GridColumn* ingrid::column() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* c = qobject_cast<GridColumn*>(o))
            return c;
    return nullptr;
}

grd_base* ingrid::grid() const
{
    GridColumn* c = column();
    return c ? c->grid() : nullptr;
}

QString ingrid::clocateexpression() const
{
    // An expression set to the empty string still counts as set: the column's source is then not
    // used, and keyseek searches by index tag instead.
    if (locate_)
        return *locate_;
    GridColumn* c = column();
    return c ? c->controlSource() : QString();
}

void ingrid::onInit()
{
    // The column's source is fixed here as the search expression, so a later change of the source
    // does not change what is searched.
    if (!locate_)
        if (GridColumn* c = column())
            locate_ = c->controlSource();
}

QString ingrid::header() const
{
    GridColumn* c = column();
    return c ? c->header()->caption() : QString();
}

void ingrid::setHeader(const QString& caption)
{
    if (GridColumn* c = column())
        c->header()->setCaption(caption);
}

double ingrid::secondsNow() const { return static_cast<double>(rt::localNowMs() % rt::kMsPerDay) / 1000.0; }

bool ingrid::longPause(double now) const
{
    // The times are seconds since midnight, so a negative difference means midnight has passed and
    // counts as long. With a double-click interval of 500 ms and ntypedelay_ 1, the limit is 1.5
    // seconds.
    const double pause = now - nlastpress_;
    return pause < 0 || pause > QApplication::doubleClickInterval() / 1000.0 + ntypedelay_;
}

void ingrid::onGotFocus()
{
    rt::KeyBindings& keys = rt::keyBindings();
    for (int i = 0; i < 3; ++i) {
        const rt::UiAction now = keys.action(kFilterKeys[i]);
        // An empty action does not overwrite the saved one. If focus comes in twice without a
        // leave between, the keys are already unbound the second time, and the first saved
        // bindings must survive.
        if (!now.empty())
            old_[i] = now;
        keys.unbind(kFilterKeys[i]);
    }
    if (!lingridactive_)
        return;
    // After a search jump the header may hold the search text, so this entry uses up the flag and
    // leaves choldcaption_ alone; reading the header now would make the search text the caption to
    // restore.
    if (lSeekMode_) {
        lSeekMode_ = false;
        return;
    }
    choldcaption_ = header();
    const QString order = cordertag_.trimmed();
    // The order is switched just when there is no search expression, the case in which keyseek
    // goes by an index.
    if (clocateexpression().trimmed().isEmpty() && !order.isEmpty())
        if (grd_base* g = grid(); g && g->workArea())
            rt::workAreas().at(g->workArea()).setOrder(rt::fromQString(order));
}

void ingrid::onLostFocus()
{
    // During a search jump the header keeps the search text, so the user still sees what was
    // typed.
    if (lingridactive_ && !lSeekMode_)
        setHeader(choldcaption_);
    rt::KeyBindings& keys = rt::keyBindings();
    for (int i = 0; i < 3; ++i)
        if (!old_[i].empty())
            keys.bind(kFilterKeys[i], old_[i]);
}

void ingrid::keyseek()
{
    grd_base* g = grid();
    if (!g || !g->workArea())
        return;
    rt::WorkAreas& areas = rt::workAreas();
    // The selected work area is remembered and selected again at the end, so that a search does
    // not change it for the rest of the program.
    const int selected = areas.selected();
    rt::WorkArea& a = areas.at(g->workArea());
    const std::string search = rt::fromQString(csearchstring_);
    bool found = false;
    {
        PrefixComparison prefix;
        const std::string locate = rt::fromQString(clocateexpression().trimmed());
        if (!locate.empty()) {
            const rt::CompiledExpr e = a.compile(locate);
            // Without an index the rows are read one by one from the top, so the time taken grows
            // with the table.
            for (a.goTop(); !a.eof(); a.skip()) {
                const Value v = a.evaluate(e);
                const std::string text = v.isCharacter() ? v.text() : rt::valueText(v, rt::settings());
                // The comparison is by exact characters, and handleKey keeps the search text in
                // upper case: "SM" matches "SMITH" but not "Smith".
                if (text.compare(0, search.size(), search) == 0) {
                    found = true;
                    break;
                }
            }
        } else {
            const std::string tag = rt::fromQString(cseektag_.trimmed());
            found = a.seek(Value::character(search), tag);
        }
    }
    // The flag is set just when the record differs from the one before the search; on the same
    // record it would stay set and be used up by a later, real entry.
    if (found && static_cast<int>(a.recno()) != nholdrecord_)
        lSeekMode_ = true;
    if (!found && nholdrecord_ >= 1 && static_cast<uint32_t>(nholdrecord_) <= a.reccount())
        a.go(static_cast<uint32_t>(nholdrecord_));
    g->Refresh();
    if (lsearchpreview_)
        setHeader(csearchstring_);
    if (areas.used(selected))
        areas.select(selected);
}

void ingrid::varflt(int key, int count)
{
    grd_base* g = grid();
    GridColumn* c = column();
    if (!g || !c || !g->workArea())
        return;
    rt::WorkArea& a = rt::workAreas().at(g->workArea());
    // Key 6 filters on the value the current record has in this column, 8 takes back the newest
    // filter and 9 removes them all; another number just refreshes the grid.
    if (key == 6) {
        const std::string source = rt::fromQString(c->controlSource().trimmed());
        const Value current = a.evaluate(a.compile(source));
        if (!addQuickFilter(a, source, current, count))
            rt::ui().waitWindow(rt::WaitWindowRequest{"WHAT KIND OF FIELD TYPE IS THIS ?", true});
    } else if (key == 8) {
        dropNewestFilter(a);
    } else if (key == 9) {
        clearQuickFilters(a);
    }
    g->Refresh();
}

bool ingrid::handleKey(QKeyEvent* e)
{
    grd_base* g = grid();
    nholdrecord_ = 0;
    if (g && g->workArea()) {
        const rt::WorkArea& a = rt::workAreas().at(g->workArea());
        // Zero stands for no record to return to, as at the end of the table.
        nholdrecord_ = a.eof() ? 0 : static_cast<int>(a.recno());
    }
    const double now = secondsNow();
    const bool pauseTooLong = longPause(now);
    const QString text = e->text();
    const int code = text.size() == 1 ? text.at(0).unicode() : 0;
    // Shift and the keypad are ignored here so that capitals and keypad digits count as typing,
    // while Ctrl and Alt combinations do not.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    bool consumed = true;
    if (mods == Qt::NoModifier && ((code >= 48 && code <= 126) || code == ' ')) {
        const QString upper = text.toUpper();
        // "s" and "m" typed quickly search for "SM"; with a long pause between them the second key
        // searches for "M" alone.
        csearchstring_ = pauseTooLong ? upper : csearchstring_ + upper;
        keyseek();
    } else if (e->key() == Qt::Key_Backspace) {
        if (csearchstring_.isEmpty() || pauseTooLong) {
            csearchstring_.clear();
            rt::ui().beep();
        } else {
            csearchstring_.chop(1);
            keyseek();
        }
    } else if (e->key() == Qt::Key_Delete) {
    } else if (e->modifiers() == Qt::NoModifier &&
               (e->key() == Qt::Key_F6 || e->key() == Qt::Key_F8 || e->key() == Qt::Key_F9)) {
        varflt(e->key() == Qt::Key_F6 ? 6 : e->key() == Qt::Key_F8 ? 8 : 9);
    } else {
        if (lsearchpreview_)
            setHeader(choldcaption_);
        consumed = false;
    }
    // The time was taken before the search, so a slow search counts towards the pause. Keys that
    // were not consumed are timed as well.
    nlastpress_ = now;
    return consumed;
}

void ingrid::keyPressEvent(QKeyEvent* e)
{
    bool consumed = false;
    if (lingridactive_)
        rt::reportingUiErrors([&] { consumed = handleKey(e); });
    if (consumed) {
        e->accept();
        return;
    }
    // The moving keys move the grid; the box itself takes no typing.
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (grd_base* g = grid()) {
            g->forwardKey(e);
            return;
        }
        break;
    default: break;
    }
    QLineEdit::keyPressEvent(e);
    // Typing stays in the box: the grid behind it would search its rows.
    if (!e->text().isEmpty() && e->text().at(0).unicode() >= 32)
        e->accept();
}

} // namespace kw::classes
