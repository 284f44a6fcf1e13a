// Children by name along a path, properties assigned by path from stored
// values, and object references that turn empty with their object.
#include "support/error_of.h"
#include "runtime/ui/form_globals.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/error_numbers.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using kw::rt::Value;

using kw::test::errorOf;

// thisform.cnt_tagger.Cnt_Interface.Ole_ListView, and a column object held
// in an added property rather than as a child.
struct BridgeTree : ::testing::Test {
    // Declared first because the widgets below take its address as parent. It is also destroyed
    // last of the members, and deletes cnt, iface and list with it.
    QWidget form;
    QWidget* cnt = new QWidget(&form);
    QWidget* iface = new QWidget(cnt);
    QWidget* list = new QWidget(iface);
    // With no Qt parent to delete it, the label is owned here. It is destroyed before the form, so
    // the reference kept in the list's added property outlives its object for a moment at
    // teardown.
    std::unique_ptr<QLabel> headerOwner = std::make_unique<QLabel>(); // no child of the tree
    QLabel* header = headerOwner.get();

    void SetUp() override
    {
        form.setObjectName("frm_tagger");
        cnt->setObjectName("cnt_tagger");
        iface->setObjectName("Cnt_Interface");
        list->setObjectName("Ole_ListView");
        header->setObjectName("hdr");
        // The label's own name is hdr, so a path step called ColumnHeader can only succeed through
        // this property and not through a search by object name.
        kw::rt::addObjectProperty(list, "ColumnHeader", kw::rt::objectValue(header));
    }
};

TEST_F(BridgeTree, ChildrenAreFoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(kw::rt::findChildByName(&form, "CNT_TAGGER"), cnt);
    EXPECT_EQ(kw::rt::findChildByName(&form, "Cnt_Interface"), nullptr); // direct children only
    EXPECT_EQ(kw::rt::resolveObjectPath(&form, "cnt_tagger.cnt_interface.OLE_LISTVIEW"), list);
    // Blanks around each step are dropped before the name is compared.
    EXPECT_EQ(kw::rt::resolveObjectPath(&form, " cnt_tagger . Cnt_Interface "), iface);
    // A path without steps is the starting object itself.
    EXPECT_EQ(kw::rt::resolveObjectPath(&form, ""), &form);
    EXPECT_EQ(kw::rt::resolveObjectPath(&form, "cnt_tagger.Cnt_Interface.Ole_ListView.ColumnHeader"), header);

    // A step that finds nothing is an unknown member, while an empty step between two dots makes
    // the path itself malformed.
    EXPECT_EQ(errorOf([&] { kw::rt::resolveObjectPath(&form, "cnt_tagger.NoSuch"); }), kw::rt::err::UnknownMember);
    EXPECT_EQ(errorOf([&] { kw::rt::resolveObjectPath(&form, "cnt_tagger..x"); }), kw::rt::err::Syntax);
    // A property that holds no object is no step of a path.
    EXPECT_EQ(errorOf([&] { kw::rt::resolveObjectPath(&form, "cnt_tagger.objectName"); }), kw::rt::err::UnknownMember);
}

TEST_F(BridgeTree, PropertiesAreAssignedByPathFromStoredValues)
{
    // Rows of a stored definition: a property path and the value to give it.
    struct Row {
        // The last step names the property and the steps before it lead to its object, starting
        // from cnt. Cnt_Interface.Ole_ListView.ToolTip therefore walks cnt, iface and list, then
        // sets ToolTip on list.
        const char* path;
        Value value;
    } rows[] = {
        {"Cnt_Interface.Ole_ListView.ColumnHeader.Text", Value::character("Order No.")},
        {"Cnt_Interface.Ole_ListView.ToolTip", Value::character("Orders")},
        {"Cnt_Interface.Ole_ListView._InitialSortColumn", Value::character("2")},
        {"Cnt_Interface.Enabled", Value::logical(false)},
    };
    // Must come before the loop: assigning by path does not create a property, as the NoProp case
    // below shows.
    kw::rt::addObjectProperty(list, "_InitialSortColumn", Value::character(""));
    for (const Row& r : rows)
        kw::rt::setObjectPropertyByPath(cnt, r.path, r.value);

    EXPECT_EQ(header->text(), "Order No.");
    EXPECT_EQ(list->toolTip(), "Orders");
    EXPECT_FALSE(iface->isEnabled());
    for (const Row& r : rows)
        EXPECT_TRUE(kw::rt::objectPropertyByPath(cnt, r.path).sameAs(r.value)) << r.path;

    // A row naming no column or no property fails and changes nothing.
    EXPECT_EQ(errorOf([&] { kw::rt::setObjectPropertyByPath(cnt, "Cnt_Interface.NoList.Width", Value::integer(1)); }),
              kw::rt::err::UnknownMember);
    // Here the whole way to the object exists and only the property is missing, which gives a
    // different error from a missing object along the path.
    EXPECT_EQ(
        errorOf([&] { kw::rt::setObjectPropertyByPath(cnt, "Cnt_Interface.Ole_ListView.NoProp", Value::integer(1)); }),
        kw::rt::err::PropertyNotFound);
}

TEST_F(BridgeTree, ObjectReferencesReachMembersLikeTheLanguage)
{
    auto ref = std::make_shared<kw::rt::QObjectRef>(&form);
    EXPECT_EQ(ref->className(), "QWidget");
    auto child = ref->child("CNT_TAGGER");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->identity(), cnt);
    // Asking a reference for a missing child gives null, unlike resolveObjectPath, which raises an
    // error for the same thing.
    EXPECT_EQ(ref->child("nothing"), nullptr);
    EXPECT_TRUE(ref->hasProperty("name"));
    EXPECT_EQ(ref->property("Name").text(), "frm_tagger");
    ref->addProperty("xxtagxxx", Value::integer(4));
    EXPECT_EQ(ref->property("XXTAGXXX").integerValue(), 4);
    EXPECT_TRUE(ref->hasMethod("close"));

    // Two references to one object are the same object.
    EXPECT_TRUE(kw::rt::objectValue(cnt).sameAs(Value::object(child)));
    EXPECT_FALSE(kw::rt::objectValue(cnt).sameAs(kw::rt::objectValue(iface)));
    EXPECT_TRUE(kw::rt::objectValue(nullptr).isNull());
}

TEST(BridgeReference, AGlobalHoldingAnObjectTurnsEmptyWhenItIsDestroyed)
{
    kw::rt::MapFormGlobals globals;
    // Has no parent and is deleted by hand below. The global only refers to the widget and neither
    // owns it nor keeps it alive.
    auto* screen = new QWidget;
    screen->setObjectName("venscreen");
    globals.set("go_scr", kw::rt::objectValue(screen));
    const Value held = globals.get("GO_SCR");
    ASSERT_TRUE(held.isObject());
    EXPECT_TRUE(held.objectRef()->alive());
    EXPECT_EQ(kw::rt::toQObject(held), screen);

    delete screen;
    // The m. prefix names the same variable, and the global itself is still there; only the object
    // behind it is gone.
    const Value after = globals.get("m.go_scr");
    EXPECT_FALSE(after.objectRef()->alive());
    EXPECT_EQ(kw::rt::toQObject(after), nullptr);
    // On a dead reference the questions alive, hasProperty and hasMethod answer false, while
    // reading, writing, calling or asking for a child raises NotAnObject. Code can therefore test
    // a reference before using it.
    EXPECT_FALSE(after.objectRef()->hasProperty("Name"));
    EXPECT_FALSE(after.objectRef()->hasMethod("close"));
    std::vector<Value> none;
    EXPECT_EQ(errorOf([&] { after.objectRef()->property("Name"); }), kw::rt::err::NotAnObject);
    EXPECT_EQ(errorOf([&] { after.objectRef()->setProperty("Name", Value::character("x")); }),
              kw::rt::err::NotAnObject);
    EXPECT_EQ(errorOf([&] { after.objectRef()->call("close", none); }), kw::rt::err::NotAnObject);
    EXPECT_EQ(errorOf([&] { after.objectRef()->child("x"); }), kw::rt::err::NotAnObject);
    // A name that was never set is a different error from a global whose object has been
    // destroyed.
    EXPECT_EQ(errorOf([&] { globals.get("nosuch"); }), kw::rt::err::VariableNotFound);
}

} // namespace
