#pragma once
// The page frame of the class library xx: one page to start with; the tab
// of the active page is shown in bold, again after every click and refresh.
#include "runtime/ui/form_control.h"

#include <QTabBar>
#include <QTabWidget>

namespace kw::classes {

// Draws the tab of the current page in bold.
class BoldTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit BoldTabBar(QWidget* parent = nullptr);
    bool isBold(int index) const { return index == boldTab_; }
    // Makes the current tab the bold one.
    void boldCurrent();

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    int boldTab_ = -1;
};

class pgf_base : public QTabWidget, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(int PageCount READ count)
    Q_PROPERTY(int ActivePage READ activePage WRITE setActivePage)

public:
    explicit pgf_base(QWidget* parent = nullptr, const char* className = "pgf_base");

    // 1-based.
    int activePage() const { return currentIndex() + 1; }
    void setActivePage(int page) { setCurrentIndex(page - 1); }
    // Adds a page named Page<n>.
    QWidget* addPage(const QString& caption);
    BoldTabBar* bar() const { return bar_; }

    void onRefresh() override;

private:
    BoldTabBar* bar_;
};

} // namespace kw::classes
