/*
 * Builds the bar from its title, page area, splitter, button panel and overflow strip, and keeps
 * them in step with one selected page and one panel height. Clicks from the panel and the strip
 * meet in clickedButton, which selects through setSelectedButton before announcing the click.
 * Geometry goes through layOut, which either computes the splitter's place from the wanted number
 * of large buttons or takes the splitter where a drag has put it. Initialize has to run once the
 * pages exist, since the buttons are made there.
 */
#include "runtime/ui/navbar/navigation_bar.h"

#include "runtime/ui/command_runner.h"
#include "runtime/ui/navbar/navigation_buttons.h"
#include "runtime/ui/navbar/navigation_page.h"
#include "runtime/ui/navbar/navigation_pages.h"
#include "runtime/ui/splitter/splitter_bar.h"
#include "runtime/value/codepage.h"

#include <QEvent>

namespace kw::rt {

NavigationTitle::NavigationTitle(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Title"));
    setIndent(8);
    setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; font-size: 12pt;"
                                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5c8fd6,"
                                 " stop:1 #2a5bab); }"));
}

void NavigationTitle::setTitleHeight(int height)
{
    // Signalled even for an equal height; the bar answers by laying itself out again with the new
    // value.
    height_ = std::max(height, 0);
    emit heightChanged();
}

NavigationBar::NavigationBar(QWidget* parent, std::string_view name)
    : QWidget(parent), title_(new NavigationTitle(this)), pages_(new NavigationPages(this)),
      splitter_(new SplitterBar(SplitterBar::Orientation::Horizontal, this, "Splitter")),
      panel_(new NavigationButtonPanel(this)), overflow_(new NavigationOverflow(this))
{
    setObjectName(toQString(name));
    splitter_->setAnchored(false);
    // metrics() reads title_, which the initializer list has already made.
    splitter_->setBarHeight(metrics().splitterThickness);
    splitter_->installEventFilter(this);
    connect(splitter_, &SplitterBar::split, this, [this] { AdjustPanelHeight(); });
    connect(title_, &NavigationTitle::heightChanged, this, [this] { layOut(false); });
    connect(panel_, &NavigationButtonPanel::clicked, this, &NavigationBar::clickedButton);
    connect(overflow_, &NavigationOverflow::clicked, this, &NavigationBar::clickedButton);
    resize(200, 400);
}

NavigationPage* NavigationBar::page(int index) const { return pages_->page(index); }
int NavigationBar::pageCount() const { return pages_->count(); }
int NavigationBar::largeButtons() const { return panel_->shownButtons(); }

BarMetrics NavigationBar::metrics() const
{
    BarMetrics m;
    m.height = height();
    m.titleHeight = title_->titleHeight();
    return m;
}

void NavigationBar::Initialize()
{
    std::vector<NavigationPage*> all;
    for (int i = 0; i < pageCount(); ++i)
        all.push_back(page(i));
    panel_->rebuild(all);
    overflow_->rebuild(all);
    // Forgetting the old selection makes setSelectedButton(1) count as a change, so
    // selectedChanged goes out even if page 1 was selected before.
    selected_ = -1;
    if (!all.empty())
        setSelectedButton(1);
    else
        title_->clear();
    // Needed after the rebuild: the panel kept its former count, 0 the first time, and only this
    // gives it the number that fits.
    layOut(false);
    // A bar without a parent is its own window and gets no minimum size from itself.
    if (QWidget* w = window(); w && w != this)
        w->setMinimumSize(width() + 4, height() + 4);
}

void NavigationBar::setSelectedButton(int number)
{
    if (number < 1 || number > pageCount())
        return;
    const bool changed = selected_ != number - 1;
    selected_ = number - 1;
    // Done for an unchanged number too: clicking the checked button has just toggled it off, and
    // setSelected checks it again.
    pages_->setCurrentIndex(selected_);
    title_->setText(page(selected_)->caption());
    panel_->setSelected(selected_);
    overflow_->setSelected(selected_);
    if (changed)
        reportingUiErrors([&] { emit selectedChanged(number); });
}

void NavigationBar::clickedButton(int number)
{
    setSelectedButton(number);
    reportingUiErrors([&] { emit buttonClick(number); });
}

void NavigationBar::AdjustPanelHeight()
{
    const PanelFit fit = adjustToSplitter(metrics(), splitter_->y(), pageCount());
    // Remembered apart from the number shown, so a bar that shrinks and grows again can return to
    // the user's choice.
    wanted_ = fit.largeButtons;
    layOut(false);
    reportingUiErrors([&] { emit panelAdjusted(); });
}

void NavigationBar::layOut(bool keepSplitter)
{
    // Placing the splitter can send it a Move event; the flag keeps eventFilter from starting a
    // second layout inside this one.
    placing_ = true;
    const BarMetrics m = metrics();
    const int w = width();
    // The splitter's range: the page area keeps its minimum, the panel may close.
    splitter_->setMinimum(std::max(m.titleHeight + m.minimumPageHeight, 1));
    splitter_->setMaximum(std::max(m.height - m.overflowHeight - m.splitterThickness, 1));
    int top = splitter_->y();
    int large = 0;
    if (keepSplitter) {
        // While the splitter is dragged: whole buttons in what is below it.
        const int panel = m.height - m.overflowHeight - top - m.splitterThickness;
        // Rounded down: 100 pixels hold 3 buttons of 32. A negative rest gives 0.
        large = std::clamp(panel / m.buttonHeight, 0, pageCount());
    } else {
        const PanelFit fit = fitButtons(m, wanted_, pageCount());
        top = fit.splitterTop;
        large = fit.largeButtons;
        splitter_->setGeometry(0, top, w, m.splitterThickness);
    }
    title_->setGeometry(0, 0, w, m.titleHeight);
    pages_->setGeometry(0, m.titleHeight, w, std::max(top - m.titleHeight, 0));
    const int panelTop = top + m.splitterThickness;
    panel_->setGeometry(0, panelTop, w, std::max(m.height - m.overflowHeight - panelTop, 0));
    panel_->showButtons(large);
    overflow_->setGeometry(0, m.height - m.overflowHeight, w, m.overflowHeight);
    // The strip takes over where the panel stops: with 3 large buttons, small ones start at index
    // 3, the fourth page.
    overflow_->showFrom(large);
    placing_ = false;
}

bool NavigationBar::eventFilter(QObject* watched, QEvent* e)
{
    // Only moves from outside layOut count, such as a drag; the panel then follows while the
    // splitter stays put.
    if (watched == splitter_ && e->type() == QEvent::Move && !placing_)
        layOut(true);
    return QWidget::eventFilter(watched, e);
}

void NavigationBar::resizeEvent(QResizeEvent*) { layOut(false); }

} // namespace kw::rt
