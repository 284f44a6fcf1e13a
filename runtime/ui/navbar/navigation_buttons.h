#pragma once
// The navigation bar's buttons: the panel of large buttons ("Panel"), one
// whole 32-pixel button per page from the top, and the overflow strip
// ("OverflowPanel") with a small button for each page whose large button
// does not fit, and its menu button ("MenuButton") listing those pages.
#include <QPointer>
#include <QWidget>

#include <vector>

class QMenu;
class QToolButton;

namespace kw::rt {

class NavigationPage;

class NavigationButtonPanel : public QWidget {
    Q_OBJECT

public:
    explicit NavigationButtonPanel(QWidget* parent);

    // One button per page, in page order.
    void rebuild(const std::vector<NavigationPage*>& pages);
    // The first `count` buttons are shown, the others hidden.
    void showButtons(int count);
    int shownButtons() const { return shown_; }
    void setSelected(int index);
    QToolButton* button(int index) const;

signals:
    // A button was clicked: its page number, from 1.
    void clicked(int number);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();

    std::vector<QToolButton*> buttons_;
    int shown_ = 0;
};

class NavigationOverflow : public QWidget {
    Q_OBJECT

public:
    explicit NavigationOverflow(QWidget* parent);

    void rebuild(const std::vector<NavigationPage*>& pages);
    // Small buttons for the pages from `first` (0-based) on, as many as the
    // strip's width holds; the menu button lists all of them.
    void showFrom(int first);
    void setSelected(int index);
    QToolButton* button(int index) const;
    QToolButton* menuButton() const { return menuButton_; }

signals:
    void clicked(int number);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();

    std::vector<QToolButton*> buttons_;
    std::vector<QPointer<NavigationPage>> pages_; // a page may go before the buttons are made again
    QToolButton* menuButton_;
    QMenu* menu_;
    int first_ = 0;
};

} // namespace kw::rt
