// Shortcut menus built from arrays: which command each shape of array runs,
// the disabled items and shortcut texts, and the calls that run nothing.
#include "classes/base_controls/menulib.h"
#include "controls_fixture.h"
#include "runtime/ui/object_bridge.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs showmenu over arrays of one to four columns and checks which command was carried out. The
// commands in the cells assign gcran, so that global tells which one ran. The scripted user
// interface ui_ makes the choice: expectMenu names the item, counted from 1 with 0 for none, and
// has to come before showmenu. The result is true where a command ran and false where none did.
class ShortcutMenus : public ControlsTest {
protected:
    // A public array of texts.
    Value rows(const std::vector<std::vector<std::string>>& cells)
    {
        // The first row sets the width for the whole array, so cells needs at least one row, and
        // no row may be longer than the first.
        const int cols = static_cast<int>(cells.front().size());
        // A single column is dimensioned with 0 columns, which makes a one-dimensional array; its
        // elements are then set with column 0 as well.
        globals().dimension("lamenu", static_cast<int>(cells.size()), cols > 1 ? cols : 0, kw::rt::VarScope::Public);
        for (size_t r = 0; r < cells.size(); ++r)
            for (size_t c = 0; c < cells[r].size(); ++c)
                globals().setElement("lamenu", static_cast<int>(r + 1), cols > 1 ? static_cast<int>(c + 1) : 0,
                                     chars(cells[r][c]));
        return get("lamenu");
    }
    kw::classes::menulib menu;
};

TEST_F(ShortcutMenus, EachShapeOfArrayRunsItsCommand)
{
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> cells;
        int chosen;
        const char* ran; // the value of gcran afterwards
    };
    // Column 2 is run only when the array has exactly two columns. In the third case two blanks
    // count as an empty command; in the fourth the chosen row holds gcran = 'open', yet the
    // default runs.
    const Case cases[] = {
        {"one column: the default", {{"Open"}, {"Print"}}, 2, "default"},
        {"two columns: the row's command", {{"Open", "gcran = 'open'"}, {"Print", "gcran = 'print'"}}, 2, "print"},
        {"two columns, empty command: the default", {{"Open", "gcran = 'open'"}, {"Print", "  "}}, 2, "default"},
        {"three columns: never column 2",
         {{"Open", "gcran = 'open'", ".F."}, {"Print", "gcran = 'print'", ".F."}},
         1,
         "default"},
        {"four columns: the default", {{"Open", "gcran = 'open'", ".F.", "CTRL+O"}}, 1, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("gcran", chars("nothing"));
        ui_->expectMenu(c.chosen);
        EXPECT_TRUE(menu.showmenu(rows(c.cells), chars("gcran = 'default'")));
        EXPECT_EQ(text("gcran"), c.ran);
    }
}

TEST_F(ShortcutMenus, AConditionDisablesItsItemAndTheShortcutIsShown)
{
    set("gllocked", Value::logical(true));
    ui_->expectMenu(0);
    EXPECT_FALSE(menu.showmenu(rows({{"Open", "", "gllocked", "CTRL+O"}, {"Print", "", "1 = 2", "CTRL+P"}}),
                               chars("gcran = 'default'")));
    const auto& shown = ui_->shown().back();
    ASSERT_EQ(shown.items.size(), 2u);
    // Column 3 is a condition that disables the item when true: gllocked is true, so Open is off,
    // while 1 = 2 is false and leaves Print on.
    EXPECT_FALSE(shown.items[0].enabled);
    EXPECT_TRUE(shown.items[1].enabled);
    EXPECT_EQ(shown.items[1].keyText, "CTRL+P");
}

TEST_F(ShortcutMenus, NothingRunsWithoutAUsableArrayAChoiceOrACommand)
{
    set("gcran", chars("nothing"));
    globals().dimension("lanumbers", 2, 0, kw::rt::VarScope::Public);
    // No argument, a text instead of an array, and an array without texts are each turned down
    // before a menu is shown, so shown() stays empty.
    EXPECT_FALSE(menu.showmenu());
    EXPECT_FALSE(menu.showmenu(chars("lamenu")));
    EXPECT_FALSE(menu.showmenu(get("lanumbers"))); // elements false, not texts
    EXPECT_TRUE(ui_->shown().empty());

    ui_->expectMenu(0);
    EXPECT_FALSE(menu.showmenu(rows({{"Open", "gcran = 'open'"}}), chars("gcran = 'default'")));
    // An item is chosen this time, but one column leaves only the default command, and that is
    // empty.
    ui_->expectMenu(1);
    EXPECT_FALSE(menu.showmenu(rows({{"Open"}}), chars("")));
    EXPECT_EQ(text("gcran"), "nothing");
}

TEST_F(ShortcutMenus, StoredCodeCallsItThroughTheObjectBridge)
{
    set("gcran", chars("nothing"));
    // With an empty default, only the command in column 2 can set gcran to open.
    std::vector<Value> args{rows({{"Open", "gcran = 'open'"}}), chars("")};
    ui_->expectMenu(1);
    EXPECT_TRUE(kw::rt::callObjectMethod(&menu, "ShowMenu", args).logical());
    EXPECT_EQ(text("gcran"), "open");
    std::vector<Value> none;
    EXPECT_TRUE(kw::rt::callObjectMethod(&menu, "deactivatemenu", none).logical());
}

} // namespace
} // namespace kw::test
