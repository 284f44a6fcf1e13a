// The tree and its nodes as the language reaches them: by name below a
// screen, nodes added and read through the Nodes collection, Tag texts kept
// byte for byte.
#include "tests/runtime/ui/tree/tree_fixture.h"

#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error_numbers.h"
#include "support/error_of.h"

#include <QPointer>

namespace kw::rt::test {
namespace {

using kw::test::errorOf;

Value call(QObject* o, std::string_view method, std::vector<Value> args) { return callObjectMethod(o, method, args); }

Value text(std::string_view s) { return Value::character(std::string(s)); }

class TreeBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.setObjectName("frm_linqel");
        base->setObjectName("CntLinBase");
        tree = new TreeView(base, "oleTreeview");
        images = new ImageList(&screen, "oleImageList");
        images->add("cat", swatch(Qt::red));
        images->add("catopen", swatch(Qt::yellow));
    }
    QObject* nodes() { return resolveObjectPath(&screen, "CntLinBase.oleTreeview.Nodes"); }

    QWidget screen;
    QWidget* base = new QWidget(&screen);
    TreeView* tree = nullptr;
    ImageList* images = nullptr;
};

TEST_F(TreeBridge, NodesAreAddedAndReadByName)
{
    // The image list is handed over as an object, as the screen does.
    setObjectPropertyByPath(&screen, "CntLinBase.oleTreeview.ImageList", objectValue(images));
    EXPECT_EQ(tree->imageList(), images);

    const Value root = call(nodes(), "Add",
                            {Value::logical(false), Value::logical(false), text("QELKWANTA010"), text("Catalogs"),
                             text("cat"), text("catopen")});
    ASSERT_TRUE(root.isObject());
    call(nodes(), "Add", {text("QELKWANTA010"), Value::integer(4), text("QELKWANTA020"), text("Shirts"), text("cat")});
    call(nodes(), "Add", {Value::integer(1), Value::numeric(4), text("QELKWANTA030"), text("Caps")});
    call(nodes(), "Add", {text("QELKWANTA020"), Value::integer(3), text("QELKWANTA015"), text("New")});
    EXPECT_EQ(outline(tree->nodes()), "Catalogs(New,Shirts,Caps)");
    EXPECT_EQ(objectPropertyByPath(&screen, "CntLinBase.oleTreeview.Nodes.Count").integerValue(), 4);

    QObject* shirts = toQObject(call(nodes(), "Item", {text("QELKWANTA020")}));
    ASSERT_NE(shirts, nullptr);
    EXPECT_EQ(objectProperty(shirts, "index").integerValue(), 2);
    EXPECT_EQ(objectProperty(shirts, "TEXT").text(), "Shirts");
    EXPECT_EQ(objectProperty(shirts, "Image").text(), "cat");
    setObjectProperty(shirts, "Text", text("Shirts (12)"));
    setObjectProperty(shirts, "Bold", Value::logical(true));
    setObjectProperty(shirts, "ForeColor", Value::integer(192 + 192 * 256 + 192 * 65536));
    setObjectProperty(shirts, "Expanded", Value::logical(true));
    const TreeNode& n = tree->nodes().node(1);
    EXPECT_EQ(n.text, "Shirts (12)");
    EXPECT_TRUE(n.bold);
    EXPECT_EQ(n.color, QColor(192, 192, 192));
    EXPECT_TRUE(n.expanded);
    // The same node by index is the same object; its colour reads back as
    // the platform's colour number.
    QObject* byIndex = toQObject(call(nodes(), "Item", {Value::integer(2)}));
    EXPECT_EQ(byIndex, shirts);
    EXPECT_EQ(objectProperty(byIndex, "ForeColor").integerValue(), 192 + 192 * 256 + 192 * 65536);
    EXPECT_EQ(objectProperty(toQObject(call(nodes(), "Item", {Value::integer(3)})), "ForeColor").integerValue(), 0);
    // The screen holds the tree's painting while it rebuilds it.
    setObjectPropertyByPath(&screen, "CntLinBase.oleTreeview.LockScreen", Value::logical(true));
    EXPECT_FALSE(tree->updatesEnabled());
    setObjectPropertyByPath(&screen, "CntLinBase.oleTreeview.LockScreen", Value::logical(false));
    EXPECT_TRUE(tree->updatesEnabled());
    EXPECT_TRUE(call(nodes(), "Exists", {text("QELKWANTA030")}).logical());
    EXPECT_FALSE(call(nodes(), "Exists", {text("QELKWANTA031")}).logical());
}

TEST_F(TreeBridge, ErrorsComeBackAsThePlatformsErrors)
{
    tree->setImageList(images);
    call(nodes(), "Add", {Value::logical(false), Value::logical(false), text("A"), text("A")});
    struct Case {
        std::vector<Value> args;
        int error;
    } cases[] = {
        {{Value::logical(false), Value::logical(false), text("A"), text("again")}, err::KeyNotUnique},
        {{text("Z"), Value::integer(4), text("B"), text("B")}, err::ElementNotFound},
        {{Value::integer(9), Value::integer(4), text("B"), text("B")}, err::IndexOutOfBounds},
        {{text("A"), Value::integer(5), text("B"), text("B")}, err::InvalidArgument},
        {{text("A"), text("4"), text("B"), text("B")}, err::DataTypeMismatch},
        {{text("A"), Value::integer(4), Value::integer(12), text("B")}, err::DataTypeMismatch},
        {{text("A"), Value::integer(4), text("B"), text("B"), text("nosuch")}, err::ElementNotFound},
    };
    for (const Case& c : cases) {
        std::vector<Value> args = c.args;
        EXPECT_EQ(errorOf([&] { callObjectMethod(nodes(), "Add", args); }), c.error);
    }
    EXPECT_EQ(tree->nodes().count(), 1);
    EXPECT_EQ(errorOf([&] { call(nodes(), "Item", {text("B")}); }), err::ElementNotFound);
    EXPECT_EQ(errorOf([&] { call(nodes(), "Item", {Value::integer(0)}); }), err::IndexOutOfBounds);
}

TEST_F(TreeBridge, TagTextsComeBackByteForByte)
{
    // Commands with line breaks, the code page's own letters (and the bytes
    // it leaves undefined), the closing marks' backslashes, and length.
    std::string tag = "<VEN>{C}QEL<\\VEN><DEIFACE>{C}DO xxp08xxx WITH 1\r\n=go_scr.refresh()<\\DEIFACE>"
                      "<TEXT>{C}Caf\xE9 \x80 \x81\x8D\x8F\x90\x9D \xFF<\\TEXT>";
    tag += std::string(20000, 'x');
    const int node = tree->nodes().add({"", NodeRelation::Last, "K", "Node", {}, {}});
    QObject* handle = toQObject(call(nodes(), "Item", {text("K")}));
    setObjectProperty(handle, "Tag", text(tag));
    EXPECT_EQ(tree->nodes().node(node).tag, tag);
    EXPECT_EQ(objectProperty(handle, "Tag").text(), tag);
    // Set from C++, read by the language, by key and by index.
    tree->nodes().setTag(node, tag + "!");
    EXPECT_EQ(objectProperty(toQObject(call(nodes(), "Item", {Value::integer(1)})), "Tag").text(), tag + "!");

    // A node object outlives its node only as an error, and then goes.
    const QPointer<QObject> watch(handle);
    call(nodes(), "Clear", {});
    EXPECT_EQ(tree->nodes().count(), 0);
    EXPECT_EQ(errorOf([&] { objectProperty(handle, "Tag"); }), err::NotAnObject);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

} // namespace
} // namespace kw::rt::test
