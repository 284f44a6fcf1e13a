#pragma once
// The navigation bar: a title at the top showing the selected page's
// caption, the page area ("Panes"), the bar's own splitter ("Splitter"), the
// panel of large buttons ("Panel") and the overflow strip ("OverflowPanel").
//
// A screen sets the page count and fills each page (name, caption, pictures,
// Tag, its tree), then calls Initialize, which makes the buttons from the
// pages there are then and selects the first. The panel always holds whole
// 32-pixel buttons: when the bar grows or shrinks the page area gives or
// takes the room, and pages whose large buttons do not fit move to the
// overflow strip; a drag of the bar's splitter ends in AdjustPanelHeight.
#include "runtime/ui/navbar/panel_fit.h"

#include <QLabel>
#include <QWidget>

#include <string_view>

namespace kw::rt {

class NavigationButtonPanel;
class NavigationOverflow;
class NavigationPage;
class NavigationPages;
class SplitterBar;

class NavigationTitle : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int Height READ titleHeight WRITE setTitleHeight)

public:
    explicit NavigationTitle(QWidget* parent);
    int titleHeight() const { return height_; }
    void setTitleHeight(int height);

signals:
    void heightChanged();

private:
    int height_ = 33;
};

class NavigationBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int SelectedButton READ selectedButton WRITE setSelectedButton)

public:
    explicit NavigationBar(QWidget* parent = nullptr, std::string_view name = {});

    NavigationPages* pages() const { return pages_; }
    // 0-based; nullptr for an index that names no page.
    NavigationPage* page(int index) const;
    int pageCount() const;
    NavigationTitle* title() const { return title_; }
    SplitterBar* splitter() const { return splitter_; }
    NavigationButtonPanel* panel() const { return panel_; }
    NavigationOverflow* overflow() const { return overflow_; }

    // Number of the selected page, from 1 (0 while there is none). A number
    // that names no page is ignored.
    int selectedButton() const { return selected_ + 1; }
    void setSelectedButton(int number);
    // How many large buttons the panel shows now.
    int largeButtons() const;

    // Makes a large and a small button for each page, selects the first page
    // and sets the window's minimum size to the bar's size plus 4.
    Q_INVOKABLE void Initialize();
    // Moves the splitter up to the nearest place where the panel holds whole
    // buttons and shows as many large buttons as fit there. A screen may
    // extend it; it then calls this one first.
    Q_INVOKABLE virtual void AdjustPanelHeight();

signals:
    // A page button (large, small or from the menu) was clicked; the page is
    // selected by then.
    void buttonClick(int number);
    void selectedChanged(int number);
    // AdjustPanelHeight has placed the panel.
    void panelAdjusted();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    BarMetrics metrics() const;
    void layOut(bool keepSplitter);
    void clickedButton(int number);

    NavigationTitle* title_;
    NavigationPages* pages_;
    SplitterBar* splitter_;
    NavigationButtonPanel* panel_;
    NavigationOverflow* overflow_;
    int selected_ = -1;
    int wanted_ = 1 << 20; // large buttons the user left; all of them at first
    bool placing_ = false;
};

} // namespace kw::rt
