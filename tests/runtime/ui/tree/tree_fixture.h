#pragma once
// A tree view on the screen with a small image list, and the tree's shape
// read back through the model interface the view itself uses.
#include "runtime/ui/tree/image_list.h"
#include "runtime/ui/tree/tree_view.h"

#include <QApplication>
#include <QPixmap>
#include <gtest/gtest.h>

#include <string>

namespace kw::rt::test {

inline QPixmap swatch(Qt::GlobalColor c)
{
    QPixmap p(16, 16);
    p.fill(c);
    return p;
}

// "A(A1,A2),B": each node's text with its children, walked through
// index()/rowCount(), checking on the way that parent() and the node's own
// index agree with where the walk found it.
inline std::string outline(const TreeModel& m, const QModelIndex& parent = {})
{
    std::string out;
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        const int node = TreeModel::nodeOf(i);
        EXPECT_EQ(m.parent(i), parent) << m.node(node).text;
        EXPECT_EQ(m.indexOf(node), i) << m.node(node).text;
        if (r)
            out += ",";
        out += m.node(node).text;
        if (m.rowCount(i) > 0)
            out += "(" + outline(m, i) + ")";
    }
    return out;
}

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        images.add("folder", swatch(Qt::blue));
        images.add("open", swatch(Qt::yellow));
        images.add("doc", swatch(Qt::green));
        tree.setImageList(&images);
        tree.resize(240, 320);
    }

    int add(const std::string& relative, NodeRelation rel, const std::string& key, const std::string& image = {},
            const std::string& selected = {})
    {
        return tree.nodes().add({relative, rel, key, key, image, selected});
    }

    void show()
    {
        tree.show();
        QApplication::processEvents();
    }

    ImageList images;
    TreeView tree{nullptr, "oleTreeview"};
};

} // namespace kw::rt::test
