#pragma once
// Keys as the platform names them: labels such as "F7", "SHIFT+F7",
// "CTRL+F", "ALT+X", "ENTER", "ESC", "DNARROW", and the numeric codes that
// the last-key and read-key functions give.
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

struct KeyStroke {
    std::string label; // canonical label; a plain letter is its upper case
    char text = 0;     // the character typed, 0 for keys that type none

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// Canonical spelling of a label: upper case, modifiers in the order CTRL,
// ALT, SHIFT, usual synonyms folded ("ESCAPE" -> "ESC", "RETURN" ->
// "ENTER", "DOWNARROW" -> "DNARROW"). Throws an invalid-argument error for
// a text that names no key.
std::string normalizeKeyLabel(std::string_view label);

// The stroke of a label, typing its character where it has one
// ("A" types 'A', "SPACEBAR" types ' ', "ENTER" types '\r').
KeyStroke strokeOfLabel(std::string_view label);
// The stroke of one typed character (printable, or CR, TAB, ESC, BS).
KeyStroke strokeOfChar(char c);

// The platform's key code: printable characters give their byte; keys
// without a code give 0.
int keyCode(const KeyStroke& stroke);

// A KEYBOARD text: characters type themselves, "{LABEL}" names a key
// ("{ENTER}", "{CTRL+F}", "{DNARROW}"). A "{" without a known label after
// it is typed as it stands.
std::vector<KeyStroke> parseKeyboardText(std::string_view text);

} // namespace kw::rt
