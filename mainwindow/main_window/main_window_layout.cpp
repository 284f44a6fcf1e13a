/*
 * Computes the main window's rectangles from plain numbers, without touching a widget. The
 * splitters' edges are the input; the areas are what remains between them and the margins.
 */
#include "mainwindow/main_window/main_window_layout.h"

namespace kw::mainwindow {

namespace {

// In the pane's own coordinates, hence 1,1 and not the pane's position.
QRect inset(const QRect& pane) { return QRect(1, 1, pane.width() - 2, pane.height() - 2); }

} // namespace

LaidOut layOutMainWindow(int w, int h, const SplitterPlaces& s)
{
    LaidOut out;
    // Width 0 returns valid as false, and callers must not apply the areas then.
    if (w == 0)
        return out;
    out.valid = true;
    constexpr int m = kLayoutMargin;
    MainWindowLayout& a = out.areas;
    a.outlookSplitter = QRect(s.outlookLeft, m, s.outlookWidth, h - 2 * m);
    // With outlook edge 200 + 5, right is 205; in a base 1000 wide the orders area gets 1000 - 205
    // - 3 = 792.
    const int right = s.outlookLeft + s.outlookWidth;
    // The horizontal splitter reaches the base container's right edge.
    a.horizontalSplitter = QRect(right, s.horizontalTop, w, s.horizontalHeight);
    a.bar = QRect(m, a.outlookSplitter.top(), s.outlookLeft - m, a.outlookSplitter.height());
    a.barTitleHeight = kBarTitleHeight;
    a.orders = QRect(right, a.outlookSplitter.top(), w - right - m, s.horizontalTop - a.outlookSplitter.top());
    a.ordersCaption = QRect(0, 0, a.orders.width(), kOrdersCaptionHeight);
    // The last 1 keeps the bottom border free: 327 - 34 - 1 = 292.
    a.ordersList = QRect(1, kOrdersCaptionHeight, a.orders.width() - 2, a.orders.height() - kOrdersCaptionHeight - 1);
    const int panesTop = s.horizontalTop + s.horizontalHeight;
    const int panesHeight = h - panesTop - m;
    a.customer = QRect(a.orders.left(), panesTop, s.verticalLeft - a.orders.left(), panesHeight);
    a.customerWeb = inset(a.customer);
    a.verticalSplitter = QRect(s.verticalLeft, a.customer.top(), s.verticalWidth, a.customer.height());
    const int orderLeft = s.verticalLeft + s.verticalWidth;
    a.order = QRect(orderLeft, panesTop, w - orderLeft - m, panesHeight);
    a.orderWeb = inset(a.order);
    return out;
}

} // namespace kw::mainwindow
