// Colours of list-view elements from the themes of cth, and the box that
// reports a faulty element or colour.
#include "lists/listview_setup/colour_themes.h"
#include "lists/listview_setup/programmer_message.h"
#include "tests/lists/listview_setup/listview_fixture.h"

namespace kw::test {
namespace {

using kw::lists::colourNumber;
using kw::lists::kThemeGrey;
using kw::lists::listview_colorthemes;

// Looks colours up by element and theme name, directly and through the interpreter, and checks
// both the colour returned and the message box shown for faulty input. Tests add their own rows to
// the theme table with theme(), next to the themes already there, and the lookup then opens the
// table for itself. A box is announced with expectBox before the call that shows it, and its text
// is read afterwards from the last entry of shown(). The clipboard carries over from one call to
// the next, which the last test relies on.
class ColourThemeTest : public ListViewTest {
protected:
    // Closes the area after appending, so that a test starts its lookups with the table closed and
    // can check that they leave it so.
    static void theme(const std::string& name, const std::string& element, const std::string& rgb)
    {
        appendRow(kw::core::kColourThemeArea,
                  {{"clrthm_nam", text(name)}, {"clrthm_var", text(element)}, {"clrthm_rgb", text(rgb)}});
        areas().close(kw::core::kColourThemeArea);
    }
};

TEST_F(ColourThemeTest, ElementOfAThemeIsItsColourElseGrey)
{
    // Letter case and blanks around names or numbers do not matter: the NIGHT and night rows
    // belong to one theme, and " lr2bc " finds the row stored as lr2bc. LR2BC therefore has two
    // rows, and the first, 1,2,3, wins over 9,9,9.
    theme("NIGHT", "LR1BC", " 10, 20 ,30 ");
    theme("night", "lr2bc", "1,2,3");
    theme("NIGHT", "LR2BC", "9,9,9"); // a second row of an element does not count
    struct Case {
        const char* element;
        const char* theme;
        int32_t colour;
    };
    const Case cases[] = {
        {"LR1BC", "NIGHT", colourNumber(10, 20, 30)},
        {" lr2bc ", " Night ", colourNumber(1, 2, 3)},
        {"LR1BC", "", colourNumber(255, 255, 255)}, // the default theme GRAY
        {"LR1SBC", "GRAY", colourNumber(96, 96, 96)},
        {"LR1BC", "BLUE", kThemeGrey},                  // a theme cth does not hold
        {"LR1FC", "NIGHT", kThemeGrey},                 // no fall-back to GRAY element by element
        {"CAPBC", "SAND", colourNumber(236, 224, 196)}, // the second theme the demo ships
    };
    for (const Case& c : cases)
        EXPECT_EQ(listview_colorthemes(c.element, c.theme), c.colour) << c.element << " " << c.theme;
    // The lookups opened the table themselves, so they must also have closed it.
    EXPECT_FALSE(areas().used(kw::core::kColourThemeArea));

    // Open before, it stays open.
    kw::core::xxopen(kw::core::kColourThemeArea);
    EXPECT_EQ(listview_colorthemes("LR2BC", "GRAY"), colourNumber(240, 240, 240));
    EXPECT_TRUE(areas().used(kw::core::kColourThemeArea));
}

TEST_F(ColourThemeTest, FaultyElementsAndColoursShowAProgrammerMessageAndGiveGrey)
{
    // Three ways for a colour to be faulty: two parts instead of three, a part above 255, and a
    // word in place of numbers.
    theme("BROKEN", "LR1BC", "255,0");
    theme("BROKEN", "LR2BC", "300,0,0");
    theme("BROKEN", "LR1FC", "red");
    struct Case {
        const char* element;
        const char* theme;
        const char* text;
        const char* clipboard; // "" for none
    };
    // An unknown element name goes to the clipboard as passed, a faulty colour as stored in its
    // row. An empty element leaves nothing to copy, so its box has no clipboard line.
    const Case cases[] = {
        {"", "GRAY", "The value of parameter \"tcObject\" is empty.", ""},
        {"frmBC", "GRAY",
         "The value of parameter \"tcObject\" does not match known variables in FUNCTION ListView_ColorThemes.",
         "frmBC"},
        {"LR1BC", "BROKEN", "The colour of element LR1BC in colour theme BROKEN", "255,0"},
        {"LR2BC", "BROKEN", "The colour of element LR2BC in colour theme BROKEN", "300,0,0"},
        {"LR1FC", "BROKEN", "The colour of element LR1FC in colour theme BROKEN", "red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ui_->expectBox(1, c.text);
        EXPECT_EQ(listview_colorthemes(c.element, c.theme), kThemeGrey);
        const auto& shown = ui_->shown().back();
        EXPECT_EQ(shown.title, "Programmer Message");
        EXPECT_EQ(shown.boxType, 64 + 4096);
        EXPECT_EQ(shown.timeoutMs, 50000);
        const std::string tail = std::string("\n\n_CLIPBOARD contains:  \"") + c.clipboard + "\"";
        // With a value to copy, only the end of the box text is compared, since the table does not
        // hold the whole message; without one the text must be exactly the message.
        if (*c.clipboard) {
            EXPECT_EQ(shown.text.substr(shown.text.size() - tail.size()), tail);
            EXPECT_EQ(kw::rt::clipboardText(), c.clipboard);
        } else {
            EXPECT_EQ(shown.text, c.text);
        }
    }
}

TEST_F(ColourThemeTest, StoredCodeAsksForAColourAndShowsAProgrammerMessage)
{
    kw::rt::Interpreter& in = kw::core::programRuntime().interpreter;
    EXPECT_EQ(in.runLines("listview_colorthemes('LR2BC', 'GRAY')", true).number(), colourNumber(240, 240, 240));
    ui_->expectBox(1, "Check the row");
    // The number 42 is turned into text, for the box as well as for the clipboard.
    in.runLines("=programmer_message('Check the row', 42)");
    EXPECT_EQ(ui_->shown().back().text, "Check the row\n\n_CLIPBOARD contains:  \"42\"");
    EXPECT_EQ(kw::rt::clipboardText(), "42");
    ui_->expectBox(1, "Nothing to copy");
    // A value of blanks counts as nothing to copy: the box shows the bare message, and the
    // clipboard keeps the 42 of the call before, so the order of the two calls matters.
    in.runLines("=programmer_message('Nothing to copy', '   ')");
    EXPECT_EQ(ui_->shown().back().text, "Nothing to copy");
    EXPECT_EQ(kw::rt::clipboardText(), "42");
}

} // namespace
} // namespace kw::test
