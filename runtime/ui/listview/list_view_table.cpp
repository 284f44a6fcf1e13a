/*
 * Turns mouse, key and focus input on the table into list events, and paints grid lines and the
 * empty text over the cells. Mouse handlers find the cell under the pointer and, through the
 * delegate's geometry, whether its text or picture was hit; Enter and Space raise the same click
 * events for the highlighted row. Events go out through list_->raise(), while a change of the
 * current row goes to list_->rowChanged(). Rows are numbered from 1 in both, with 0 for none.
 */
#include "runtime/ui/listview/list_view_table.h"

#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/listview/list_view_delegate.h"
#include "runtime/ui/listview/list_view_search.h"
#include "runtime/ui/qt_keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace kw::rt {

ListViewTable::ListViewTable(ListView* list, ListViewDelegate* delegate)
    : QTableView(list), list_(list), delegate_(delegate)
{
    setItemDelegate(delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent()
    // could not report the pointer merely passing over cells.
    setMouseTracking(true);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets rows be set lower than the minimum height the style would otherwise impose.
    verticalHeader()->setMinimumSectionSize(1);
}

void ListViewTable::raiseItem(ListViewEventKind kind, const QPoint& p)
{
    ListViewEvent e;
    e.kind = kind;
    const QModelIndex i = indexAt(p);
    if (i.isValid()) {
        e.row = i.row() + 1;
        e.column = list_->positionOf(i.column());
        // visualRect() and p are both in viewport coordinates, so the rectangles of the geometry
        // can be tested against p directly. Outside the cells the event still goes out, with its
        // defaults.
        const CellGeometry g = delegate_->geometry(visualRect(i), i.row(), i.column());
        e.onText = g.text.contains(p);
        e.onPicture = g.picture.contains(p);
    }
    list_->raise(e);
}

void ListViewTable::raiseCursorStyle(const QPoint& p, int style)
{
    ListViewEvent e;
    e.kind = ListViewEventKind::SetCursorStyle;
    e.cursorStyle = style;
    // leaveEvent() passes (-1, -1), which lies outside the viewport and so names no cell.
    const QModelIndex i = viewport()->rect().contains(p) ? indexAt(p) : QModelIndex();
    if (i.isValid()) {
        e.element = 1;
        e.row = i.row() + 1;
        e.column = list_->positionOf(i.column());
        const CellGeometry g = delegate_->geometry(visualRect(i), i.row(), i.column());
        e.onText = g.text.contains(p);
        e.onPicture = g.picture.contains(p);
    }
    list_->raise(e);
}

void ListViewTable::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Noted before Qt's handler runs, as that can change the current row and so call into the
        // list. The index is persistent, so it follows its row if the model moves rows before the
        // release.
        pressed_ = indexAt(e->position().toPoint());
        pressedSomewhere_ = true;
        afterDoubleClick_ = false;
    }
    QTableView::mousePressEvent(e);
}

void ListViewTable::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // A click needs press and release on the same cell. Two invalid indexes are equal as well,
        // so a press and release in the empty area counts as a click with row 0; pressedSomewhere_
        // tells that from a release with no press before it.
        const bool click = pressedSomewhere_ && !afterDoubleClick_ && QModelIndex(pressed_) == indexAt(p);
        pressedSomewhere_ = false;
        afterDoubleClick_ = false;
        if (click)
            raiseItem(ListViewEventKind::ItemLClick, p);
    } else if (e->button() == Qt::RightButton) {
        raiseItem(ListViewEventKind::ItemRClick, p);
    }
}

void ListViewTable::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt's handler may itself call mousePressEvent(), which clears afterDoubleClick_, so the flag
    // is set only after it.
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    // The release that ends a double click is no click of its own.
    afterDoubleClick_ = true;
    raiseItem(ListViewEventKind::ItemLDoubleClick, e->position().toPoint());
}

void ListViewTable::mouseMoveEvent(QMouseEvent* e)
{
    QTableView::mouseMoveEvent(e);
    raiseCursorStyle(e->position().toPoint(), 0);
}

void ListViewTable::leaveEvent(QEvent* e)
{
    QTableView::leaveEvent(e);
    raiseCursorStyle(QPoint(-1, -1), 0);
}

void ListViewTable::raiseKeyClick(ListViewEventKind kind)
{
    const int row = list_->highlightedRow();
    if (row == 0 || list_->columnCount() == 0)
        return;
    ListViewEvent e;
    e.kind = kind;
    e.row = row;
    // A key has no position, so the event is given as a hit on the text of the first column.
    e.column = 1;
    e.onText = true;
    list_->raise(e);
}

void ListViewTable::keyPressEvent(QKeyEvent* e)
{
    // Keys of the number pad carry this modifier; without removing it, the pad's Enter would fail
    // the test for no modifiers below.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int code = keyCode(strokeOfKeyEvent(*e));
    // Called last in each branch, so KeyPress follows whatever the key did: Enter raises a click,
    // a double click and then KeyPress, and an arrow key has already moved the row.
    auto pressed = [&] {
        ListViewEvent k;
        k.kind = ListViewEventKind::KeyPress;
        k.keyCode = code;
        list_->raise(k);
    };
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        raiseKeyClick(ListViewEventKind::ItemLClick);
        raiseKeyClick(ListViewEventKind::ItemLDoubleClick);
        pressed();
        return;
    }
    if (e->key() == Qt::Key_Space && mods == Qt::NoModifier) {
        raiseKeyClick(ListViewEventKind::ItemLClick);
        pressed();
        return;
    }
    const QString text = e->text();
    // One visible character, with or without Shift. Space is dealt with above, 0x7F is the delete
    // character, and Ctrl, Alt and Meta combinations go on to Qt.
    const bool typed = text.size() == 1 && text.at(0).unicode() > ' ' && text.at(0).unicode() != 0x7F &&
                       !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed) {
        // Returns without calling Qt's handler even when the search is off, because QTableView
        // would otherwise start its own keyboard search.
        if (list_->incrementalSearch())
            list_->typeAhead(text);
        pressed();
        return;
    }
    QTableView::keyPressEvent(e);
    if (code != 0)
        pressed();
}

void ListViewTable::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    ListViewEvent g;
    g.kind = ListViewEventKind::GotFocus;
    list_->raise(g);
}

void ListViewTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // A move between columns of the same row is not reported.
    if (current.row() != previous.row() || current.isValid() != previous.isValid())
        list_->rowChanged(current.isValid() ? current.row() + 1 : 0);
}

void ListViewTable::paintEvent(QPaintEvent* e)
{
    // The cells are painted first; the lines and the text below would otherwise be covered by
    // them.
    QTableView::paintEvent(e);
    QPainter p(viewport());
    const int rowH = list_->rowHeight();
    if (list_->gridLines() && list_->gridLineWidth() > 0 && rowH > 0) {
        const int w = list_->gridLineWidth();
        const int top = model() && model()->rowCount() > 0 ? rowViewportPosition(rowAt(0) < 0 ? 0 : rowAt(0)) : 0;
        // Each line takes the last w pixels of its row. With rows 20 high, w 1 and top 0 the lines
        // lie at 19, 39, 59 and so on, down to the lower edge even where rows have run out.
        for (int y = top + rowH - w; y < viewport()->height(); y += rowH)
            p.fillRect(0, y, viewport()->width(), w, list_->gridLineColor());
    }
    if (model() && model()->rowCount() == 0 && !list_->emptyText().isEmpty()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(viewport()->rect().adjusted(kCellPadding, kCellPadding, -kCellPadding, 0),
                   Qt::AlignHCenter | Qt::AlignTop, list_->emptyText());
    }
}

} // namespace kw::rt
