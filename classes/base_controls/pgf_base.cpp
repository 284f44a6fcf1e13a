/*
 * Draws the page frame's tabs itself so that one of them can be bold. The bar remembers the bold
 * tab in boldTab_, which boldCurrent copies from the current index on a click, a page change or a
 * refresh of the frame. Sizing and painting then work from that state.
 */
#include "classes/base_controls/pgf_base.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace kw::classes {

BoldTabBar::BoldTabBar(QWidget* parent) : QTabBar(parent)
{
    connect(this, &QTabBar::tabBarClicked, this, [this] { boldCurrent(); });
    connect(this, &QTabBar::currentChanged, this, [this] { boldCurrent(); });
}

void BoldTabBar::boldCurrent()
{
    boldTab_ = currentIndex();
    updateGeometry();
    update();
}

QSize BoldTabBar::tabSizeHint(int index) const
{
    QSize s = QTabBar::tabSizeHint(index);
    QFont bold = font();
    bold.setBold(true);
    // Each tab gets the room its bold text needs, bold or not: at 46 pixels bold and 40 normal it
    // grows by 6. Without this the label could be cut off, and tabs would shift as the page
    // changes.
    const int extra =
        QFontMetrics(bold).horizontalAdvance(tabText(index)) - QFontMetrics(font()).horizontalAdvance(tabText(index));
    s.rwidth() += std::max(0, extra);
    return s;
}

void BoldTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        p.drawControl(QStyle::CE_TabBarTabShape, tab);
        QFont f = font();
        f.setBold(i == boldTab_);
        p.setFont(f);
        tab.fontMetrics = QFontMetrics(f);
        p.drawControl(QStyle::CE_TabBarTabLabel, tab);
    }
}

pgf_base::pgf_base(QWidget* parent, const char* className) : QTabWidget(parent), bar_(new BoldTabBar(this))
{
    setObjectName(QString::fromLatin1(className));
    // The bar must be in place before the first page is added, as Qt requires.
    setTabBar(bar_);
    addPage(QStringLiteral("Page1"));
    bar_->boldCurrent();
}

QWidget* pgf_base::addPage(const QString& caption)
{
    auto* page = new QWidget(this);
    // The count is taken before addTab, so the first page is Page1.
    page->setObjectName(QStringLiteral("Page%1").arg(count() + 1));
    addTab(page, caption);
    return page;
}

void pgf_base::onRefresh() { bar_->boldCurrent(); }

} // namespace kw::classes
