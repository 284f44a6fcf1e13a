#pragma once
// The main window's navigation bar (OutlookBar): one page per pane row of
// the vendor's pane table (msc, work area 301, rows "PANEL" in msc_sort
// order), each named after its group, captioned, with its pictures, the
// group as its Tag and one navigation tree (ole_OutlookTree1) that builds
// its nodes as it is added. The overflow strip shows no menu button; every
// tree fills its page.
#include "runtime/ui/navbar/navigation_bar.h"

namespace kw::mainwindow {

class ole_outlooktree;

// One pane row.
struct PaneRow {
    std::string text, largePicture, smallPicture, group, sort;
};
// The pane rows of the open pane table, in msc_sort order.
std::vector<PaneRow> paneRows();

class OutlookBar : public rt::NavigationBar {
    Q_OBJECT

public:
    explicit OutlookBar(QWidget* parent = nullptr);

    // Builds the pages and their trees, then the bar's own initialisation.
    Q_INVOKABLE void Init();
    void AdjustPanelHeight() override;

    // The tree of the page whose group that is, or nullptr.
    ole_outlooktree* treeOf(const QString& group) const;
};

} // namespace kw::mainwindow
