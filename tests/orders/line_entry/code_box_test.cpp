// The code box of the line-entry screens over the demo installation: which
// list screen F2 opens for a list named by a list-view definition for the
// vendor, for every vendor or not at all; F2 and the current-control
// reference only while the box has the focus; a dependency value that is
// empty keeps the box from being entered.
#include "classes/base_controls/txt_base.h"
#include "orders/line_entry/cnt_lin_pcd.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/key_bindings.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using Screen = kw::orders::cnt_lin_pcd::ListScreen;

class CodeBox : public WorkingLinesTest {
protected:
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        appendRow(kw::core::kArrayArea, {{"A_ID", text("_GALSTYLE1")},
                                         {"ARR", text("xxstyles")},
                                         {"XX", text("m.xxst")},
                                         {"NV", text("m.nost")},
                                         {"NC", num(3)},
                                         {"WHERE", text(".F.")}});
    }
    void listView(const char* vendor, const char* name)
    {
        appendRow(kw::core::kListViewArea,
                  {{"LV_VEN", text(vendor)}, {"LV_APP", text("KWANTA")}, {"LV_LVNAME", text(name)}});
    }
    std::unique_ptr<kw::orders::cnt_lin_pcd> box()
    {
        auto b = std::make_unique<kw::orders::cnt_lin_pcd>();
        b->setProperty("array_id", "_GALSTYLE1");
        b->setProperty("prompt_name", "Style Code");
        b->create();
        return b;
    }
};

TEST_F(CodeBox, TheListScreenFollowsTheListViewDefinitions)
{
    auto b = box();
    EXPECT_EQ(b->listScreen(), Screen::OlderLists) << "no list-view definition";
    listView("", "XXSTYLES");
    EXPECT_EQ(b->listScreen(), Screen::TaggerForAll);
    listView("QEL", "XXSTYLES");
    EXPECT_EQ(b->listScreen(), Screen::TaggerForVendor) << "the vendor's own first";
    b->setProperty("listviewname", "styles_lv");
    EXPECT_EQ(b->listScreen(), Screen::OlderLists) << "another list-view name";
    listView("", "STYLES_LV");
    EXPECT_EQ(b->listScreen(), Screen::TaggerForAll);
}

TEST_F(CodeBox, F2BelongsToTheBoxWhileItHasTheFocus)
{
    auto b = box();
    EXPECT_EQ(b->txtPrompt()->text().toStdString(), "Style Code");
    b->txtCode()->setText("OLD");
    b->gotFocus();
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F2"));
    EXPECT_TRUE(globals().exists("ocurrentcontrol"));
    EXPECT_NE(b->txtPrompt()->text().toStdString().find("F2"), std::string::npos) << "the F2 hint";
    EXPECT_EQ(b->txtCode()->text().toStdString(), "") << "code and description emptied";
    b->lostFocus();
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F2"));
    EXPECT_FALSE(globals().exists("ocurrentcontrol"));
    EXPECT_EQ(b->txtPrompt()->text().toStdString(), "Style Code");
}

} // namespace
} // namespace kw::test
