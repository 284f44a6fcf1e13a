// Environment switches, file commands and interface commands as the
// interpreter runs them.
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/scripted_ui.h"
#include "tests/runtime/lang/interp_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kwtest {
namespace {

// Runs command text through an interpreter and checks what it leaves behind: settings, files on
// disk, or the state of the scripted interface, the key bindings and the menus. A command that
// should be refused is run inside errorOf, which hands back its error number. The file tests point
// the program folder at a temporary directory and put the old one back afterwards. The interface
// tests make the fixture's interpreter the command runner, so texts bound to keys and menus act on
// the same variables as the lines run directly.
TEST(InterpSet, SwitchesChangeTheSettingsInForce)
{
    InterpFixture f;
    f.in.runLines("SET EXACT ON\r\nSET DELE ON\r\nSET CENTURY ON\r\nSET CENTURY TO 19 ROLLOVER 30\r\n"
                  "SET DATE TO BRITISH\r\nSET MARK TO '-'\r\nSET DECIMALS TO 4\r\nSET UDFPARMS TO REFERENCE\r\n"
                  "SET HOURS TO 24\r\nSET STRICTDATE TO 0\r\nSET SAFETY OFF");
    EXPECT_TRUE(f.s.exact);
    EXPECT_TRUE(f.s.deleted);
    EXPECT_TRUE(f.s.century);
    EXPECT_EQ(f.s.centuryBase, 19);
    EXPECT_EQ(f.s.rollover, 30);
    EXPECT_EQ(f.s.dateOrder, DateOrder::British);
    EXPECT_EQ(f.s.dateMark, '-');
    EXPECT_EQ(f.s.decimals, 4);
    EXPECT_TRUE(f.s.udfParmsByReference);
    EXPECT_TRUE(f.s.hours24);
    EXPECT_FALSE(f.s.strictDate);
    EXPECT_FALSE(f.s.safety);
    // The evaluator sees them at once.
    EXPECT_FALSE(f.in.runLines("'abc' = 'ab'", true).logical());
    // With exact on, 'ab' is padded and differs from 'abc'. With it off, the comparison stops at
    // the end of the right text, so the same expression turns true.
    f.in.runLines("SET EXACT OFF");
    EXPECT_TRUE(f.in.runLines("'abc' = 'ab'", true).logical());

    // Accepted because they change nothing here.
    f.in.runLines("SET TALK OFF\r\nSET CONSOLE OFF\r\nSET BELL TO 512, 2\r\nSET CLASSLIB TO xx ADDITIVE\r\n"
                  "SET LIBRARY TO xmsg71 ADDITIVE\r\nSET ESCAPE OFF\r\nSET ENGINEBEHAVIOR 70\r\nSET CURSOR ON\r\n"
                  "SET CONFIRM ON\r\nON ESCAPE");
    // An unknown switch and an unknown value for a known switch are both syntax errors.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("SET FROBNICATE ON"); }), err::Syntax);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("SET EXACT MAYBE"); }), err::Syntax);
    // RUN and its short form ! are recognised but refused, so the error is NotAvailable and not
    // Syntax.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("RUN rm -rf /"); }), err::NotAvailable);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("! rm -rf /"); }), err::NotAvailable);
}

// Gives each test an empty program folder of its own. The folder is set through free functions and
// outlives the fixture, hence the saved copy.
class InterpFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The old folder has to be read before it is replaced, or TearDown would have nothing to
        // put back.
        saved = programFolder();
        setProgramFolder(dir.path().toStdString());
    }
    void TearDown() override { setProgramFolder(saved); }
    bool exists(const char* rel) const { return QFile::exists(QDir(dir.path()).filePath(rel)); }
    // The file is closed when the QFile goes out of scope, so the text is on disk before a command
    // looks for it. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void write(const char* rel, const char* text)
    {
        QFile file(QDir(dir.path()).filePath(rel));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
    std::string saved;
    InterpFixture f;
};

TEST_F(InterpFiles, CopyRenameEraseAndFolders)
{
    write("a.txt", "one");
    // Each command needs the one before it: the folder must exist for the copy, and the copy for
    // the rename. Only sub/c.txt is left at the end.
    f.in.runLines("MD sub\r\nCOPY FILE a.txt TO sub\\b.txt\r\nRENAME sub\\b.txt TO sub\\c.txt\r\nERASE a.txt");
    EXPECT_FALSE(exists("a.txt"));
    EXPECT_FALSE(exists("sub/b.txt"));
    EXPECT_TRUE(exists("sub/c.txt"));
    // Renaming onto a file that exists would lose it: refused.
    write("d.txt", "keep");
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("RENAME sub\\c.txt TO d.txt"); }), 7);
    EXPECT_TRUE(exists("d.txt"));
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("ERASE nosuch.txt"); }), err::FileNotFound);
    // The parentheses make the name an expression, so the file erased is d.txt and not one called
    // lcName.
    f.g.setPublic("lcName", Value::character("d.txt"));
    f.in.runLines("DELETE FILE (lcName)");
    EXPECT_FALSE(exists("d.txt"));
    // Stored code may not reach outside the program folder.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("ERASE ..\\outside.txt"); }), err::InvalidPath);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("COPY FILE sub\\c.txt TO /tmp/kw_leak.txt"); }), err::InvalidPath);
}

TEST_F(InterpFiles, SaveAndRestoreValues)
{
    f.g.setPublic("r", Value());
    // The first RESTORE clears the variables in force, so zz is gone and TYPE gives U. The second
    // is ADDITIVE and leaves the new zz alone, giving N. With 'x' and 3 restored from the file, r
    // becomes x3UN.
    f.program("lcA = 'x'\r\nlnB = 3\r\nzz = 1\r\nSAVE TO vals ALL LIKE l*\r\n"
              "RELEASE lcA, lnB\r\nRESTORE FROM vals\r\nr = lcA + TRANSFORM(lnB) + TYPE('zz')\r\n"
              "zz = 1\r\nRESTORE FROM vals ADDITIVE\r\nr = r + TYPE('zz')");
    EXPECT_EQ(f.text("r"), "x3UN");
    EXPECT_TRUE(exists("vals.mem"));
}

class InterpUi : public test::UiTest {
protected:
    void SetUp() override
    {
        test::UiTest::SetUp();
        // Comes after the base set-up. From here on, command texts stored by ON KEY and ON
        // SELECTION run in f.in and see the variables of f.g.
        installAsCommandRunner(f.in);
    }
    InterpFixture f;
};

TEST_F(InterpUi, WaitWindowKeyboardAndStatus)
{
    f.in.runLines("WAIT WINDOW 'Saving...' NOWAIT\r\nWAIT 'Done' WINDOW TIMEOUT 2\r\nSET MESSAGE TO 'Ready'");
    ASSERT_EQ(scripted->waitWindows().size(), 2u);
    EXPECT_EQ(scripted->waitWindows()[0].text, "Saving...");
    EXPECT_TRUE(scripted->waitWindows()[0].noWait);
    EXPECT_EQ(scripted->waitWindows()[1].timeoutSeconds, 2);
    EXPECT_EQ(scripted->status(), "Ready");
    f.in.runLines("WAIT CLEAR");
    EXPECT_EQ(scripted->waitWindowText(), "");

    f.in.runLines("KEYBOARD '{ENTER}'");
    // The label in braces is one keystroke, not seven characters.
    EXPECT_EQ(keyboard().pending(), 1u);
    f.in.runLines("CLEAR TYPEAHEAD");
    EXPECT_TRUE(keyboard().empty());
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("REPORT FORM xxorders PREVIEW"); }), err::NotAvailable);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("READ EVENTS"); }), err::NotAvailable);
}

TEST_F(InterpUi, KeyBindingsRunCommandTexts)
{
    f.g.setPublic("gnPressed", Value::numeric(0, 0));
    // What follows the label is stored, not run: gnPressed stays 0 until the dispatch below makes
    // it 1.
    f.in.runLines("ON KEY LABEL F10 gnPressed = gnPressed + 1");
    EXPECT_TRUE(keyBindings().dispatch(strokeOfLabel("F10")));
    EXPECT_EQ(f.num("gnPressed"), 1);
    // PUSH KEY CLEAR stacks the bindings and empties the current set; POP KEY brings F10 back.
    f.in.runLines("PUSH KEY CLEAR");
    EXPECT_FALSE(keyBindings().isBound("F10"));
    f.in.runLines("POP KEY");
    EXPECT_TRUE(keyBindings().isBound("F10"));
    // A label without a command removes the binding.
    f.in.runLines("ON KEY LABEL F10");
    EXPECT_FALSE(keyBindings().isBound("F10"));
}

TEST_F(InterpUi, MenuDefinitions)
{
    f.g.setPublic("gcChosen", Value::character(""));
    f.g.setPublic("glSkip", Value::logical(false));
    f.g.setPublic("gcPrompt", Value::character("\\<Name"));
    // The separator counts as a bar, so the popup has two. The prompt is taken from gcPrompt's
    // value, while SKIP FOR is kept as a condition and evaluated again whenever the bar's state is
    // asked for.
    f.program("DEFINE POPUP sortcustom SHORTCUT\r\n"
              "DEFINE BAR 1 OF sortcustom PROMPT gcPrompt SKIP FOR glSkip\r\n"
              "DEFINE BAR 2 OF sortcustom PROMPT '\\-'\r\n"
              "ON SELECTION BAR 1 OF sortcustom gcChosen = 'name'\r\n"
              "DEFINE PAD find OF _MSYSMENU PROMPT 'F\\<ind' KEY CTRL+F, 'Ctrl+F'\r\n"
              "ON SELECTION PAD find OF _MSYSMENU gcChosen = gcChosen + 'find'\r\n");
    ASSERT_TRUE(menus().hasPopup("SORTCUSTOM"));
    EXPECT_EQ(menus().popup("SORTCUSTOM").bars.size(), 2u);
    EXPECT_EQ(menus().popup("SORTCUSTOM").bars[0].prompt, "\\<Name");
    EXPECT_TRUE(menus().chooseBar("SORTCUSTOM", 1));
    EXPECT_EQ(f.text("gcChosen"), "name");
    // Changing the variable is enough to disable the bar; it is not defined again.
    f.in.runLines("glSkip = .T.");
    EXPECT_FALSE(menus().isBarEnabled("SORTCUSTOM", 1));
    // The pad's command appends to the text left by the bar, so namefind shows that both ran, in
    // this order.
    EXPECT_TRUE(menus().dispatchShortcut("CTRL+F"));
    EXPECT_EQ(f.text("gcChosen"), "namefind");
    // The push must come before SET SYSMENU TO empties the menu, so that the pop can bring the one
    // pad back.
    f.in.runLines("PUSH MENU _MSYSMENU\r\nSET SYSMENU TO\r\n");
    EXPECT_TRUE(menus().menu(kSystemMenu).pads.empty());
    f.in.runLines("POP MENU _MSYSMENU\r\nRELEASE POPUPS sortcustom");
    EXPECT_EQ(menus().menu(kSystemMenu).pads.size(), 1u);
    EXPECT_FALSE(menus().hasPopup("SORTCUSTOM"));
}

} // namespace
} // namespace kwtest
