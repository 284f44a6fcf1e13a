/*
 * Checks the three ways of naming a key against each other: a label in free spelling, the numeric
 * code, and text with key names in braces. Labels are first brought to one canonical form, so
 * different spellings meet in the same stroke. From that stroke comes the code, while keyboard
 * text is split into a list of strokes carrying a label and a typed character.
 */
#include "runtime/ui/key_label.h"
#include "runtime/value/error.h"

#include <gtest/gtest.h>

using namespace kw::rt;

TEST(KeyLabel, CanonicalSpelling)
{
    // Besides case and spaces, aliases fold together, CTRL comes before SHIFT whatever the order
    // given, and SHIFT+TAB becomes a key name of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"f7", "F7"},
        {"Shift+F7", "SHIFT+F7"},
        {"ctrl+f", "CTRL+F"},
        {"alt+x", "ALT+X"},
        {"enter", "ENTER"},
        {"Return", "ENTER"},
        {"escape", "ESC"},
        {"ESC", "ESC"},
        {"ctrl + dnarrow", "CTRL+DNARROW"},
        {"CTRL+DOWNARROW", "CTRL+DNARROW"},
        {"SHIFT+CTRL+F1", "CTRL+SHIFT+F1"},
        {"shift+tab", "BACKTAB"},
        {"t", "T"},
        {"F12", "F12"},
        {"control+g", "CTRL+G"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(normalizeKeyLabel(in), out) << in;
}

TEST(KeyLabel, TextsThatNameNoKeyAreRejected)
{
    // Near misses matter here: F13 and F0 lie just outside F1 to F12, F01 has a leading zero, and
    // CTRL+ has a modifier but no key.
    for (const char* bad : {"", "F13", "F0", "FOO", "HYPER+F1", "CTRL+", "F01"}) {
        try {
            normalizeKeyLabel(bad);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidArgument) << bad;
        }
    }
}

TEST(KeyLabel, PlatformKeyCodes)
{
    // Codes do not identify a key: CTRL+F and END both give 6, CTRL+G and DEL both 7. A
    // combination without a code gives 0. ALT letters follow the keyboard rows, so R is three
    // after Q: 272 + 3 = 275.
    const std::pair<const char*, int> cases[] = {
        {"F1", 28},
        {"F2", -1},
        {"F7", -6},
        {"F10", -9},
        {"F11", 133},
        {"F12", 134},
        {"SHIFT+F1", 84},
        {"SHIFT+F10", 93},
        {"SHIFT+F12", 136},
        {"CTRL+F1", 94},
        {"CTRL+F7", 100},
        {"CTRL+F11", 137},
        {"ALT+F1", 104},
        {"ALT+F9", 112},
        {"ALT+F12", 140},
        {"ENTER", 13},
        {"ESC", 27},
        {"TAB", 9},
        {"BACKTAB", 15},
        {"HOME", 1},
        {"END", 6},
        {"UPARROW", 5},
        {"DNARROW", 24},
        {"LEFTARROW", 19},
        {"RIGHTARROW", 4},
        {"PGUP", 18},
        {"PGDN", 3},
        {"DEL", 7},
        {"BACKSPACE", 127},
        {"SPACEBAR", 32},
        {"CTRL+LEFTARROW", 26},
        {"CTRL+RIGHTARROW", 2},
        {"CTRL+UPARROW", 141},
        {"CTRL+DNARROW", 145},
        {"CTRL+F", 6},
        {"CTRL+G", 7},
        {"ALT+A", 286},
        {"ALT+Q", 272},
        {"ALT+R", 275},
        {"ALT+X", 301},
        {"ALT+Z", 300},
        {"ALT+M", 306},
        {"ALT+1", 376},
        {"ALT+9", 384},
        {"CTRL+ALT+F1", 0},
    };
    for (const auto& [label, code] : cases)
        EXPECT_EQ(keyCode(strokeOfLabel(label)), code) << label;
    EXPECT_EQ(keyCode(strokeOfChar('a')), 'a');
    EXPECT_EQ(keyCode(strokeOfChar('A')), 'A');
    EXPECT_EQ(keyCode(strokeOfChar('7')), '7');
    // The label is upper case, but without SHIFT the key types a small letter, so the code is that
    // of t.
    EXPECT_EQ(keyCode(strokeOfLabel("T")), 't');
}

TEST(KeyLabel, KeyboardTextWithBraceNames)
{
    // An unknown name in braces is typed character by character, braces included, and an unclosed
    // brace stands for itself.
    const auto keys = parseKeyboardText("aB{ENTER}{ctrl+f}{nokey}{");
    std::vector<std::string> labels;
    std::string typed;
    for (const auto& k : keys) {
        labels.push_back(k.label);
        // Strokes without a character, such as CTRL+F, show up as a dot.
        typed += k.text ? k.text : '.';
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "ENTER", "CTRL+F", "{", "N", "O", "K", "E", "Y", "}", "{"}));
    EXPECT_EQ(typed, "aB\r.{nokey}{");
    // A letter typed and the plain letter label are the same key.
    EXPECT_EQ(keys[0].label, strokeOfLabel("a").label);
}
