#pragma once
// The navigation bar's page area ("Panes"): its pages, one shown at a time.
#include <QStackedWidget>

namespace kw::rt {

class NavigationPage;

class NavigationPages : public QStackedWidget {
    Q_OBJECT
    Q_PROPERTY(int PageCount READ count WRITE setPageCount)

public:
    explicit NavigationPages(QWidget* parent = nullptr);

    // Adds pages named "Page<n>" or removes the last ones.
    void setPageCount(int count);
    // 0-based; nullptr for an index that names no page.
    NavigationPage* page(int index) const;

    // By number, from 1.
    Q_INVOKABLE QObject* Pages(int number) const;
};

} // namespace kw::rt
