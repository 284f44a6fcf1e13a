// Splitter bars: the limits of their ranges, dragging with the mouse, the
// split notification, and following the container's resizes in proportion.
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/splitter/splitter_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kw::rt {
namespace {

TEST(SplitterRange, LimitsComeFromTheRangeAndTheBarsThickness)
{
    struct Case {
        SplitterRange range;
        int extent;
        int thickness;
        int low, high;
    } cases[] = {
        {{0.1, 0.3}, 1000, 5, 100, 300},                                 // fractions of the width
        {{0.4, 0.7}, 1000, 5, 400, 700}, {{0.2, 0.8}, 601, 5, 121, 480}, // rounded inwards
        {{0.4, 0.7}, 100, 10, 40, 60},                                   // three thicknesses free after the bar
        {{0.1, 0.3}, 60, 5, 10, 18},                                     // two thicknesses before it
        {{0, 0}, 100, 5, 10, 80},                                        // no range: only the thicknesses
        {{120, 400}, 1000, 5, 120, 400},                                 // from 1 up, pixels
        {{120, 400}, 300, 5, 120, 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range.minimum) + ".." + std::to_string(c.range.maximum) + " in " +
                     std::to_string(c.extent));
        const SplitterLimits l = splitterLimits(c.range, c.extent, c.thickness);
        EXPECT_EQ(l.low, c.low);
        EXPECT_EQ(l.high, c.high);
        EXPECT_EQ(clampSplitter(c.low - 1, l), c.low);
        EXPECT_EQ(clampSplitter(c.high + 1, l), c.high);
        EXPECT_EQ(clampSplitter((c.low + c.high) / 2, l), (c.low + c.high) / 2);
    }
    // A container too small for any position leaves the bar where it is.
    const SplitterLimits none = splitterLimits({0.1, 0.3}, 20, 5);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(clampSplitter(7, none), 7);
}

class SplitterBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.setObjectName("cntMainBase");
        base.resize(1000, 600);
        bar->setBarWidth(6);
        bar->setMinimum(0.1);
        bar->setMaximum(0.3);
        bar->setTop(3);
        bar->setBarHeight(594);
        bar->setPosition(200);
        across->setBarHeight(6);
        across->setMinimum(0.2);
        across->setMaximum(0.8);
        across->setLeft(206);
        across->setBarWidth(794);
        across->setPosition(300);
        base.show();
        QApplication::processEvents();
    }

    // A drag by the mouse from a point of the bar to a point of the container.
    static void drag(SplitterBar* b, QPoint grab, std::initializer_list<QPoint> to)
    {
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            QMouseEvent e(type, local, b->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(b, &e);
        };
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        QPoint last = grab;
        for (QPoint p : to) {
            last = b->mapFromParent(p);
            send(QEvent::MouseMove, last, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, last, Qt::NoButton);
    }

    QWidget base;
    SplitterBar* bar = new SplitterBar(SplitterBar::Orientation::Vertical, &base, "VerticalOutlookSplitter");
    SplitterBar* across = new SplitterBar(SplitterBar::Orientation::Horizontal, &base, "HorizontalSplitter");
};

TEST_F(SplitterBarTest, ADragStaysInTheRangeAndSplitsOnceWhenItEnds)
{
    QSignalSpy splits(bar, &SplitterBar::split);
    int seenDuringDrag = -1;
    QObject::connect(bar, &SplitterBar::split, bar, [&] { seenDuringDrag = bar->position(); });

    // Taken 2 pixels into the bar: the bar keeps that hold as it moves.
    drag(bar, QPoint(2, 100), {QPoint(250, 100), QPoint(262, 300)});
    EXPECT_EQ(bar->position(), 260);
    EXPECT_EQ(bar->y(), 3); // a vertical bar moves only sideways
    ASSERT_EQ(splits.count(), 1);
    EXPECT_EQ(seenDuringDrag, 260);

    drag(bar, QPoint(2, 100), {QPoint(900, 100)});
    EXPECT_EQ(bar->position(), 300);
    drag(bar, QPoint(2, 100), {QPoint(500, 100), QPoint(-50, 100)});
    EXPECT_EQ(bar->position(), 100);
    EXPECT_EQ(splits.count(), 3);

    drag(across, QPoint(100, 3), {QPoint(400, 10)});
    EXPECT_EQ(across->position(), 120); // 0.2 of 600
    drag(across, QPoint(100, 3), {QPoint(400, 590)});
    EXPECT_EQ(across->position(), 480); // 0.8 of 600
    EXPECT_EQ(across->x(), 206);

    // Moving the mouse without a button held moves nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(2, 10), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &hover);
    EXPECT_EQ(bar->position(), 100);
    EXPECT_EQ(splits.count(), 3);
}

TEST_F(SplitterBarTest, PositionsSetByNameAreKeptInTheRange)
{
    // A saved position from a larger screen still leaves the bar reachable.
    setObjectProperty(bar, "Left", Value::integer(5000));
    EXPECT_EQ(objectProperty(bar, "left").integerValue(), 300);
    setObjectProperty(bar, "LEFT", Value::integer(150));
    EXPECT_EQ(bar->x(), 150);
    setObjectProperty(across, "Top", Value::integer(2));
    EXPECT_EQ(across->y(), 120);
    // Along the bar, the screen places it freely.
    setObjectProperty(across, "Left", Value::integer(156));
    setObjectProperty(across, "Width", Value::integer(844));
    EXPECT_EQ(across->geometry(), QRect(156, 120, 844, 6));
    EXPECT_EQ(objectProperty(bar, "Width").integerValue(), 6);
}

TEST_F(SplitterBarTest, ContainerResizesMoveTheBarsInProportion)
{
    // Centre 203 of 1000 and 303 of 600.
    struct Case {
        QSize size;
        int left, top;
    } cases[] = {
        {{1500, 600}, 302, 300},                        // 304.5 - 3
        {{1200, 900}, 241, 452},                        // 243.6 - 3, 454.5 - 3
        {{700, 400}, 139, 199},  {{400, 300}, 78, 149}, // the fraction holds at any size
        {{1000, 600}, 200, 300},                        // and back where it started, with no drift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        base.resize(c.size);
        EXPECT_EQ(bar->position(), c.left);
        EXPECT_EQ(across->position(), c.top);
        EXPECT_EQ(bar->width(), 6);
        EXPECT_EQ(across->height(), 6);
    }
    // A drag sets the fraction the next resize keeps.
    drag(bar, QPoint(0, 10), {QPoint(297, 10)});
    base.resize(2000, 600);
    EXPECT_EQ(bar->position(), 597);

    // Not anchored, the bar stays put, as long as the range allows.
    bar->setAnchored(false);
    base.resize(2400, 600);
    EXPECT_EQ(bar->position(), 597);
    base.resize(1000, 600);
    EXPECT_EQ(bar->position(), 300);
    // Anchored again, it keeps the fraction of where it now stands.
    bar->setAnchored(true);
    base.resize(500, 600);
    EXPECT_EQ(bar->position(), 149);
}

TEST_F(SplitterBarTest, AContainerTooSmallForTheRangeLeavesTheBarAlone)
{
    base.resize(1000, 600);
    bar->setPosition(250);
    base.resize(20, 600);          // no position is allowed in 20 pixels
    EXPECT_EQ(bar->position(), 2); // the fraction still applies; nothing clamps it
    base.resize(1000, 600);
    EXPECT_EQ(bar->position(), 250);
}

} // namespace
} // namespace kw::rt
