// The tree on the screen: hit tests in pixels, the mouse and key events a
// screen acts on, and expanded states set by the program or by the user.
#include "tests/runtime/ui/tree/tree_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace kw::rt::test {
namespace {

class TreeViewTest : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        for (const char* root : {"R1", "R2", "R3"}) {
            nodes[root] = add("", NodeRelation::Last, root, "folder", "open");
            for (int i = 1; i <= 3; ++i) {
                const std::string key = std::string(root) + "." + std::to_string(i);
                nodes[key] = add(root, NodeRelation::Child, key, "doc");
            }
        }
        tree.nodes().setExpanded(nodes["R1"], true);
        tree.nodes().setExpanded(nodes["R3"], true);
        show();
    }
    QPoint centre(const std::string& key) { return tree.nodeRect(nodes[key]).center(); }
    QPoint inViewport(QPoint p) { return tree.viewport()->mapFrom(&tree, p); }

    std::map<std::string, int> nodes;
};

TEST_F(TreeViewTest, HitTestFindsTheNodeDrawnAtAPoint)
{
    for (const char* key : {"R1", "R1.1", "R1.3", "R2", "R3", "R3.2"}) {
        SCOPED_TRACE(key);
        const QRect r = tree.nodeRect(nodes[key]);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(tree.hitTest(r.center()), nodes[key]);
        EXPECT_EQ(tree.hitTest(QPoint(r.right() - 2, r.top())), nodes[key]);
        EXPECT_EQ(tree.hitTest(QPoint(r.center().x(), r.bottom())), nodes[key]);
    }
    // Children of a collapsed node are not drawn, so nothing hits them.
    EXPECT_TRUE(tree.nodeRect(nodes["R2.1"]).isEmpty());
    // Below the last row, and outside the control: no node.
    const QRect last = tree.nodeRect(nodes["R3.3"]);
    EXPECT_EQ(tree.hitTest(QPoint(last.center().x(), last.bottom() + 40)), -1);
    EXPECT_EQ(tree.hitTest(QPoint(-5, last.center().y())), -1);
    EXPECT_EQ(tree.hitTest(QPoint(tree.width() + 5, 5)), -1);

    // The language's HitTest answers the node object, or .NULL.
    const QPoint p = centre("R3.2");
    QObject* hit = tree.HitTest(p.x(), p.y());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->property("Key").toString(), "R3.2");
    EXPECT_EQ(tree.HitTest(last.center().x(), last.bottom() + 40), nullptr);
}

TEST_F(TreeViewTest, MouseUpGivesButtonAndAPointTheHitTestTakes)
{
    QSignalSpy ups(&tree, &TreeView::mouseUp);
    QSignalSpy clicks(&tree, &TreeView::nodeClick);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, inViewport(centre("R1.2")));
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::ShiftModifier, inViewport(centre("R3")));
    ASSERT_EQ(ups.count(), 2);
    EXPECT_EQ(ups[0][0].toInt(), 1);
    EXPECT_EQ(ups[0][1].toInt(), 0);
    EXPECT_EQ(tree.hitTest(QPoint(ups[0][2].toInt(), ups[0][3].toInt())), nodes["R1.2"]);
    EXPECT_EQ(ups[1][0].toInt(), 2);
    EXPECT_EQ(ups[1][1].toInt(), 1);
    EXPECT_EQ(tree.hitTest(QPoint(ups[1][2].toInt(), ups[1][3].toInt())), nodes["R3"]);
    // Only the left button clicks a node.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), nodes["R1.2"]);
}

TEST_F(TreeViewTest, ExpandedFlagsReachTheViewAndTheUsersChangesComeBack)
{
    const TreeModel& m = tree.nodes();
    EXPECT_TRUE(tree.isExpanded(m.indexOf(nodes["R1"])));
    EXPECT_FALSE(tree.isExpanded(m.indexOf(nodes["R2"])));
    EXPECT_TRUE(tree.isExpanded(m.indexOf(nodes["R3"])));

    QSignalSpy expands(&tree, &TreeView::nodeExpand);
    QSignalSpy collapses(&tree, &TreeView::nodeCollapse);
    // Set by the program: read back at once, drawn from the next turn of the
    // event loop, and no event for it.
    tree.nodes().setExpanded(nodes["R2"], true);
    tree.nodes().setExpanded(nodes["R3"], false);
    EXPECT_TRUE(m.node(nodes["R2"]).expanded);
    EXPECT_FALSE(m.node(nodes["R3"]).expanded);
    QApplication::processEvents();
    EXPECT_TRUE(tree.isExpanded(m.indexOf(nodes["R2"])));
    EXPECT_FALSE(tree.isExpanded(m.indexOf(nodes["R3"])));
    EXPECT_EQ(expands.count() + collapses.count(), 0);

    // By the user: the keyboard collapses the current node, a double click
    // expands one.
    tree.setCurrentIndex(m.indexOf(nodes["R1"]));
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_FALSE(m.node(nodes["R1"]).expanded);
    ASSERT_EQ(collapses.count(), 1);
    EXPECT_EQ(collapses[0][0].toInt(), nodes["R1"]);
    // A double click comes after the press and release of its first click.
    const QPoint r3 = inViewport(centre("R3"));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, r3);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, r3);
    EXPECT_TRUE(m.node(nodes["R3"]).expanded);
    ASSERT_EQ(expands.count(), 1);
    EXPECT_EQ(expands[0][0].toInt(), nodes["R3"]);
    EXPECT_FALSE(tree.nodeRect(nodes["R3.1"]).isEmpty());

    // A flag set on a node before its children exist holds once they come.
    const int late = add("", NodeRelation::Last, "LATE");
    tree.nodes().setExpanded(late, true);
    add("LATE", NodeRelation::Child, "LATE.1");
    EXPECT_FALSE(tree.nodeRect(tree.nodes().find("LATE.1")).isEmpty());
}

TEST_F(TreeViewTest, KeyPressComesWithThePlatformsCodeBeforeTheTreeMoves)
{
    tree.setCurrentIndex(tree.nodes().indexOf(nodes["R1"]));
    tree.setFocus();
    std::vector<std::pair<int, int>> keys;
    int currentAtKey = -2;
    QObject::connect(&tree, &TreeView::keyPress, &tree, [&](int code, int shift) {
        keys.emplace_back(code, shift);
        currentAtKey = TreeModel::nodeOf(tree.currentIndex());
    });
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(currentAtKey, nodes["R1"]);
    EXPECT_EQ(TreeModel::nodeOf(tree.currentIndex()), nodes["R1.1"]);
    QTest::keyClick(&tree, Qt::Key_Return);
    QTest::keyClick(&tree, 'A', Qt::ShiftModifier);
    QTest::keyClick(&tree, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], std::make_pair(24, 0)); // DNARROW
    EXPECT_EQ(keys[1], std::make_pair(13, 0));
    EXPECT_EQ(keys[2], std::make_pair(65, 1));
    EXPECT_EQ(keys[3], std::make_pair(6, 2)); // CTRL+F
}

} // namespace
} // namespace kw::rt::test
