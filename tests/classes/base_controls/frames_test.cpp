// The page frame's bold tab, the framing shape's accent border, and the
// option group's first choice.
#include "classes/base_controls/pgf_base.h"
#include "classes/base_controls/plain_controls.h"
#include "classes/base_form/frm_base.h"
#include "controls_fixture.h"
#include "runtime/ui/object_bridge.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class Frames : public ControlsTest {};

TEST_F(Frames, TheActivePagesTabIsBoldAfterEveryClickAndRefresh)
{
    kw::classes::pgf_base* pages = nullptr;
    show([&](kw::rt::Form& f) {
        pages = new kw::classes::pgf_base(&f);
        pages->setGeometry(10, 10, 300, 200);
    });
    EXPECT_EQ(pages->count(), 1);
    EXPECT_TRUE(pages->bar()->isBold(0));
    pages->addPage("Second");
    pages->addPage("Third");
    // The tab bar counts from 0 and ActivePage from 1, so the tab at index 2 is page 3.
    QTest::mouseClick(pages->bar(), Qt::LeftButton, {}, pages->bar()->tabRect(2).center());
    EXPECT_EQ(pages->activePage(), 3);
    EXPECT_TRUE(pages->bar()->isBold(2));
    EXPECT_FALSE(pages->bar()->isBold(0));
    // A page changed by code shows bold once the frame is refreshed.
    kw::rt::setObjectProperty(pages, "ActivePage", num(2));
    pages->onRefresh();
    EXPECT_TRUE(pages->bar()->isBold(1));
}

TEST_F(Frames, TheFramingShapeGoesBehindAndTakesTheFormsAccent)
{
    // The form is only created, not shown, so the colour and the order of the children must be
    // settled by the time create() returns.
    kw::classes::frm_base form;
    form.setProperty("childhighlightbackcolor", QColor(12, 34, 56));
    // Qt keeps child widgets in stacking order, the hindmost first. The label is made before the
    // shape and so starts out behind it; the test expects the shape to end up directly before the
    // label in that list.
    auto* label = new QLabel("Ship to", &form);
    auto* frame = new kw::classes::shp_container(&form);
    std::vector<Value> none;
    ASSERT_TRUE(form.create(none));
    EXPECT_EQ(frame->borderColor(), QColor(12, 34, 56));
    EXPECT_EQ(form.children().indexOf(frame), form.children().indexOf(label) - 1);
}

TEST_F(Frames, OptionGroupStartsOnItsFirstOption)
{
    kw::classes::opt_base group;
    // Options count from 1, so a new group already has a choice.
    EXPECT_EQ(group.value(), 1);
    group.setValue(2);
    EXPECT_EQ(kw::rt::objectProperty(&group, "Value").number(), 2);
}

} // namespace
} // namespace kw::test
