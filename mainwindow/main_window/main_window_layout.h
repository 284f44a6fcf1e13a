#pragma once
// Where the five areas of the main window go, from the size of the base
// container and the places of its three splitters. Margin 3; the
// navigation bar's title is 33 high and the orders caption strip 34; each
// web view sits 1 inside its pane.
#include <QRect>

namespace kw::mainwindow {

struct MainWindowLayout {
    QRect outlookSplitter; // VerticalOutlookSplitter
    QRect horizontalSplitter;
    QRect bar; // OutlookBar
    int barTitleHeight = 0;
    QRect orders;        // cntOrders
    QRect ordersCaption; // inside cntOrders
    QRect ordersList;    // inside cntOrders
    QRect customer;      // CntCurrentCustomer
    QRect customerWeb;   // inside it
    QRect verticalSplitter;
    QRect order; // CntCurrentOrder
    QRect orderWeb;
};

inline constexpr int kLayoutMargin = 3;
inline constexpr int kBarTitleHeight = 33;
inline constexpr int kOrdersCaptionHeight = 34;

// The splitters' own places: the outlook splitter's left edge and width,
// the horizontal one's top and height, the pane splitter's left and width.
struct SplitterPlaces {
    int outlookLeft = 0, outlookWidth = 0;
    int horizontalTop = 0, horizontalHeight = 0;
    int verticalLeft = 0, verticalWidth = 0;
};

// The layout of a base container w x h; nothing (valid() false) when w is 0.
struct LaidOut {
    bool valid = false;
    MainWindowLayout areas;
};
LaidOut layOutMainWindow(int w, int h, const SplitterPlaces& s);

} // namespace kw::mainwindow
