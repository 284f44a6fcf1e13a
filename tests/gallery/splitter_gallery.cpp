// Splitter bars over a three-area fixture: a vertical bar between a left
// column and the right side, a horizontal bar between the right side's two
// areas, each area placed from the bars when the screen lays itself out.
#include "support/screen_gallery.h"

#include "runtime/ui/splitter/splitter_bar.h"

#include <QLabel>

namespace {

using kw::rt::SplitterBar;

// Lays out three labelled areas around two splitter bars and arranges them again whenever a bar
// reports a split or the window is resized. The constructor makes the areas, sets the bars' limits
// and positions, and only then connects their signals. Both signals and the resize event lead to
// layOut(), which computes the areas from the bars, so the bars' positions are the only state of
// the arrangement.
class SplitScreen : public QWidget {
public:
    SplitScreen()
    {
        setObjectName("cntMainBase");
        left_ = area("cntLeft", "Navigation");
        top_ = area("cntOrders", "Orders");
        bottom_ = area("CntCurrentCustomer", "Current customer");
        vertical_->setBarWidth(6);
        vertical_->setMinimum(0.1);
        vertical_->setMaximum(0.3);
        horizontal_->setBarHeight(6);
        horizontal_->setMinimum(0.2);
        horizontal_->setMaximum(0.8);
        resize(480, 320);
        // The positions are set before the signals are connected, so they trigger no layout of
        // their own; the call at the end of the constructor does the first one.
        vertical_->setPosition(120);
        horizontal_->setPosition(150);
        QObject::connect(vertical_, &SplitterBar::split, this, [this] { layOut(); });
        QObject::connect(horizontal_, &SplitterBar::split, this, [this] { layOut(); });
        layOut();
    }

protected:
    void resizeEvent(QResizeEvent*) override { layOut(); }

private:
    QLabel* area(const char* name, const char* text)
    {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        return label;
    }

    // The vertical bar comes first because the horizontal one starts at its right edge. At 480 by
    // 320, with the bars 6 thick at x 120 and y 150, right is 126 and below is 156. The upper area
    // is then 351 by 147 and the lower one 351 by 161.
    void layOut()
    {
        const int m = 3;
        vertical_->setTop(m);
        vertical_->setBarHeight(height() - 2 * m);
        const int right = vertical_->x() + vertical_->width();
        horizontal_->setLeft(right);
        horizontal_->setBarWidth(width() - right);
        left_->setGeometry(m, m, vertical_->x() - m, height() - 2 * m);
        top_->setGeometry(right, m, width() - right - m, horizontal_->y() - m);
        const int below = horizontal_->y() + horizontal_->height();
        bottom_->setGeometry(right, below, width() - right - m, height() - below - m);
    }

    QLabel* left_ = nullptr;
    QLabel* top_ = nullptr;
    QLabel* bottom_ = nullptr;
    // Created by the initialiser, so the bars exist before the constructor body uses them. The
    // screen is their parent and deletes them.
    SplitterBar* vertical_ = new SplitterBar(SplitterBar::Orientation::Vertical, this, "VerticalOutlookSplitter");
    SplitterBar* horizontal_ = new SplitterBar(SplitterBar::Orientation::Horizontal, this, "HorizontalSplitter");
};

KW_GALLERY_SCREEN(splitter_bars)
{
    return kw::test::GalleryScreen{
        "splitter_bars",
        [] { return new SplitScreen; },
        {"cntMainBase", "VerticalOutlookSplitter", "HorizontalSplitter", "cntOrders"},
        QSize(480, 320),
    };
}

} // namespace
