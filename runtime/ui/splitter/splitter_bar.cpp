/*
 * Implements a bar that moves along one axis of its parent and remembers its place as a fraction
 * of the parent's size. Dragging and the position setters go through setPosition, which clamps the
 * position and renews the fraction. Resizes of the parent arrive through an event filter, which
 * moves the bar from the stored fraction without changing it. Releasing the mouse ends the drag
 * and emits the split signal, on which the areas are laid out.
 */
#include "runtime/ui/splitter/splitter_bar.h"

#include "runtime/ui/command_runner.h"
#include "runtime/value/codepage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>

namespace kw::rt {

SplitterBar::SplitterBar(Orientation orientation, QWidget* container, std::string_view name)
    : QWidget(container), orientation_(orientation)
{
    setObjectName(toQString(name));
    setCursor(isVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    resize(isVertical() ? QSize(5, 100) : QSize(100, 5));
    // Called directly because an event sent while the QWidget base is being constructed would not
    // reach this class's event().
    watchContainer();
}

// The filter is removed from the former parent first, so that its resizes no longer move this bar.
// Without a parent nothing is watched.
void SplitterBar::watchContainer()
{
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = parentWidget();
    if (watched_)
        watched_->installEventFilter(this);
}

int SplitterBar::extent() const { return parentWidget() ? extentOf(parentWidget()->size()) : 0; }

SplitterLimits SplitterBar::limits() const { return splitterLimits(range_, extent(), thickness()); }

void SplitterBar::moveTo(int position)
{
    if (isVertical())
        move(position, y());
    else
        move(x(), position);
}

// Without a container size there are no meaningful limits, so the position is taken as given and
// the fraction is marked unknown (-1) for a later resize to work out.
void SplitterBar::setPosition(int position)
{
    const int size = extent();
    if (size > 0)
        position = clampSplitter(position, limits());
    moveTo(position);
    fraction_ = size > 0 ? centreFraction(position, thickness(), size) : -1;
}

// Only the coordinate along the bar's way of moving is clamped and remembered; the other one is
// set freely. setTop mirrors this.
void SplitterBar::setLeft(int left)
{
    if (isVertical())
        setPosition(left);
    else
        move(left, y());
}

void SplitterBar::setTop(int top)
{
    if (isVertical())
        move(x(), top);
    else
        setPosition(top);
}

void SplitterBar::setBarWidth(int width) { resize(std::max(width, 0), height()); }
void SplitterBar::setBarHeight(int height) { resize(width(), std::max(height, 0)); }
// A new limit does not move the bar at once; it takes effect at the next setPosition or container
// resize.
void SplitterBar::setMinimum(double minimum) { range_.minimum = minimum; }
void SplitterBar::setMaximum(double maximum) { range_.maximum = maximum; }

// The fraction is taken afresh, because resizes while not anchored may have moved the bar without
// updating it.
void SplitterBar::setAnchored(bool on)
{
    anchored_ = on;
    const int size = extent();
    fraction_ = size > 0 ? centreFraction(position(), thickness(), size) : -1;
}

// Exceptions from directly connected slots are caught and reported here, since they must not
// travel through Qt's event handling when a mouse release led to this call.
void SplitterBar::Split()
{
    try {
        emit split();
    } catch (...) {
        reportUiError(std::current_exception());
    }
}

bool SplitterBar::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        watchContainer();
    return QWidget::event(e);
}

bool SplitterBar::eventFilter(QObject* watched, QEvent* e)
{
    // Resizes during a drag are skipped so that they don't pull the bar from under the pointer;
    // the next mouse move clamps it to the new size.
    if (watched == watched_ && e->type() == QEvent::Resize && !dragging_) {
        const auto* r = static_cast<QResizeEvent*>(e);
        const int now = extentOf(r->size());
        const int before = extentOf(r->oldSize());
        const SplitterLimits l = splitterLimits(range_, now, thickness());
        if (!anchored_) {
            // Still never beyond the range, where the user could not reach it.
            if (now > 0)
                moveTo(clampSplitter(position(), l));
        } else {
            // If no fraction is known yet, the position is read against the old size, in which it
            // was set; only when that was empty does the new size serve, and then the bar stays
            // where it is.
            if (fraction_ < 0 && before > 0)
                fraction_ = centreFraction(position(), thickness(), before);
            if (fraction_ < 0 && now > 0)
                fraction_ = centreFraction(position(), thickness(), now);
            else if (now > 0)
                moveTo(clampSplitter(positionAtFraction(fraction_, thickness(), now), l));
        }
    }
    return QWidget::eventFilter(watched, e);
}

void SplitterBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    dragging_ = true;
    // Keeps the distance from the bar's near edge to the pointer, so the bar does not jump when
    // the drag begins.
    grab_ = isVertical() ? qRound(e->position().x()) : qRound(e->position().y());
    e->accept();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    // The event's position is relative to the bar, which itself moves, so it is converted to the
    // container first. With a grab of 2 and the pointer at 150 in the container, the bar goes to
    // 148 before clamping.
    const QPoint inContainer = mapToParent(e->position().toPoint());
    setPosition((isVertical() ? inContainer.x() : inContainer.y()) - grab_);
    e->accept();
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (!dragging_ || e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    // Cleared before Split so that container resizes caused by the layout are followed again.
    dragging_ = false;
    e->accept();
    Split();
}

void SplitterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    // The style draws a handle between side-by-side areas as "horizontal".
    opt.state = isVertical() ? QStyle::State_Horizontal : QStyle::State_None;
    opt.state |= QStyle::State_Enabled;
    if (dragging_)
        opt.state |= QStyle::State_Sunken;
    // The background must come first, as it covers the whole bar and would hide the handle the
    // style draws.
    p.fillRect(rect(), palette().color(QPalette::Window).darker(112));
    style()->drawControl(QStyle::CE_Splitter, &opt, &p, this);
}

} // namespace kw::rt
