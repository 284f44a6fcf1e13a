/*
 * Draws the column header and turns mouse input into list events. Painting and hit testing both
 * take their rectangles from headerGeometry, so a click is judged against what was drawn. A press
 * stores the section, the position and whether a divider was hit; moves and the release read that
 * state, and a double click sets it again. Sections are handled by logical number inside, but
 * events carry the 1-based position shown. The base class handlers do the actual resizing and
 * moving.
 */
#include "runtime/ui/listview/list_view_header.h"

#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/listview/list_view_delegate.h"
#include "runtime/ui/listview/list_view_model.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kw::rt {

namespace {

// Text on the left, the picture on the right (centred when the header shows
// its picture only).
CellGeometry headerGeometry(const QRect& rect, const ListViewColumnHeader& h, const QPixmap& pm, const QFontMetrics& fm)
{
    // textArea is the room the text may use, text the part it covers; painting needs the first,
    // hit testing the second. Whatever has no room or no content stays an empty rectangle.
    CellGeometry g;
    QRect area = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const bool showText = h.contentType() != kContentPicture;
    if (h.contentType() != kContentText && !pm.isNull()) {
        const QSize s = shownPictureSize(pm);
        const int top = rect.top() + (rect.height() - s.height()) / 2;
        if (!showText) {
            g.picture = QRect(QPoint(rect.left() + (rect.width() - s.width()) / 2, top), s);
            return g;
        }
        // QRect::right() is the last pixel inside, hence the + 1: with a right edge of 95 and a
        // picture 16 wide, left is 80 and the picture ends on 95.
        g.picture = QRect(QPoint(area.right() - s.width() + 1, top), s);
        area.setRight(g.picture.left() - kPictureGap - 1);
    }
    if (!showText || area.width() <= 0)
        return g;
    g.textArea = area;
    const int w = std::min(area.width(), fm.horizontalAdvance(h.text()));
    if (w > 0)
        g.text = QRect(area.left(), area.top() + (area.height() - fm.height()) / 2, w, fm.height());
    return g;
}

} // namespace

ListViewHeader::ListViewHeader(ListView* list, ListViewModel* model, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), list_(list), model_(model)
{
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setDefaultSectionSize(100);
    setMinimumSectionSize(0);
    // Moves without a button held must arrive too, or hover_ would not follow the mouse.
    setMouseTracking(true);
}

QSize ListViewHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(list_->headerHeight());
    return s;
}

int ListViewHeader::dividerAt(int x) const
{
    const int visual = visualIndexAt(x);
    if (visual < 0)
        return -1;
    const int logical = logicalIndex(visual);
    const int left = sectionViewportPosition(logical);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // With left 100, width 80 and a grip of 4, x above 176 is this section's own divider, and x
    // below 104 belongs to the nearest visible section before it. The left edge of the first
    // section gives -1.
    if (x > left + sectionSize(logical) - grip)
        return logical;
    if (x < left + grip)
        for (int v = visual - 1; v >= 0; --v)
            if (!isSectionHidden(logicalIndex(v)))
                return logicalIndex(v);
    return -1;
}

void ListViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    ListViewColumn* column = model_->columnAt(logicalIndex);
    if (!column)
        return;
    QStyleOptionHeader opt;
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    opt.text.clear();
    opt.icon = QIcon();
    opt.sortIndicator = QStyleOptionHeader::None;
    if (list_->headerHotTracking() && hover_ == logicalIndex)
        opt.state |= QStyle::State_MouseOver;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const ListViewColumnHeader& h = *column->header();
    const QPixmap pm = h.pictureIndex() > 0 ? list_->picture(h.pictureIndex()) : QPixmap();
    const QFontMetrics fm(font());
    const CellGeometry g = headerGeometry(rect, h, pm, fm);
    if (!g.picture.isEmpty())
        painter->drawPixmap(g.picture, pm);
    if (!g.textArea.isEmpty()) {
        painter->setPen(h.foreColor().isValid() ? h.foreColor() : palette().color(QPalette::ButtonText));
        painter->drawText(g.textArea, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(h.text(), Qt::ElideRight, g.textArea.width()));
    }
    painter->restore();
}

ListViewHeader::Hit ListViewHeader::hitAt(const QPoint& p) const
{
    Hit hit;
    const int logical = logicalIndexAt(p.x());
    ListViewColumn* column = model_->columnAt(logical);
    // Beyond the last section logical is -1, columnAt answers null and position stays 0.
    if (!column)
        return hit;
    hit.position = visualIndex(logical) + 1;
    const QRect rect(sectionViewportPosition(logical), 0, sectionSize(logical), height());
    const ListViewColumnHeader& h = *column->header();
    const QPixmap pm = h.pictureIndex() > 0 ? list_->picture(h.pictureIndex()) : QPixmap();
    const CellGeometry g = headerGeometry(rect, h, pm, QFontMetrics(font()));
    hit.onText = g.text.contains(p);
    hit.onPicture = g.picture.contains(p);
    return hit;
}

void ListViewHeader::raiseMouse(ListViewEventKind kind, const QPoint& p)
{
    const Hit hit = hitAt(p);
    ListViewEvent e;
    e.kind = kind;
    e.column = hit.position;
    e.onText = hit.onText;
    e.onPicture = hit.onPicture;
    // Counted from the start of the header's content: scrolled by 50, a click at 30 reports 80.
    e.x = p.x() + offset();
    e.y = p.y();
    list_->raise(e);
}

void ListViewHeader::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        leftDown_ = true;
        moveBegun_ = false;
        // A press on a divider starts a resize, so mouseMoveEvent must not report it as a column
        // move.
        onDivider_ = dividerAt(p.x()) >= 0;
        pressLogical_ = logicalIndexAt(p.x());
        pressX_ = p.x();
    }
    QHeaderView::mousePressEvent(e);
}

void ListViewHeader::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Raised at most once for a press, and before the base class gets the move, so the list hears
    // of it while the column still stands at its old position.
    if (leftDown_ && !onDivider_ && !moveBegun_ && pressLogical_ >= 0 && sectionsMovable() &&
        std::abs(p.x() - pressX_) >= QApplication::startDragDistance()) {
        moveBegun_ = true;
        ListViewEvent ev;
        ev.kind = ListViewEventKind::ColumnMoveBegin;
        ev.column = visualIndex(pressLogical_) + 1;
        list_->raise(ev);
    }
    // While a button is held nothing counts as hovered, so a drag clears the highlight. hover_ is
    // kept up to date even with hot tracking off; only the repaint depends on that setting.
    const int hover = e->buttons() == Qt::NoButton ? logicalIndexAt(p.x()) : -1;
    if (hover != hover_) {
        const int old = hover_;
        hover_ = hover;
        if (list_->headerHotTracking()) {
            if (old >= 0)
                updateSection(old);
            if (hover >= 0)
                updateSection(hover);
        }
    }
    QHeaderView::mouseMoveEvent(e);
}

void ListViewHeader::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class goes first: it ends a resize or move, so the events of that come before the
    // click and hitAt sees the final column order.
    QHeaderView::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && leftDown_) {
        leftDown_ = false;
        raiseMouse(ListViewEventKind::HeaderLClick, p);
    } else if (e->button() == Qt::RightButton) {
        raiseMouse(ListViewEventKind::HeaderRClick, p);
    }
}

void ListViewHeader::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Not passed on: the view would fit the column itself, and whether a
    // divider double click fits a column is the list's users' decision.
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint p = e->position().toPoint();
    // The release that follows must count as a click too, so the press state is set as in
    // mousePressEvent.
    leftDown_ = true;
    moveBegun_ = false;
    pressLogical_ = logicalIndexAt(p.x());
    pressX_ = p.x();
    const int divider = dividerAt(p.x());
    onDivider_ = divider >= 0;
    if (divider >= 0) {
        ListViewEvent ev;
        ev.kind = ListViewEventKind::HeaderDividerLDoubleClick;
        ev.column = visualIndex(divider) + 1;
        list_->raise(ev);
        return;
    }
    raiseMouse(ListViewEventKind::HeaderLDoubleClick, p);
}

void ListViewHeader::leaveEvent(QEvent* e)
{
    // No move event comes once the mouse is outside, so the highlight is dropped here.
    if (hover_ >= 0) {
        const int old = hover_;
        hover_ = -1;
        if (list_->headerHotTracking())
            updateSection(old);
    }
    QHeaderView::leaveEvent(e);
}

} // namespace kw::rt
