// The bound check box: its start from the global value, what a click
// stores, the return to the remembered state after Refresh, and its
// caption and enabling.
#include "classes/base_controls/chk_base.h"
#include "classes/base_form/frm_base.h"
#include "controls_fixture.h"
#include "support/base_form_demo.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class CheckBoxes : public ControlsTest {
protected:
    kw::classes::chk_base* box = nullptr;
    void bound(const Value& truevalue, const Value& falsevalue = Value::logical(false))
    {
        show([&](kw::rt::Form& f) {
            box = new kw::classes::chk_base(&f, "chk_prompt");
            box->setMemvarname("gcprompt");
            box->setTruevalue(truevalue);
            box->setFalsevalue(falsevalue);
            box->setGeometry(10, 10, 200, 24);
        });
    }
};

TEST_F(CheckBoxes, StartsFromTheGlobalValueAndStoresWhatTheUserChose)
{
    struct Case {
        Value global, truevalue, falsevalue;
        bool ticked;
        Value afterClick;
    };
    const Case cases[] = {
        {chars("1"), chars("1"), chars("0"), true, chars("0")},
        {chars("0"), chars("1"), chars("0"), false, chars("1")},
        {num(1), num(1), num(0), true, num(0)},
        {chars("Y"), chars("Y"), Value::logical(false), true, Value::logical(false)},
        {chars("N "), chars("Y"), chars("N"), false, chars("Y")},
    };
    for (const Case& c : cases) {
        set("gcprompt", c.global);
        bound(c.truevalue, c.falsevalue);
        EXPECT_EQ(box->isChecked(), c.ticked);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 12));
        EXPECT_NE(box->isChecked(), c.ticked);
        const Value after = get("gcprompt");
        EXPECT_EQ(after.kind(), c.afterClick.kind());
        if (after.isCharacter())
            EXPECT_EQ(after.text(), c.afterClick.text());
        else if (after.isNumber())
            EXPECT_EQ(after.number(), c.afterClick.number());
        else
            EXPECT_EQ(after.logical(), c.afterClick.logical());
    }
}

TEST_F(CheckBoxes, RefreshPutsTheRememberedStateBackOnlyAfterTheRefreshButton)
{
    set("gcprompt", chars("1"));
    set("src", num(1));
    bound(chars("1"), chars("0"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_EQ(text("gcprompt"), "0");
    box->onRefresh(); // src 1: Save was the last button
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(text("gcprompt"), "0");
    set("src", num(2));
    box->onRefresh();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(text("gcprompt"), "1");
}

TEST_F(CheckBoxes, WithoutATrueValueTheBoxIsNotBound)
{
    set("gcprompt", chars("1"));
    set("src", num(2));
    bound(chars(""));
    EXPECT_FALSE(box->bound());
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    box->onRefresh();
    EXPECT_TRUE(box->isChecked());
}

// A form whose field rights turn the box off.
class RightsForm : public kw::classes::frm_base {
public:
    RightsForm() { setObjectName("frm_xxdemo"); }
};

TEST_F(CheckBoxes, CaptionByKeyAndEnablingByTheFormsFieldRights)
{
    messages({{"_SAR0HHG8O", "Prompt", "\\<Prompt for size scale"}});
    writeDemoTables(home_);
    writeFieldRights(home_, {{"DEM.CHK_OFF", false, false, ""}});
    RightsForm form;
    auto* keyed = new kw::classes::chk_base(&form, "chk_prompt");
    keyed->setCaption("Design");
    keyed->setCheck_id("_SAR0HHG8O");
    auto* off = new kw::classes::chk_base(&form, "chk_off");
    std::vector<Value> none;
    ASSERT_TRUE(form.create(none));
    EXPECT_EQ(keyed->caption(), "\\<Prompt for size scale");
    EXPECT_EQ(keyed->text(), "&Prompt for size scale");
    EXPECT_TRUE(keyed->isEnabled());
    EXPECT_FALSE(off->isEnabled());
}

} // namespace
} // namespace kw::test
