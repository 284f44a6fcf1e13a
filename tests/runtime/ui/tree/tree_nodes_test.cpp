// Nodes of the tree view: placement relative to another node, keys, the
// errors a bad row gives, and what a node keeps.
#include "tests/runtime/ui/tree/tree_fixture.h"

#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "support/error_of.h"

#include <QTemporaryDir>

#include <fstream>

namespace kw::rt::test {
namespace {

using kw::test::errorOf;

// Every case rebuilds the tree A(A1,A2),B and adds one node N, so no case sees what another left.
// Child appends after the children already there. First and Last mean the ends of the relative's
// sibling list, whichever sibling is named: A1 and A2 with First both give A(N,A1,A2). Next and
// Previous go beside the relative itself.
TEST_F(TreeTest, NewNodesGoWhereTheirRelativeAndRelationshipSay)
{
    struct Case {
        // The key of the relative. An empty key means no relative, and both rows that use it put N
        // last among the roots, even the one with First.
        const char* relative;
        NodeRelation relation;
        // The expected outline: siblings parted by commas, children in parentheses after their
        // parent. A(A1,A2(N)),B has N as the only child of A2.
        const char* shape;
    } cases[] = {
        {"A", NodeRelation::Child, "A(A1,A2,N),B"},     {"A1", NodeRelation::First, "A(N,A1,A2),B"},
        {"A2", NodeRelation::First, "A(N,A1,A2),B"},    {"A1", NodeRelation::Last, "A(A1,A2,N),B"},
        {"A1", NodeRelation::Next, "A(A1,N,A2),B"},     {"A2", NodeRelation::Previous, "A(A1,N,A2),B"},
        {"A1", NodeRelation::Previous, "A(N,A1,A2),B"}, {"A", NodeRelation::Next, "A(A1,A2),N,B"},
        {"B", NodeRelation::Previous, "A(A1,A2),N,B"},  {"A", NodeRelation::First, "N,A(A1,A2),B"},
        {"", NodeRelation::Child, "A(A1,A2),B,N"},      {"", NodeRelation::First, "A(A1,A2),B,N"},
        {"A2", NodeRelation::Child, "A(A1,A2(N)),B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relative) + " " + std::to_string(static_cast<int>(c.relation)));
        // Clearing also restarts the indexes, which the fixed numbers below rely on: A is 0, A1 is
        // 1, A2 is 2, B is 3 and N is 4.
        tree.nodes().clear();
        add("", NodeRelation::Last, "A");
        add("A", NodeRelation::Child, "A1");
        add("A", NodeRelation::Child, "A2");
        add("", NodeRelation::Last, "B");
        const int n = add(c.relative, c.relation, "N");
        EXPECT_EQ(outline(tree.nodes()), c.shape);
        // The index is the order of addition, wherever the node stands.
        EXPECT_EQ(n, 4);
        EXPECT_EQ(tree.nodes().find("N"), 4);
        EXPECT_EQ(tree.nodes().find("A2"), 2);
    }
}

// A search compares the whole key, case included, and gives the node's index, or -1 when no node
// has that key. An empty key stands for no key at all.
TEST_F(TreeTest, KeysAreUniqueExactAndOptional)
{
    add("", NodeRelation::Last, "QELKWANTA010");
    add("QELKWANTA010", NodeRelation::Child, "QELKWANTA020");
    add("", NodeRelation::Last, "qelkwanta010"); // another spelling is another key
    EXPECT_EQ(tree.nodes().find("qelkwanta010"), 2);
    EXPECT_EQ(tree.nodes().find("QELKWANTA010"), 0);
    // One character short of an existing key: the start of a key is no match.
    EXPECT_EQ(tree.nodes().find("QELKWANTA01"), -1);
    EXPECT_EQ(tree.nodes().find(""), -1);

    // Nodes without keys are fine, and cannot be found.
    add("", NodeRelation::Last, "");
    // This second blank key would fail with KeyNotUnique if empty keys took part in the uniqueness
    // check.
    add("", NodeRelation::Last, "");
    EXPECT_EQ(tree.nodes().count(), 5);
    EXPECT_EQ(tree.nodes().find(""), -1);

    tree.nodes().clear();
    EXPECT_EQ(tree.nodes().count(), 0);
    EXPECT_EQ(tree.nodes().find("QELKWANTA010"), -1);
    add("", NodeRelation::Last, "QELKWANTA010"); // a key is free again after a clear
    EXPECT_EQ(tree.nodes().find("QELKWANTA010"), 0);
}

// The bad adds all run against the same two-node tree, with no rebuild between them, so anything
// one of them left behind would show in the outline or in the search for C.
TEST_F(TreeTest, ABadNodeIsRefusedAndLeavesTheTreeAsItWas)
{
    add("", NodeRelation::Last, "A", "folder", "open");
    add("A", NodeRelation::Child, "A1", "doc");
    struct Case {
        // Each row has one fault: a key in use, a relative that does not exist, an unknown image,
        // an unknown selected image beside a good image, and the number 7 cast to a relation.
        NewNode node;
        int error;
    } cases[] = {
        {{"", NodeRelation::Last, "A", "again", {}, {}}, err::KeyNotUnique},
        {{"Z", NodeRelation::Child, "Z1", "orphan", {}, {}}, err::ElementNotFound},
        {{"", NodeRelation::Last, "C", "pictured", "nosuch", {}}, err::ElementNotFound},
        {{"", NodeRelation::Last, "C", "pictured", "doc", "nosuch"}, err::ElementNotFound},
        {{"A", static_cast<NodeRelation>(7), "C", "bad", {}, {}}, err::InvalidArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node.text);
        EXPECT_EQ(errorOf([&] { tree.nodes().add(c.node); }), c.error);
        EXPECT_EQ(outline(tree.nodes()), "A(A1)");
        EXPECT_EQ(tree.nodes().find("C"), -1);
    }
    // The tree holds nodes 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(errorOf([&] { tree.nodes().node(2); }), err::IndexOutOfBounds);
    EXPECT_EQ(errorOf([&] { tree.nodes().setImage(0, "nosuch"); }), err::ElementNotFound);
    // The picture name is checked before it is stored, so the failed setImage leaves the old one.
    EXPECT_EQ(tree.nodes().node(0).image, "folder");

    // Without an image list a picture cannot be named at all.
    TreeView bare;
    EXPECT_EQ(errorOf([&] { bare.nodes().add({"", NodeRelation::Last, "K", "T", "doc", {}}); }), err::ElementNotFound);
    // The refused add used up neither the key K nor an index: the same key now goes in as node 0.
    EXPECT_EQ(bare.nodes().add({"", NodeRelation::Last, "K", "T", {}, {}}), 0);
}

TEST_F(TreeTest, ANodeShowsItsTextBoldColourAndPictures)
{
    const int a = add("", NodeRelation::Last, "A", "folder", "open");
    const int b = add("A", NodeRelation::Child, "B", "doc");
    tree.nodes().setText(a, "Customers (5)");
    tree.nodes().setBold(a, true);
    tree.nodes().setColor(a, QColor(192, 192, 192));
    const TreeModel& m = tree.nodes();
    const QModelIndex ia = m.indexOf(a);
    EXPECT_EQ(m.data(ia, Qt::DisplayRole).toString(), "Customers (5)");
    EXPECT_TRUE(m.data(ia, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.data(ia, Qt::ForegroundRole).value<QColor>(), QColor(192, 192, 192));
    // Nothing was set on b, so both roles give an invalid QVariant, which leaves the view to its
    // own font and colour.
    EXPECT_FALSE(m.data(m.indexOf(b), Qt::FontRole).isValid());
    EXPECT_FALSE(m.data(m.indexOf(b), Qt::ForegroundRole).isValid());

    // The selected state draws the selected picture; without one, the image.
    const auto colourOf = [&](int node, QIcon::Mode mode) {
        const QIcon icon = m.data(m.indexOf(node), Qt::DecorationRole).value<QIcon>();
        // One pixel near the middle of the 16 x 16 picture is enough to tell plain coloured
        // pictures apart.
        return icon.pixmap(16, 16, mode).toImage().pixelColor(8, 8);
    };
    EXPECT_EQ(colourOf(a, QIcon::Normal), QColor(Qt::blue));
    EXPECT_EQ(colourOf(a, QIcon::Selected), QColor(Qt::yellow));
    EXPECT_EQ(colourOf(b, QIcon::Normal), QColor(Qt::green));
    // b has no selected picture, so its image must come back in the same green; a picture tinted
    // for the selected mode would fail here.
    EXPECT_EQ(colourOf(b, QIcon::Selected), QColor(Qt::green));
}

// Unlike a tree node, a picture must have a key: an empty one gives InvalidKey. A failed add or
// addFile leaves the list as it was, so doc stays red and the count ends at 2, for doc and folder.
TEST(ImageListTest, KeysArePicturesFromFilesAndUnique)
{
    ImageList list(nullptr, "OutlookImages");
    list.add("doc", swatch(Qt::red));
    EXPECT_EQ(errorOf([&] { list.add("doc", swatch(Qt::blue)); }), err::KeyNotUnique);
    EXPECT_EQ(errorOf([&] { list.add("", swatch(Qt::blue)); }), err::InvalidKey);
    EXPECT_EQ(list.picture("doc").toImage().pixelColor(0, 0), QColor(Qt::red));

    QTemporaryDir dir;
    const std::string png = dir.path().toStdString() + "/Folder.PNG";
    ASSERT_TRUE(swatch(Qt::cyan).save(QString::fromStdString(png)));
    const std::string junk = dir.path().toStdString() + "/junk.bmp";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // addFile reads it.
    std::ofstream(junk) << "not a picture";
    // Paths go through the resolver: another spelling finds the file.
    list.addFile("folder", dir.path().toStdString() + "/folder.png");
    EXPECT_EQ(list.picture("folder").toImage().pixelColor(0, 0), QColor(Qt::cyan));
    EXPECT_EQ(errorOf([&] { list.addFile("none", dir.path().toStdString() + "/none.png"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { list.addFile("junk", junk); }), err::InvalidArgument);
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(list.contains("junk"));
}

} // namespace
} // namespace kw::rt::test
