// The menu programs the installation ships: asked for by name as the
// screens ask (get_menu), each puts its pad on the menu bar; the edit bars
// act on the focused control, the tag bars press the range keys, and the
// sort pad keeps the bars a screen added.
#include "core/messages/menu_names.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "support/demo_program_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

class InstallationMenus : public DemoRuntimeTest {
protected:
    // The prompts come back in the order the menu holds its pads, so the comparisons below check
    // order as well as presence.
    static std::vector<std::string> pads()
    {
        std::vector<std::string> out;
        for (const auto& p : kw::rt::menus().menu(kw::rt::kSystemMenu).pads)
            out.push_back(p.prompt);
        return out;
    }
    // Bars are chosen by number but looked up here by their exact prompt, hot-key mark included.
    // The bar's name must be numeric text, since std::stoi throws on anything else; 0 means no bar
    // has that prompt.
    static int barNumber(const std::string& popup, const std::string& prompt)
    {
        for (const auto& b : kw::rt::menus().popup(popup).bars)
            if (b.prompt == prompt)
                return std::stoi(b.name);
        return 0;
    }
};

TEST_F(InstallationMenus, EveryScreenMenuIsThere)
{
    const struct {
        const char* name;
        bool generic;
        const char* pad;
    } cases[] = {{"edit", false, "\\<Edit"}, {"editap", false, "\\<Edit"}, {"tag", true, "\\<Tag"},
                 {"P08", true, "\\<Sort"},   {"r09", true, "\\<Sort"},     {"o09", true, "\\<Sort"}};
    for (const auto& c : cases) {
        // Without this the pads of the earlier cases would pile up and the one-pad comparison
        // would fail from the second case on.
        kw::rt::menus().clearMenu();
        EXPECT_NO_THROW(kw::core::get_menu(c.name, c.generic)) << c.name;
        EXPECT_EQ(pads(), std::vector<std::string>{c.pad}) << c.name;
    }
    // Asked for twice (a screen runs it at every focus): one pad still.
    kw::core::get_menu("edit");
    // The loop's last case left its Sort pad on the bar, so Edit and Tag join behind it.
    kw::core::get_menu("tag", true);
    EXPECT_EQ(pads(), (std::vector<std::string>{"\\<Sort", "\\<Edit", "\\<Tag"}));
}

TEST_F(InstallationMenus, TheEditBarsActOnTheFocusedControl)
{
    QWidget window;
    auto* from = new QLineEdit("HARBOR INN", &window);
    auto* to = new QLineEdit(&window);
    to->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    // Keyboard focus only takes effect in the active window, and the edit bars find their control
    // by focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    kw::core::get_menu("edit");
    kw::rt::MenuSystem& m = kw::rt::menus();

    from->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(m.chooseBar("e_pop", barNumber("e_pop", "Select \\<All")));
    EXPECT_EQ(from->selectedText(), "HARBOR INN");
    m.chooseBar("e_pop", barNumber("e_pop", "\\<Copy"));
    to->setFocus();
    // The focus change is processed before the next bar is chosen, otherwise the paste could go to
    // the field it was copied from.
    QApplication::processEvents();
    m.chooseBar("e_pop", barNumber("e_pop", "\\<Paste"));
    EXPECT_EQ(to->text(), "HARBOR INN");
    // Undo takes back the paste alone, which returns the second field to its empty start.
    m.chooseBar("e_pop", barNumber("e_pop", "\\<Undo"));
    EXPECT_EQ(to->text(), "");
    from->setFocus();
    from->selectAll();
    QApplication::processEvents();
    m.chooseBar("e_pop", barNumber("e_pop", "Cu\\<t"));
    EXPECT_EQ(from->text(), "");
}

TEST_F(InstallationMenus, TheTagBarsPressTheRangeKeys)
{
    kw::core::get_menu("tag", true);
    kw::rt::Keyboard& k = kw::rt::keyboard();
    // Keys left waiting by earlier code would upset the count of two.
    k.clearTypeahead();
    kw::rt::menus().chooseBar("t_pop", barNumber("t_pop", "\\<Tag a Range"));
    kw::rt::menus().chooseBar("t_pop", barNumber("t_pop", "\\<Untag a Range"));
    // Asserted rather than expected, because the results of takeNext are dereferenced below. Keys
    // come out in the order they were pressed: F2 for tagging, then F3 for untagging.
    ASSERT_EQ(k.pending(), 2u);
    EXPECT_EQ(k.takeNext()->label, "F2");
    EXPECT_EQ(k.takeNext()->label, "F3");
}

TEST_F(InstallationMenus, TheSortPadKeepsTheScreensBars)
{
    kw::rt::MenuSystem& m = kw::rt::menus();
    // The menu system is shared, so a popup left by an earlier test is dropped first; the size of
    // one below then counts only the bar defined here.
    if (m.hasPopup("sortcustom"))
        m.releasePopup("sortcustom");
    kw::core::get_menu("P08", true);
    m.defineBar("sortcustom", 1, "\\<By Name");
    // The second request must leave the existing popup alone. Had it defined the popup afresh, the
    // bar added in between would be gone and the size would be 0.
    kw::core::get_menu("P08", true);
    ASSERT_EQ(m.popup("sortcustom").bars.size(), 1u);
    EXPECT_EQ(m.popup("sortcustom").bars[0].prompt, "\\<By Name");
}

} // namespace
} // namespace kw::test
