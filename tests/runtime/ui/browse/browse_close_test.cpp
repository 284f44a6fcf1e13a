// Closing the browse grid, each way, while it runs in a window of the
// program's with a toolbar above it; and the BROWSE command shown again in
// a loop, as the size run does.
#include "tests/runtime/ui/browse/browse_fixture.h"

#include "runtime/ui/key_bindings.h"
#include "runtime/ui/object_ref.h"

#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kw::rt::test {
namespace {

// The window the grid runs in: a toolbar whose Exit button sends Esc, as
// the size-run toolbars do, and room for the grid below it.
struct BrowseWindow {
    // Owns the layout, the toolbar and the button through Qt parents, so the raw exit pointer is
    // valid exactly as long as the window.
    QWidget window;
    QToolButton* exit = nullptr;
    BrowseWindow()
    {
        // The WINDOW xxbrowse clause of the BROWSE command finds the window by this name.
        window.setObjectName("xxbrowse");
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new QToolBar(&window);
        exit = new QToolButton(bar);
        exit->setObjectName("CmdExit");
        exit->setText("Exit");
        // The button does not close the grid itself; it puts an Esc into the typed keys. The
        // outcome is therefore the same as for the real key, and the cell's typing is dropped too.
        QObject::connect(exit, &QToolButton::clicked, [] { keyboard().type("{ESC}"); });
        bar->addWidget(exit);
        layout->addWidget(bar);
        window.resize(900, 400);
    }
};

struct CloseCase {
    const char* what;
    // Handed everything a way of closing may need: the grid for a key press, the window for its
    // button or close box, and the interpreter for stored code.
    std::function<void(BrowseGrid&, BrowseWindow&, Interpreter&)> close;
    BrowseOutcome outcome;
    bool typedKept; // the 4 typed into size 1 was stored
};

class BrowseClose : public BrowseTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(BrowseClose, EachWayOfClosingEndsTheRunWithItsOutcome)
{
    const CloseCase& c = GetParam();
    BrowseWindow host;
    BrowseOptions o = sizeRun();
    o.window = &host.window;
    grid = std::make_unique<BrowseGrid>(in, areas, kIttArea, o);
    // Lets the last case reach the grid by name from stored code, as oSizeRun.Release().
    g.setPublic("oSizeRun", objectValue(grid.get()));
    // Queued before the grid runs: down to record 2, right to size 1, then a 4 that is still being
    // typed when the close comes.
    keyboard().type("{DNARROW}{RIGHTARROW}4");
    bool acted = false;
    // run() returns only once the grid has closed, so the closing act is posted beforehand and
    // fires from the event loop inside it. The checks in it make sure that the queued keys have
    // been taken by then.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host.window));
        EXPECT_TRUE(grid->isOpen());
        EXPECT_EQ(grid->cellEditor()->text(), "4");
        acted = true;
        c.close(*grid, host, in);
    });
    EXPECT_EQ(grid->run(), c.outcome) << c.what;
    // Without this, a run that ended before the timer fired would skip the checks inside the
    // lambda unnoticed.
    EXPECT_TRUE(acted);
    EXPECT_FALSE(host.window.isVisible());
    // The Valid rule writes the size back padded to two places, so a stored 4 reads " 4". Only the
    // close box stores it; Esc, the Exit button and Release leave the field as it was.
    EXPECT_EQ(cell(2, 1), c.typedKept ? " 4" : "") << c.what;
    EXPECT_EQ(itt().recno(), 2u);
}

// The tests are named by index because the texts in what contain blanks and other characters that
// gtest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Grid, BrowseClose,
    ::testing::Values(
        CloseCase{"Esc pressed",
                  [](BrowseGrid& g, BrowseWindow&, Interpreter&) { QTest::keyClick(g.keyTarget(), Qt::Key_Escape); },
                  BrowseOutcome::Escape, false},
        CloseCase{"the toolbar's Exit button",
                  [](BrowseGrid&, BrowseWindow& w, Interpreter&) { QTest::mouseClick(w.exit, Qt::LeftButton); },
                  BrowseOutcome::Escape, false},
        CloseCase{"the close box", [](BrowseGrid&, BrowseWindow& w, Interpreter&) { w.window.close(); },
                  BrowseOutcome::CloseBox, true},
        CloseCase{"Release from stored code",
                  [](BrowseGrid&, BrowseWindow&, Interpreter& in) { in.runLines("oSizeRun.Release()"); },
                  BrowseOutcome::Released, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(BrowseTest, TheCloseBoxOfItsOwnWindowStoresTheCellAndARefusalKeepsItOpen)
{
    BrowseOptions o = sizeRun();
    openGrid(o);
    click(2, 1);
    pressText("300");
    // Closing first tries to store the typed cell, which runs its Valid rule. A refusal cancels
    // the close, so code that calls close() must check isOpen() afterwards.
    grid->close();
    EXPECT_TRUE(grid->isOpen()); // Valid refused the 300
    EXPECT_EQ(qt->waitWindowText(), "Too many");
    // Typing after a refusal replaces the refused text, so the cell holds 30 and not 30030.
    pressText("30");
    grid->close();
    EXPECT_FALSE(grid->isOpen());
    EXPECT_EQ(grid->outcome(), BrowseOutcome::CloseBox);
    EXPECT_EQ(cell(2, 1), " 30");
}

TEST_F(BrowseTest, TheBrowseCommandRunsTheSizeRunAgainWhileAskedTo)
{
    // Must exist before the command runs, since a WINDOW clause that finds no window is an error.
    BrowseWindow host;
    g.setPublic("zfields", Value::character(sizeFields()));
    g.setPublic("noed", Value::character(""));
    g.setPublic("browtitle", Value::character("Size Run - Order 10001"));
    g.setPublic("glkeepbrowsing", Value::logical(false));
    // Made public up front so that the values the program assigns are still there for the checks
    // after it has ended.
    for (const char* name : {"inits", "passes", "keys"})
        g.setPublic(name, Value());
    // The first row entry sets the grid's look, as the size run does.
    reg.add("ROWINIT",
            in.programRoutine(in.compile(
                "IF TYPE('oSizeRun.lPropIni') = 'U'\r\n"
                "   oSizeRun.AddProperty('lPropIni', .T.)\r\n"
                "   oSizeRun.DynamicBackColor = \"IIF(zord = '2', RGB(240, 240, 240), RGB(255, 255, 255))\"\r\n"
                "   m.inits = m.inits + 1\r\n"
                "ENDIF\r\n"
                "RETURN rowok()",
                "ROWINIT")));
    // F6 looks at the grid while it runs: its title and the row colours.
    std::vector<QColor> colours;
    std::string title;
    // The grid exists only while BROWSE is running and the test is blocked in runProgram, so a
    // bound key is used to look at it from inside. The results are copied out because the grid is
    // gone by the time they are checked.
    keyBindings().bind("F6", UiAction(std::function<void()>([&] {
                           auto* grid = qobject_cast<BrowseGrid*>(toQObject(g.get("oSizeRun")));
                           ASSERT_NE(grid, nullptr);
                           title = grid->caption().toStdString();
                           for (int r = 0; r < grid->model()->rows(); ++r)
                               colours.push_back(
                                   grid->model()->data(grid->model()->index(r, 1), Qt::BackgroundRole).value<QColor>());
                       })));
    // The loop clears the flag at the start of each pass, so another pass follows only if F5 was
    // pressed during the run. The first pass types F5 and the second does not, which makes two.
    in.runLines("ON KEY LABEL F5 glkeepbrowsing = .T.");
    std::vector<Value> args;
    // In both passes a Tab leaves the cell before the Esc, which would otherwise drop the digit.
    // The first pass goes down and right to store 8 in size 1 of record 2; the second goes right
    // twice to store 6 in size 2.
    const Value result = in.runProgram("m.inits = 0\r\n"
                                       "m.passes = 0\r\n"
                                       "m.keys = ''\r\n"
                                       "glkeepbrowsing = .T.\r\n"
                                       "DO WHILE glkeepbrowsing\r\n"
                                       "   glkeepbrowsing = .F.\r\n"
                                       "   m.passes = m.passes + 1\r\n"
                                       "   KEYBOARD IIF(m.passes = 1, '{DNARROW}{RIGHTARROW}8{TAB}{F6}{F5}{ESC}', "
                                       "'{RIGHTARROW}{RIGHTARROW}6{TAB}{ESC}')\r\n"
                                       "   BROWSE NAME oSizeRun WINDOW xxbrowse NOMENU TITLE m.browtitle &noed WHEN "
                                       "rowinit() NODELETE FIELDS &zfields\r\n"
                                       "   m.keys = m.keys + STR(LASTKEY(), 3)\r\n"
                                       "ENDDO\r\n"
                                       "RETURN TYPE('oSizeRun.lPropIni')",
                                       args, "SIZERUN");
    EXPECT_EQ(g.get("passes").number(), 2);
    EXPECT_EQ(g.get("inits").number(), 2); // each run is a new grid object
    // LASTKEY() is 27 for Esc, and STR pads it to three places, once for each pass.
    EXPECT_EQ(g.get("keys").text(), " 27 27");
    EXPECT_EQ(result.text(), "U"); // the grid is gone once it closed
    EXPECT_EQ(title, "Size Run - Order 10001");
    EXPECT_EQ(host.window.windowTitle().toStdString(), "Size Run - Order 10001");
    // F6 is typed in the first pass only, so there is one colour for each of the six rows. The
    // second row is grey because DynamicBackColor is worked out per row and its zord is '2'.
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_EQ(colours[0], QColor(255, 255, 255));
    EXPECT_EQ(colours[1], QColor(240, 240, 240));
    EXPECT_EQ(colours[4], QColor(255, 255, 255));
    EXPECT_EQ(cell(2, 1), " 8");
    EXPECT_EQ(cell(2, 2), " 6"); // the second run started on the row the first one left
    EXPECT_FALSE(host.window.isVisible());
}

TEST_F(BrowseTest, TheBrowseCommandInReadOnlyModeTakesNoTyping)
{
    BrowseWindow host;
    g.setPublic("zfields", Value::character(sizeFields()));
    // &noed puts this text into the command line before it is read, so it acts as the NOEDIT
    // clause.
    g.setPublic("noed", Value::character("noedit"));
    // The closing Esc is needed for the command to return. The 5 and the Tab before it would store
    // a size if typing were allowed.
    keyboard().type("{DNARROW}{RIGHTARROW}5{TAB}{ESC}");
    in.runLines("BROWSE NAME oSizeRun WINDOW xxbrowse &noed WHEN rowok() FIELDS &zfields");
    EXPECT_EQ(cellsOnDisk(), initialCells());
}

struct CommandError {
    const char* line;
    int number;
};

class BrowseCommandErrors : public BrowseTest, public ::testing::WithParamInterface<CommandError> {};

TEST_P(BrowseCommandErrors, ABadBrowseCommandSaysWhatIsWrongBeforeAnythingShows)
{
    const CommandError& c = GetParam();
    int number = 0;
    // The number stays 0 when nothing is raised, so a bad command that is accepted fails the
    // comparison too.
    try {
        in.runLines(c.line);
    } catch (const RuntimeError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, c.number) << c.line;
    // Looks through the top-level windows for a grid left showing; one that was created but never
    // shown would pass.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<BrowseGrid*>(w) && w->isVisible()) << c.line;
}

// Clauses that are understood but cannot be served, such as :P, FREEZE or a window that does not
// exist, give NotAvailable. Unknown words, a name starting with a digit and unclosed parentheses
// give Syntax. IN tells an area without a table (40) from an alias nobody uses.
INSTANTIATE_TEST_SUITE_P(Grid, BrowseCommandErrors,
                         ::testing::Values(CommandError{"BROWSE FIELDS nosuch", err::FieldNotFound},
                                           CommandError{"BROWSE FIELDS nz1:W=szw(1", err::Syntax},
                                           CommandError{"BROWSE FIELDS nz1:P='99'", err::NotAvailable},
                                           CommandError{"BROWSE NOEDIT FREEZE nz1", err::NotAvailable},
                                           CommandError{"BROWSE SIDEWAYS", err::Syntax},
                                           CommandError{"BROWSE WINDOW nowhere", err::NotAvailable},
                                           CommandError{"BROWSE IN 40", err::NoTableOpen},
                                           CommandError{"BROWSE IN nosuch", err::AliasNotFound},
                                           CommandError{"BROWSE NAME 1x", err::Syntax},
                                           CommandError{"BROWSE WHEN rowok(", err::Syntax},
                                           CommandError{"BROWSE ERROR 'x'", err::Syntax}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace kw::rt::test
