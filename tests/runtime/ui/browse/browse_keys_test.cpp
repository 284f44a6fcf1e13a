// Typed keys: the keyboard buffer feeds the grid, rules and bindings type
// keys of their own, and a whole size run is entered by a key sequence.
#include "tests/runtime/ui/browse/browse_fixture.h"

#include "runtime/ui/key_bindings.h"

namespace kw::rt::test {
namespace {

using Pos = std::pair<uint32_t, int>;

void addProgram(Interpreter& in, ProcedureRegistry& reg, const char* name, const char* text)
{
    reg.add(name, in.programRoutine(in.compile(text, name)));
}

TEST_F(BrowseTest, ASizeRunTypedAsAKeySequenceHoldsExactlyWhatWasTypedAndAccepted)
{
    // Down from the label row to the first item, Right into size 1, then
    // quantities; size 3 of the first item and size 5 of the second are not
    // available, 250 is refused and put right, the 9 is dropped by Esc.
    keyboard().type("{DNARROW}{RIGHTARROW}5{TAB}12{TAB}{TAB}7{DNARROW}250{RIGHTARROW}3{RIGHTARROW}"
                    "{UPARROW}{UPARROW}9{ESC}");
    itt().goTop();
    grid = std::make_unique<BrowseGrid>(in, areas, kIttArea, sizeRun());
    EXPECT_EQ(grid->run(), BrowseOutcome::Escape);
    EXPECT_TRUE(keyboard().empty());
    EXPECT_EQ(at(), (Pos{2, 6}));
    EXPECT_EQ(itt().recno(), 2u); // the area stays where the grid left it
    auto expected = initialCells();
    expected[1][0] = " 5";
    expected[1][1] = " 12";
    expected[1][4] = " 7";
    expected[1][kSizes] = "24";
    expected[3][4] = " 3";
    expected[3][kSizes] = "3";
    EXPECT_EQ(cellsOnDisk(), expected);
}

TEST_F(BrowseTest, ARuleThatTypesKeysMovesTheCursorAfterTheKeyThatRanIt)
{
    // The validation of size 2 sends the cursor back, as a rule does when no
    // later cell of the row should be entered.
    addProgram(in, reg, "BACKLEFT", "KEYBOARD '{LEFTARROW}'\r\nRETURN szv(2)");
    BrowseOptions o = sizeRun();
    o.columns[2].valid = "backleft()";
    openGrid(o);
    click(2, 2);
    log.clear();
    pressText("6");
    press(Qt::Key_Right);
    EXPECT_EQ(at(), (Pos{2, 2})); // right over size 3 to size 4, then left over it again
    EXPECT_EQ(log,
              (std::vector<std::string>{"valid 2.2 k4", "when 2.3 k4", "when 2.4 k4", "when 2.3 k19", "when 2.2 k19"}));
    EXPECT_EQ(cell(2, 2), " 6");
    EXPECT_TRUE(keyboard().empty());
}

TEST_F(BrowseTest, TypedKeysGoThroughTheKeyBindingsAsPressedOnesDo)
{
    // The binding runs on the grid's row with its area selected, as the
    // function-key handlers of a size run expect.
    in.runLines("ON KEY LABEL F3 m.seen = scode + STR(LASTKEY())");
    areas.select(1);
    openGrid(sizeRun());
    g.setPublic("seen", Value::character(""));
    keyboard().type("{DNARROW}{DNARROW}{F3}{DNARROW}");
    ASSERT_TRUE(waitUntil([] { return keyboard().empty(); }));
    EXPECT_EQ(g.get("seen").text(), "A200          -2");
    EXPECT_EQ(at(), (Pos{4, 0}));
    // A pressed key meets the same binding.
    press(Qt::Key_F3);
    EXPECT_EQ(g.get("seen").text(), "A300          -2");
}

TEST_F(BrowseTest, ABindingThatTypesEscClosesTheGridAsTheExitStepDoes)
{
    in.runLines("ON KEY LABEL ESC DO grid_exit");
    addProgram(in, reg, "GRID_EXIT", "ON KEY LABEL ESC\r\nm.exits = m.exits + 1\r\nKEYBOARD '{ESC}'");
    g.setPublic("exits", Value::numeric(0, 0));
    keyboard().type("{DNARROW}{RIGHTARROW}4{ESC}");
    grid = std::make_unique<BrowseGrid>(in, areas, kIttArea, sizeRun());
    EXPECT_EQ(grid->run(), BrowseOutcome::Escape);
    EXPECT_EQ(g.get("exits").number(), 1);
    EXPECT_FALSE(keyBindings().isBound("ESC"));
    EXPECT_EQ(keyboard().lastKey(), 27);
}

struct ErrorCase {
    const char* what;
    std::optional<ErrorAnswer> answer; // what the error handler says; none: no handler
    int thrownNumber;                  // the error run() throws; 0: none
    bool cancelled;                    // run() ends the whole run instead
};

class BrowseRuleErrors : public BrowseTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BrowseRuleErrors, AnErrorInARuleGoesToTheHandlerOrEndsTheGrid)
{
    const ErrorCase& c = GetParam();
    int offered = 0;
    if (c.answer)
        in.setErrorHandler([&](const ErrorInfo& e) {
            ++offered;
            EXPECT_EQ(e.number, err::VariableNotFound);
            return *c.answer;
        });
    BrowseOptions o = sizeRun();
    o.columns[4].when = "szw(4) AND m.nosuch";
    keyboard().type("{DNARROW}{RIGHTARROW}{TAB}{TAB}{TAB}{ESC}");
    grid = std::make_unique<BrowseGrid>(in, areas, kIttArea, o);
    int thrown = 0;
    bool cancelled = false;
    try {
        grid->run();
    } catch (const RuntimeError& e) {
        thrown = e.number();
    } catch (const RunEnded&) {
        cancelled = true;
    }
    EXPECT_EQ(thrown, c.thrownNumber) << c.what;
    EXPECT_EQ(cancelled, c.cancelled) << c.what;
    EXPECT_FALSE(grid->isOpen());
    EXPECT_EQ(offered, c.answer ? 1 : 0);
    if (!c.thrownNumber && !c.cancelled) {
        EXPECT_EQ(at(), (Pos{2, 5})); // continue counts as the rule's consent
    }
    keyboard().clearTypeahead();
}

INSTANTIATE_TEST_SUITE_P(Grid, BrowseRuleErrors,
                         ::testing::Values(ErrorCase{"no handler: the grid closes and the error travels", std::nullopt,
                                                     err::VariableNotFound, false},
                                           ErrorCase{"the handler goes on", ErrorAnswer::Continue, 0, false},
                                           ErrorCase{"the handler cancels the run", ErrorAnswer::Cancel, 0, true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace kw::rt::test
