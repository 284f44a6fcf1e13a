// An array list view given a definition id builds its list from the
// pick-list dictionary and takes its buttons from the definition.
#include "lists/array_listview/xxlistview.h"
#include "lists/array_listview/xxlistviewbtn.h"
#include "runtime/ui/form.h"
#include "support/lists_fixture.h"

#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

TEST_F(ListsTest, AListViewWithADefinitionIdBuildsItsList)
{
    scannedCustomers("_TLVW00001");
    kw::rt::WorkArea& dictionary = area(kw::core::kArrayArea);
    dictionary.goBottom();
    dictionary.replace("COL_WIDTH", Value::character("150,60"));
    dictionary.replace("ARR_PROMPT", Value::character("Customer,Number"));
    dictionary.replace("COL_SORT", Value::character("1,4"));
    dictionary.flush();

    kw::rt::Form form;
    form.setModal(false);
    auto* l = new kw::lists::xxlistview(&form);
    l->setProperty("array_id", QString("_TLVW00001"));
    l->setGeometry(10, 30, 300, 150);
    std::vector<Value> none;
    ASSERT_TRUE(form.create(none));
    form.Show();
    EXPECT_EQ(l->rowSource(), "xxtest");
    EXPECT_EQ(l->countName(), "m.note");
    ASSERT_EQ(l->listCount(), 3);
    EXPECT_EQ(l->List(1, 1).trimmed(), "Alpha");
    auto* byNumber = form.findChild<kw::lists::xxlistviewbtn*>("xxlistviewbtn2");
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(byNumber->label()->text(), "Number");
    QTest::mouseClick(byNumber->label(), Qt::LeftButton);
    QTest::mouseClick(byNumber->label(), Qt::LeftButton); // descending by the customer number
    EXPECT_EQ(l->List(1, 1).trimmed(), "Gamma");
    EXPECT_EQ(l->List(3, 1).trimmed(), "Alpha");
}

} // namespace
} // namespace kw::test
