// The navigation bar over a five-pane fixture, at a height where three
// large buttons fit and two panes go to the overflow strip; the selected
// pane holds a small tree.
#include "support/screen_gallery.h"

#include "runtime/ui/navbar/navigation_bar.h"
#include "runtime/ui/navbar/navigation_page.h"
#include "runtime/ui/navbar/navigation_pages.h"
#include "runtime/ui/splitter/splitter_bar.h"
#include "runtime/ui/tree/image_list.h"
#include "runtime/ui/tree/tree_view.h"

#include <QApplication>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using namespace kw::rt;

// Builds five captioned pages, each with a tree, inside a plain window and hands that window back
// to the gallery. The order of calls matters: pages are counted, named and filled before
// Initialize, the selection follows, and the splitter is moved last because its position comes
// from the height the bar has once the window is laid out. The pane table drives the loop, and
// standard() turns its picture entries into icons of the application's style.
QIcon standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

KW_GALLERY_SCREEN(navigation_bar)
{
    return kw::test::GalleryScreen{
        "navigation_bar",
        [] {
            auto* window = new QWidget;
            window->setObjectName("frm_mainscreen");
            auto* layout = new QVBoxLayout(window);
            layout->setContentsMargins(3, 3, 3, 3);
            auto* bar = new NavigationBar(window, "OutlookBar");
            layout->addWidget(bar);
            bar->resize(150, 120);
            struct Pane {
                const char* group;
                const char* caption;
                QStyle::StandardPixmap picture;
            } panes[] = {
                {"ALL", "All Commands", QStyle::SP_DirHomeIcon},
                {"CUSTOMERS", "Customers", QStyle::SP_DirIcon},
                {"ORDERS", "Orders", QStyle::SP_FileDialogDetailedView},
                {"REPORTS", "Reports", QStyle::SP_FileDialogContentsView},
                {"TOOLS", "Tools", QStyle::SP_ComputerIcon},
            };
            // The count matches the rows of panes and the bound of the loop below, where page(i)
            // runs from 0 to 4; a sixth pane needs both numbers changed.
            bar->pages()->setPageCount(5);
            // One image list serves the five trees, and its key "doc" is the picture name that the
            // nodes below carry.
            auto* images = new ImageList(window, "OutlookImages");
            images->add("doc", standard(QStyle::SP_FileIcon).pixmap(16, 16));
            for (int i = 0; i < 5; ++i) {
                NavigationPage* page = bar->page(i);
                page->setObjectName(panes[i].group);
                page->setCaption(panes[i].caption);
                page->setTag(panes[i].group);
                page->setLargeIcon(standard(panes[i].picture));
                auto* tree = new TreeView(page, "ole_OutlookTree1");
                tree->setImageList(images);
                auto* fill = new QVBoxLayout(page);
                fill->setContentsMargins(0, 0, 0, 0);
                fill->addWidget(tree);
                for (const char* text : {"Pick a Customer", "New Customer", "Schedule (5)", "Customer List"})
                    tree->nodes().add({{}, NodeRelation::Last, {}, text, "doc", {}});
            }
            bar->Initialize();
            bar->setSelectedButton(2);
            window->resize(220, 420);
            window->show();
            // Lets pending show and layout events run, so that height() below gives the laid-out
            // height and not the 120 set earlier.
            QApplication::processEvents();
            // Three large buttons, as a user leaves the bar's splitter.
            bar->splitter()->setTop(bar->height() - 32 - 3 * 32 - 6 + 10);
            // Margins of 3 leave the bar 414 of the window's 420 pixels, which puts the splitter
            // top at 414 - 32 - 96 - 6 + 10 = 290; this call has to follow that move.
            bar->AdjustPanelHeight();
            return window;
        },
        {"OutlookBar", "Panes", "Title", "Splitter", "Panel", "OverflowPanel", "MenuButton", "CUSTOMERS",
         "ole_OutlookTree1"},
        QSize(220, 420),
    };
}

} // namespace
