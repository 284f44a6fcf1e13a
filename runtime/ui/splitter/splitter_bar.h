#pragma once
// A splitter bar the user drags between the areas of a screen. A vertical
// bar moves left and right, a horizontal one up and down, only within its
// range (splitter_range.h). The bar moves itself and nothing else: when a
// drag ends it sends `split`, and the screen lays its areas out from the
// bars' positions. While anchored, the bar follows resizes of its container
// (its parent) in proportion, keeping its centre at the same fraction of the
// container's width (height); anchored or not, a resize never leaves it
// beyond its range.
#include "runtime/ui/splitter/splitter_range.h"

#include <QWidget>

#include <string_view>

namespace kw::rt {

class SplitterBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setBarWidth)
    Q_PROPERTY(int Height READ height WRITE setBarHeight)
    Q_PROPERTY(double Minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double Maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(bool Anchored READ anchored WRITE setAnchored)

public:
    enum class Orientation { Vertical, Horizontal };

    SplitterBar(Orientation orientation, QWidget* container, std::string_view name = {});

    Orientation orientation() const { return orientation_; }
    bool isVertical() const { return orientation_ == Orientation::Vertical; }

    // The near edge along the bar's way of moving: Left of a vertical bar,
    // Top of a horizontal one. Setting it keeps it within the limits while
    // the container has a size.
    int position() const { return isVertical() ? x() : y(); }
    void setPosition(int position);
    int thickness() const { return isVertical() ? width() : height(); }
    // The positions the bar may take in its container as it is now.
    SplitterLimits limits() const;

    int left() const { return x(); }
    void setLeft(int left);
    int top() const { return y(); }
    void setTop(int top);
    void setBarWidth(int width);
    void setBarHeight(int height);
    double minimum() const { return range_.minimum; }
    void setMinimum(double minimum);
    double maximum() const { return range_.maximum; }
    void setMaximum(double maximum);
    bool anchored() const { return anchored_; }
    void setAnchored(bool on);

    // Sends the split notification, as the end of a drag does.
    Q_INVOKABLE void Split();

signals:
    // A drag ended, or Split was called.
    void split();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int extent() const;
    int extentOf(QSize size) const { return isVertical() ? size.width() : size.height(); }
    void moveTo(int position);
    void watchContainer();

    Orientation orientation_;
    SplitterRange range_;
    bool anchored_ = true;
    double fraction_ = -1; // of the centre in the container; < 0 while unknown
    bool dragging_ = false;
    int grab_ = 0; // where in the bar the drag took hold
    QWidget* watched_ = nullptr;
};

} // namespace kw::rt
