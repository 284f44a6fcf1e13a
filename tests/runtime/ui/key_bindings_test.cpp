/*
 * Checks how key labels lead to actions through a stack of binding sets, and how typed keys are
 * buffered. A binding holds either a callback, which the tests hear through a list of messages, or
 * a command text, which goes to the interpreter. Pushing starts a new set, empty or carried over
 * from the one below, and popping brings the earlier set back unchanged. The stack tests therefore
 * depend on the order of their steps.
 */
#include "ui_fixture.h"

#include "runtime/value/error.h"

using namespace kw::rt;
using kw::rt::test::UiTest;

namespace {

class KeyBindingsTest : public UiTest {
protected:
    std::vector<std::string> heard;
    // The action keeps a pointer to the fixture and its own copy of the text, so it can be called
    // long after this returns, but only while the fixture lives.
    UiAction says(std::string what)
    {
        return UiAction(std::function<void()>([this, what] { heard.push_back(what); }));
    }
    // What pressing the key gives: the action heard, or "" when unbound.
    std::string press(const char* label)
    {
        heard.clear();
        const bool consumed = keyBindings().dispatch(strokeOfLabel(label));
        // Consumed and heard must agree, so this helper suits callbacks made by says() and unbound
        // keys. A key bound to a command or to no action is consumed without a message and would
        // fail here.
        EXPECT_EQ(consumed, !heard.empty()) << label;
        return heard.empty() ? std::string() : heard.back();
    }
    // What the nothing-mapped set of a modal screen does: every function
    // key, alone and with the modifiers, tells its own message.
    void bindNothingMapped()
    {
        for (const char* mod : {"", "SHIFT+", "CTRL+", "ALT+"})
            for (int f = 1; f <= 12; ++f) {
                const std::string label = std::string(mod) + "F" + std::to_string(f);
                keyBindings().bind(label, says("none " + label));
            }
        // Enter is freed explicitly, so the set leaves it unbound even when it was pushed without
        // clearing.
        keyBindings().unbind("ENTER");
    }
};

} // namespace

TEST_F(KeyBindingsTest, ModalScreenStack)
{
    // A screen binds F7 and Enter; a modal screen pushes with clear and
    // binds the nothing-mapped set; closing it pops.
    keyBindings().bind("F7", says("screen F7"));
    keyBindings().bind("ENTER", says("screen Enter"));

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<const char*, const char*>> presses; // label, expected
    };
    // The steps share one stack, so each row's expected keys rest on all the rows before it; a row
    // cannot be moved or dropped alone.
    const Step steps[] = {
        {"screen", [] {}, {{"F7", "screen F7"}, {"CTRL+F7", ""}, {"ENTER", "screen Enter"}}},
        {"push clear", [] { keyBindings().push(true); }, {{"F7", ""}, {"ENTER", ""}}},
        {"nothing mapped",
         [this] { bindNothingMapped(); },
         {{"F7", "none F7"}, {"CTRL+F7", "none CTRL+F7"}, {"shift+f12", "none SHIFT+F12"}, {"ENTER", ""}}},
        {"modal binds F2",
         [this] { keyBindings().bind("F2", says("modal F2")); },
         {{"F2", "modal F2"}, {"F7", "none F7"}}},
        {"pop",
         [] { EXPECT_TRUE(keyBindings().pop()); },
         {{"F7", "screen F7"}, {"F2", ""}, {"CTRL+F7", ""}, {"ENTER", "screen Enter"}}},
        {"push keep", [] { keyBindings().push(false); }, {{"F7", "screen F7"}}},
        {"rebind and pop",
         [this] {
             // The rebinding touches only the pushed copy, so after the pop F7 gives the screen's
             // action again.
             keyBindings().bind("F7", says("other"));
             keyBindings().pop();
         },
         {{"F7", "screen F7"}}},
        {"pop with nothing pushed", [] { EXPECT_FALSE(keyBindings().pop()); }, {{"F7", "screen F7"}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        for (const auto& [label, expected] : s.presses)
            EXPECT_EQ(press(label), expected) << label;
    }
    // The failed pop in the last step must not have taken the depth below zero.
    EXPECT_EQ(keyBindings().depth(), 0u);
}

TEST_F(KeyBindingsTest, CommandTextsGoToTheInterpreter)
{
    keyBindings().bind("ctrl+g", "DO findagain");
    // Binding a command needs no interpreter; the error comes only when the key is pressed.
    try {
        keyBindings().dispatch(strokeOfLabel("CTRL+G"));
        FAIL() << "no interpreter is installed";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::NotAvailable);
        EXPECT_NE(std::string(e.what()).find("command interpreter"), std::string::npos);
    }
    recordCommands();
    // The binding survived the failed dispatch and works without being bound again.
    EXPECT_TRUE(keyBindings().dispatch(strokeOfLabel("CTRL+G")));
    EXPECT_EQ(commands, std::vector<std::string>{"DO findagain"});
    // An empty command removes the binding.
    keyBindings().bind("CTRL+G", "");
    EXPECT_FALSE(keyBindings().isBound("CTRL+G"));
}

TEST_F(KeyBindingsTest, ABindingReadBackCanBePutBackAfterTheKeyWasFreed)
{
    keyBindings().bind("f6", says("screen F6"));
    keyBindings().bind("F8", "DO varflt");
    // Read before the key is freed: the returned action must stay usable on its own, callback
    // included, once the binding is gone.
    const UiAction f6 = keyBindings().action("F6");
    const UiAction f8 = keyBindings().action("f8");
    EXPECT_EQ(f8.command, "DO varflt");
    EXPECT_TRUE(keyBindings().action("F9").empty());
    keyBindings().unbind("F6");
    keyBindings().unbind("F8");
    EXPECT_EQ(press("F6"), "");
    keyBindings().bind("F6", f6);
    keyBindings().bind("F8", f8);
    EXPECT_EQ(press("F6"), "screen F6");
    EXPECT_EQ(keyBindings().action("F8").command, "DO varflt");
}

TEST_F(KeyBindingsTest, EscapeBoundToNothingIsTakenAndKnownAsSuchUntilRebound)
{
    keyBindings().bind("ESC", says("screen Escape"));
    keyBindings().push(true);
    keyBindings().bindNoAction("escape");
    EXPECT_TRUE(keyBindings().isNoAction("ESC"));
    // Dispatched directly because press() expects a consumed key to leave a message.
    EXPECT_TRUE(keyBindings().dispatch(strokeOfLabel("ESC"))); // taken: no screen below hears it
    // A key bound to no action is not empty, which sets it apart from an unbound key, whose action
    // is empty.
    EXPECT_FALSE(keyBindings().action("ESC").empty());
    // A push that keeps the bindings carries the no-action mark along; the rebinding below clears
    // it in the top set only, and the pop brings it back.
    keyBindings().push(false);
    EXPECT_TRUE(keyBindings().isNoAction("ESC"));
    keyBindings().bind("ESC", says("exit"));
    EXPECT_FALSE(keyBindings().isNoAction("ESC"));
    EXPECT_EQ(press("ESC"), "exit");
    keyBindings().pop();
    EXPECT_TRUE(keyBindings().isNoAction("ESC"));
    keyBindings().pop();
    EXPECT_FALSE(keyBindings().isNoAction("ESC"));
    EXPECT_EQ(press("ESC"), "screen Escape");
}

TEST_F(KeyBindingsTest, ALetterBindingHearsBothCasesAndDoesNotReenter)
{
    int runs = 0;
    // The action replaces its own binding while it runs, so dispatch must keep the running
    // callback alive until it returns.
    keyBindings().bind("T", UiAction(std::function<void()>([&] {
                           ++runs;
                           // Pressed again while its routine runs: swallowed, not run again.
                           EXPECT_TRUE(keyBindings().dispatch(strokeOfChar('t')));
                           // The routine may rebind its own key.
                           keyBindings().bind("T", says("rebound"));
                       })));
    EXPECT_TRUE(keyBindings().dispatch(strokeOfChar('t')));
    // The inner press reported true yet did not run the routine; otherwise this would be 2 or
    // more.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(press("T"), "rebound");
    EXPECT_EQ(keyBindings().isBound("t"), true);
}

TEST(Keyboard, BufferAndLastKey)
{
    Keyboard kb;
    int told = 0;
    kb.setOnTyped([&] { ++told; });
    kb.type("x{TAB}");
    kb.type("{ESC}");
    // Told once per type() call, while pending counts strokes: x and TAB from the first call and
    // ESC from the second make 3.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(kb.pending(), 3u);
    EXPECT_EQ(kb.takeNext()->text, 'x');
    kb.clearTypeahead();
    EXPECT_FALSE(kb.takeNext());
    // Taking x from the buffer does not make it the last key; only noteKey does so here.
    EXPECT_EQ(kb.lastKey(), 0);
    kb.noteKey(strokeOfLabel("DNARROW"));
    EXPECT_EQ(kb.lastKey(), 24);
}
