// Every function key no screen binds answers with its own nothing-mapped
// message; modal screens save and restore the bindings of the screen below.
#include "core/keys_discipline/function_keys.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "support/program_test.h"

#include <gtest/gtest.h>

#include <set>

namespace kw::test {
namespace {

using kw::rt::KeyStroke;

// Every key's message gets a text that names the key, so the text of a box proves which message a
// key is bound to. The tests bind markers beside these messages to see which bindings a routine
// replaces, keeps or gives back.
class FunctionKeys : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        std::vector<MessageText> rows;
        for (const kw::core::NothingMappedKey& k : kw::core::nothingMappedKeys())
            rows.push_back({std::string(k.message), "Function Keys", "Nothing is mapped to " + std::string(k.label)});
        messages(rows);
        ui_->setStrict(false); // the boxes answer OK by themselves
    }

    // Answers false when nothing is bound to the key.
    static bool press(const std::string& label) { return kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel(label)); }

    // Presses the key and answers the text of the box it showed ("" for none).
    std::string boxOf(const std::string& label)
    {
        // Comparing the count before and after keeps an older box from being taken for this key's
        // answer.
        const size_t before = ui_->shown().size();
        EXPECT_TRUE(press(label)) << label << " is not bound";
        return ui_->shown().size() == before ? std::string() : ui_->shown().back().text;
    }

    // The marker notes its label when the key is pressed. It keeps a reference to `ran`, which
    // must still exist at every later press; the label is copied.
    static void bindMarker(const std::string& label, std::vector<std::string>& ran)
    {
        kw::rt::keyBindings().bind(label,
                                   kw::rt::UiAction(std::function<void()>([&ran, label] { ran.push_back(label); })));
    }
};

TEST_F(FunctionKeys, EveryUnboundFunctionKeyNamesItselfInItsMessage)
{
    kw::core::onkeynone();
    struct Case {
        const char* label;
        const char* message;
    };
    // These ids are written out because the loop below takes both key and message from the same
    // table and couldn't notice two swapped entries.
    for (const Case& c : {Case{"F7", "_01V0RXINR"}, Case{"CTRL+F7", "_01V0SJWSB"}, Case{"SHIFT+F12", "_01V0SE2FS"},
                          Case{"ALT+F9", "_01V0RIN6M"}, Case{"F1", "_01V0RSISN"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(kw::core::nothingMappedMessage(c.label), c.message);
        EXPECT_EQ(boxOf(c.label), std::string("Nothing is mapped to ") + c.label);
    }
    // F1-F12 alone and with each modifier, every one with a key of its own,
    // each bound to the message of its own key.
    std::set<std::string> labels, keys;
    // Twelve keys, each alone and with CTRL, SHIFT and ALT, make 48. The sets drop duplicates, so
    // both sizes reach 48 only if no label and no message is used twice.
    for (const kw::core::NothingMappedKey& k : kw::core::nothingMappedKeys()) {
        labels.insert(std::string(k.label));
        keys.insert(std::string(k.message));
        ASSERT_EQ(boxOf(std::string(k.label)), "Nothing is mapped to " + std::string(k.label));
    }
    EXPECT_EQ(labels.size(), 48u);
    EXPECT_EQ(keys.size(), 48u);
}

TEST_F(FunctionKeys, EnterLosesItsBindingAndOtherKeysKeepTheirs)
{
    std::vector<std::string> ran;
    bindMarker("ENTER", ran);
    bindMarker("CTRL+A", ran);
    // ENTER is unbound outright and gets no message, while CTRL+A isn't a function key and keeps
    // its marker.
    kw::core::onkeynone();
    EXPECT_FALSE(kw::rt::keyBindings().isBound("ENTER"));
    EXPECT_TRUE(press("CTRL+A"));
    EXPECT_EQ(ran, (std::vector<std::string>{"CTRL+A"}));
}

TEST_F(FunctionKeys, DeveloperModeLeavesAltF5F7F9AsTheyWere)
{
    // The presence of this file switches developer mode on, so it must be there before onkeynone
    // runs.
    put(native("control/zzkwldev.ini"));
    std::vector<std::string> ran;
    bindMarker("ALT+F9", ran);
    kw::core::onkeynone();
    EXPECT_TRUE(press("ALT+F9"));
    // Left as they were works both ways: the marker on ALT+F9 survives, and ALT+F5 and ALT+F7,
    // unbound before, stay unbound. ALT+F8 still gets its message.
    EXPECT_EQ(ran, (std::vector<std::string>{"ALT+F9"}));
    EXPECT_FALSE(kw::rt::keyBindings().isBound("ALT+F5"));
    EXPECT_FALSE(kw::rt::keyBindings().isBound("ALT+F7"));
    EXPECT_EQ(boxOf("ALT+F8"), "Nothing is mapped to ALT+F8");
}

TEST_F(FunctionKeys, ResetRemovesTheFunctionKeysOnly)
{
    kw::core::onkeynone();
    std::vector<std::string> ran;
    // Bound after onkeynone, to show that the reset goes through the function keys and doesn't
    // clear the whole set.
    bindMarker("ESC", ran);
    kw::core::onkeyreset();
    for (const kw::core::NothingMappedKey& k : kw::core::nothingMappedKeys())
        EXPECT_FALSE(kw::rt::keyBindings().isBound(k.label)) << k.label;
    EXPECT_TRUE(kw::rt::keyBindings().isBound("ESC"));
}

TEST_F(FunctionKeys, PushClearAndPopGiveTheScreenBelowItsKeysBack)
{
    std::vector<std::string> ran;
    bindMarker("F7", ran);
    bindMarker("CTRL+Q", ran);

    // Saves the current bindings as one level, clears them and then binds the messages. F7
    // therefore answers with its message and not with the marker of the screen below.
    kw::core::pushkeyclr();
    EXPECT_EQ(kw::rt::keyBindings().depth(), 1u);
    EXPECT_EQ(boxOf("F7"), "Nothing is mapped to F7");
    EXPECT_FALSE(press("CTRL+Q"));                        // cleared, not merely covered
    EXPECT_TRUE(press("ESC"));                            // Escape does nothing, and does it quietly
    EXPECT_TRUE(kw::rt::keyBindings().isNoAction("ESC")); // a form's cancel button still answers it
    EXPECT_TRUE(ran.empty());

    // Keys typed ahead for the modal screen must not reach the one below, so clear_pop empties the
    // keyboard as well as restoring the bindings.
    kw::rt::keyboard().type("abc");
    kw::core::clear_pop();
    EXPECT_TRUE(kw::rt::keyboard().empty());
    EXPECT_EQ(kw::rt::keyBindings().depth(), 0u);
    EXPECT_TRUE(press("F7"));
    EXPECT_TRUE(press("CTRL+Q"));
    // The quiet Escape belonged to the modal level; the screen below had none, so none may remain.
    EXPECT_FALSE(kw::rt::keyBindings().isBound("ESC"));
    EXPECT_EQ(ran, (std::vector<std::string>{"F7", "CTRL+Q"}));
}

TEST_F(FunctionKeys, OnkeyF2GivesF2AndF3TheirMessagesBack)
{
    kw::core::onkeynone();
    std::vector<std::string> ran;
    bindMarker("F2", ran);
    bindMarker("F3", ran);
    bindMarker("F4", ran);
    // Replaces the markers on F2 and F3 with the messages and goes no further: F4 still runs its
    // marker.
    kw::core::onkey_f2();
    EXPECT_EQ(boxOf("F2"), "Nothing is mapped to F2");
    EXPECT_EQ(boxOf("F3"), "Nothing is mapped to F3");
    EXPECT_TRUE(press("F4"));
    EXPECT_EQ(ran, (std::vector<std::string>{"F4"}));
}

TEST_F(FunctionKeys, TheRoutinesAreReachedByName)
{
    kw::core::callProcedure("pushkeyclr");
    EXPECT_EQ(kw::rt::keyBindings().depth(), 1u);
    EXPECT_EQ(boxOf("F10"), "Nothing is mapped to F10");
    // Written in capitals, as names are found without regard to case. F10 was unbound before the
    // push, so it is unbound again after the pop.
    kw::core::callProcedure("CLEAR_POP");
    EXPECT_EQ(kw::rt::keyBindings().depth(), 0u);
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F10"));
}

} // namespace
} // namespace kw::test
