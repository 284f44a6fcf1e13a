// The one-list form: its size, the one button that always answers OK and
// writes the highlighted row, Escape without action, and a long list that
// scrolls sideways.
#include "classes/base_controls/lst_base.h"
#include "lists/list_forms/list_form_fixture.h"
#include "runtime/ui/key_bindings.h"

#include <QScrollBar>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the one-list form over an array of numbered rows and checks what it leaves behind. Each
// test fills the array and its count, sets the pointer m.xxon, then calls run(), whose step works
// on the open form and must close it. The answer comes back in shared variables: oc for the button
// and m.xxon for the row. The checks on those variables therefore stand after run() has returned.
class OneList : public ListFormTest {
protected:
    void SetUp() override
    {
        ListFormTest::SetUp();
        definitions["_ONE000001"] = {"xxone", "m.xxon", "m.noon", 2};
        current(definitions["_ONE000001"]);
    }
    // The texts are padded to the given width because the length of the first row decides how wide
    // the list becomes. The count is a variable of its own, so a test can set it to 0 while the
    // array still holds a row.
    void rows(int count, int width)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) {
            std::string t = "Row " + std::to_string(i);
            t.resize(static_cast<size_t>(width), ' ');
            lines.push_back(t);
        }
        array("xxone", texts(lines));
        set("noon", Value::numeric(count, 0));
    }
    static kw::classes::lst_base* list(kw::rt::Form& f) { return f.findChild<kw::classes::lst_base*>("lst_list"); }
};

TEST_F(OneList, TheButtonAnswersOkWithTheHighlightedRow)
{
    rows(3, 10);
    set("xxon", Value::numeric(2, 0));
    const size_t depth = kw::rt::keyBindings().depth();
    run("xxavrxxx", {Value::character("Pick one")}, [depth](kw::rt::Form& f) {
        EXPECT_EQ(f.size(), QSize(289, 145));
        EXPECT_EQ(f.windowTitle(), "Pick one");
        // The form opens on the row the pointer already held, here 2, not on the first row.
        EXPECT_EQ(list(f)->listIndex(), 2);
        EXPECT_EQ(f.findChild<QWidget*>("cmd_oc_cancel"), nullptr);
        auto* ok = f.findChild<QWidget*>("cmd_oc_ok");
        auto* count = f.findChild<QWidget*>("txt_no_list_items");
        EXPECT_EQ(ok->geometry().left(), 12);
        // With no Cancel button, OK stretches from the left margin up to 13 short of the count
        // box.
        EXPECT_EQ(ok->geometry().right() + 1, count->geometry().left() - 13);
        EXPECT_EQ(kw::rt::keyBindings().depth(), depth + 1);
        // The form's own level of key bindings takes Escape, so dispatch answers true although
        // nothing happens.
        EXPECT_TRUE(kw::rt::keyBindings().dispatch({"ESC", 0})); // no action
        EXPECT_FALSE(f.isReleased());
        highlight(list(f), 3);
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(number("xxon"), 3);
    EXPECT_FALSE(globals().exists("gn_list_line"));
    EXPECT_EQ(kw::rt::keyBindings().depth(), depth);
}

TEST_F(OneList, ALongListScrollsSidewaysAndAnEmptyOneIsDisabled)
{
    rows(100, 120);
    set("xxon", Value::numeric(1, 0));
    run("xxavrxxx", {Value::character("Wide")}, [](kw::rt::Form& f) {
        EXPECT_EQ(f.size(), QSize(639, 417));
        EXPECT_EQ(list(f)->width(), 867);
        auto* scroll = f.findChild<QScrollBar*>("HScrollBar");
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->isVisible());
        EXPECT_EQ(scroll->geometry(), QRect(0, 417 - 16, 639, 16));
        // Scrolled to the end, the list's right end shows inside the form.
        scroll->setValue(scroll->maximum());
        // The list of 867 and its two margins of 12 need 891, which is 252 more than the form's
        // 639. Scrolled fully, the list starts at 12 - 252 = -240 and ends at 627, leaving the
        // right margin.
        EXPECT_EQ(list(f)->geometry().right() + 1 + 12, 639);
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });

    rows(1, 10);
    set("noon", Value::numeric(0, 0));
    run("xxavrxxx", {Value::character("Empty")}, [](kw::rt::Form& f) {
        EXPECT_FALSE(list(f)->isEnabled());
        // OK stays on for an empty list: it is the only button, and Escape does nothing on this
        // form.
        EXPECT_TRUE(f.findChild<QWidget*>("cmd_oc_ok")->isEnabled());
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(number("xxon"), 1); // the pointer keeps its row
}

} // namespace
} // namespace kw::test
