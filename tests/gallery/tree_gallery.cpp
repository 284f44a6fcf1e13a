// The tree view over a navigation fixture: pictures from one image list,
// bold and coloured nodes, a count in a node's text, one branch collapsed
// and a selected node showing its selected picture.
#include "support/screen_gallery.h"

#include "runtime/ui/tree/image_list.h"
#include "runtime/ui/tree/tree_view.h"

#include <QApplication>
#include <QStyle>

namespace {

using namespace kw::rt;

// The icon comes from the running application's style, so a QApplication must exist before the
// call. For that reason it is called only inside the screen's builder, and the pictures differ
// with the style in use.
QPixmap standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which).pixmap(16, 16); }

KW_GALLERY_SCREEN(tree_view)
{
    return kw::test::GalleryScreen{
        "tree_view",
        [] {
            auto* tree = new TreeView(nullptr, "ole_OutlookTree1");
            auto* images = new ImageList(tree, "OutlookImages");
            images->add("folder", standard(QStyle::SP_DirClosedIcon));
            images->add("folderopen", standard(QStyle::SP_DirOpenIcon));
            images->add("doc", standard(QStyle::SP_FileIcon));
            images->add("new", standard(QStyle::SP_FileDialogNewFolder));
            tree->setImageList(images);
            TreeModel& n = tree->nodes();
            // rel is the key of the parent node, and an empty rel puts the node at the top level,
            // so each branch is added before the nodes that name it. The index returned is what
            // setBold, setColor and setExpanded take.
            const auto add = [&](const char* rel, const char* key, const char* text, const char* image,
                                 const char* selected = "") {
                const int i = n.add({rel, NodeRelation::Child, key, text, image, selected});
                n.setExpanded(i, true);
                return i;
            };
            n.setBold(add("", "QELKWANTA010", "Customers", "folder", "folderopen"), true);
            add("QELKWANTA010", "QELKWANTA011", "Pick a Customer", "doc");
            add("QELKWANTA010", "QELKWANTA012", "New Customer", "new");
            n.setColor(add("QELKWANTA010", "QELKWANTA013", "Schedule (5)", "doc"), QColor(0, 0, 192));
            n.setBold(add("", "QELKWANTA020", "Orders", "folder", "folderopen"), true);
            add("QELKWANTA020", "QELKWANTA021", "Open Orders (3)", "doc");
            n.setColor(add("QELKWANTA020", "QELKWANTA022", "Outbox", "doc"), QColor(192, 192, 192));
            const int reports = add("", "QELKWANTA030", "Reports", "folder", "folderopen");
            add("QELKWANTA030", "QELKWANTA031", "Sales by Customer", "doc");
            // add has expanded this node like the others, so the one collapsed branch must be
            // closed again here; its child exists but is not drawn.
            n.setExpanded(reports, false);
            tree->resize(260, 260);
            tree->show();
            // find gives the node's number and indexOf turns it into the view's index. Orders has
            // "folderopen" as its selected picture, so it differs from Customers, which still
            // shows "folder".
            tree->setCurrentIndex(n.indexOf(n.find("QELKWANTA020")));
            return tree;
        },
        {"ole_OutlookTree1", "OutlookImages", "Nodes"},
        QSize(260, 260),
    };
}

} // namespace
