/*
 * Fills the navigation bar from the pane table: Init reads the rows through paneRows, gives the
 * bar one page per row, puts a tree into each page and then runs the bar's own Initialize. The
 * row's group becomes the page's object name, and treeOf finds a tree again by that name.
 * AdjustPanelHeight resizes the trees after the base class has done its part.
 */
#include "mainwindow/navigation/outlook_bar.h"

#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "mainwindow/navigation/ole_outlooktree.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/navbar/navigation_buttons.h"
#include "runtime/ui/navbar/navigation_page.h"
#include "runtime/ui/navbar/navigation_pages.h"
#include "runtime/value/codepage.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace kw::mainwindow {

using rt::Value;

// Expects the pane table to be open already; if its area is not found the result is empty and Init
// builds no pages. The scan moves the table's record pointer and leaves it at the end.
std::vector<PaneRow> paneRows()
{
    std::vector<PaneRow> rows;
    rt::WorkArea* msc = rt::workAreas().find(core::kMainScreenPanesArea);
    if (!msc)
        return rows;
    const auto text = [&](const char* f) {
        const Value v = msc->value(f);
        return v.isCharacter() ? v.text() : std::string{};
    };
    for (msc->goTop(); !msc->eof(); msc->skip(1)) {
        std::string type = core::trimmed(text("msc_type"));
        for (char& c : type)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (type != "PANEL")
            continue;
        PaneRow r;
        r.text = core::trimmed(text("msc_text"));
        r.largePicture = core::trimmed(text("msc_img_lg"));
        r.smallPicture = core::trimmed(text("msc_img_sm"));
        if (r.smallPicture.empty())
            r.smallPicture = r.largePicture;
        r.group = core::trimmed(text("msc_group"));
        r.sort = text("msc_sort");
        rows.push_back(r);
    }
    // The keys compare as untrimmed text, so "10" sorts before "2"; rows with equal keys keep
    // their table order.
    std::stable_sort(rows.begin(), rows.end(), [](const PaneRow& a, const PaneRow& b) { return a.sort < b.sort; });
    return rows;
}

OutlookBar::OutlookBar(QWidget* parent) : rt::NavigationBar(parent, "OutlookBar") {}

void OutlookBar::Init()
{
    const std::vector<PaneRow> rows = paneRows();
    // The pages must exist before the loop asks for them by index.
    pages()->setPageCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        rt::NavigationPage* page = this->page(static_cast<int>(i));
        const PaneRow& r = rows[i];
        page->setObjectName(rt::toQString(r.group));
        page->setCaption(rt::toQString(r.text));
        page->setPicture(rt::toQString(r.largePicture));
        page->setSmallPicture(rt::toQString(r.smallPicture));
        page->setTag(rt::toQString(r.group));
        auto* fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        auto* tree = new ole_outlooktree(page);
        fill->addWidget(tree);
        tree->setVisible(true);
        tree->Init();
    }
    if (QToolButton* menu = overflow()->menuButton())
        menu->hide();
    Initialize();
}

void OutlookBar::AdjustPanelHeight()
{
    rt::NavigationBar::AdjustPanelHeight();
    // The trees follow their pages through the pages' layouts.
    for (int i = 0; i < pageCount(); ++i)
        if (auto* tree = page(i)->findChild<ole_outlooktree*>())
            tree->setGeometry(0, 0, pages()->width(), pages()->height());
}

// Names compare without regard to case, and group is trimmed because paneRows trimmed the stored
// one. If two pages share a group, the first wins.
ole_outlooktree* OutlookBar::treeOf(const QString& group) const
{
    for (int i = 0; i < pageCount(); ++i)
        if (page(i)->objectName().compare(group.trimmed(), Qt::CaseInsensitive) == 0)
            return page(i)->findChild<ole_outlooktree*>();
    return nullptr;
}

} // namespace kw::mainwindow
