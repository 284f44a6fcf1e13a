/*
 * Translates between key labels, typed characters and numeric key codes. normalizeKeyLabel brings
 * a label to its canonical form, and strokeOfLabel pairs that form with the character typed, if
 * there is one. parseKeyboardText builds strokes from a whole text, using strokeOfLabel for names
 * in braces and strokeOfChar for the rest. keyCode takes a stroke's label apart again with split,
 * so it relies on canonical labels. A bad label throws, and parseKeyboardText turns that into
 * plain typing.
 */
#include "runtime/ui/key_label.h"
#include "runtime/value/text_case.h"

#include "runtime/value/error.h"

#include <array>
#include <cctype>
#include <map>

namespace kw::rt {

namespace {

// Looked up once per label, so each replacement must itself be a name that isNamedKey knows.
const std::map<std::string, std::string, std::less<>>& synonyms()
{
    static const std::map<std::string, std::string, std::less<>> m = {
        {"ESCAPE", "ESC"},     {"RETURN", "ENTER"},   {"DOWNARROW", "DNARROW"}, {"DOWN", "DNARROW"},
        {"UP", "UPARROW"},     {"LEFT", "LEFTARROW"}, {"RIGHT", "RIGHTARROW"},  {"DELETE", "DEL"},
        {"INSERT", "INS"},     {"PAGEUP", "PGUP"},    {"PAGEDOWN", "PGDN"},     {"SPACE", "SPACEBAR"},
        {"BKSP", "BACKSPACE"},
    };
    return m;
}

bool isNamedKey(std::string_view k)
{
    static const std::array<std::string_view, 17> named = {
        "ENTER",   "ESC",  "TAB",  "BACKTAB", "HOME",      "END", "LEFTARROW", "RIGHTARROW", "UPARROW",
        "DNARROW", "PGUP", "PGDN", "DEL",     "BACKSPACE", "INS", "SPACEBAR",  "BREAK"};
    for (auto n : named)
        if (n == k)
            return true;
    // Accepts F1 to F12. F13 is out of range and F05 fails on its leading zero; a lone F is too
    // short and counts as the letter.
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'F') {
        int n = 0;
        for (char c : k.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12 && k[1] != '0';
    }
    return false;
}

int functionKeyNumber(std::string_view k)
{
    // No other named key starts with F, so past this check the rest is one or two digits and stoi
    // cannot fail.
    if (k.size() < 2 || k[0] != 'F' || !isNamedKey(k))
        return 0;
    return std::stoi(std::string(k.substr(1)));
}

[[noreturn]] void badLabel(std::string_view label)
{
    throw RuntimeError(err::InvalidArgument, "Invalid key label: " + std::string(label));
}

struct Split {
    bool ctrl = false, alt = false, shift = false;
    std::string key;
};

// Expects the output of normalizeKeyLabel: upper case, no blanks. "CTRL++" gives ctrl and the key
// "+".
Split split(std::string_view canonical)
{
    Split s;
    std::string_view rest = canonical;
    for (;;) {
        if (rest.starts_with("CTRL+")) {
            s.ctrl = true;
            rest.remove_prefix(5);
        } else if (rest.starts_with("ALT+")) {
            s.alt = true;
            rest.remove_prefix(4);
        } else if (rest.starts_with("SHIFT+")) {
            s.shift = true;
            rest.remove_prefix(6);
        } else
            break;
    }
    s.key = std::string(rest);
    return s;
}

// Scan codes of the letters and digits: Alt combinations give 256 + scan.
int altCode(char k)
{
    // Each row counts up from its first letter: Q is 272, A is 286 and Z is 300. The digits 1 to 9
    // give 376 to 384 and 0 follows with 385; other characters give 0.
    static const char* rows = "QWERTYUIOP";
    static const char* rows2 = "ASDFGHJKL";
    static const char* rows3 = "ZXCVBNM";
    for (int i = 0; rows[i]; ++i)
        if (rows[i] == k)
            return 256 + 16 + i;
    for (int i = 0; rows2[i]; ++i)
        if (rows2[i] == k)
            return 256 + 30 + i;
    for (int i = 0; rows3[i]; ++i)
        if (rows3[i] == k)
            return 256 + 44 + i;
    if (k >= '1' && k <= '9')
        return 376 + (k - '1');
    if (k == '0')
        return 385;
    return 0;
}

} // namespace

std::string normalizeKeyLabel(std::string_view label)
{
    std::string u = upperAscii(label);
    // Blanks around the "+" are tolerated: "CTRL + F".
    std::string compact;
    for (char c : u)
        if (c != ' ' || u.size() == 1)
            compact += c;
    if (compact.empty())
        badLabel(label);
    bool ctrl = false, alt = false, shift = false;
    std::string_view rest = compact;
    for (;;) {
        const auto plus = rest.find('+');
        // A "+" at the very start or end belongs to the key and does not separate. "CTRL++" leaves
        // the key "+", while "+" missing its key, as in "CTRL+", stays whole and is rejected
        // below.
        if (plus == std::string_view::npos || plus == 0 || plus + 1 == rest.size())
            break;
        std::string_view mod = rest.substr(0, plus);
        if (mod == "CTRL" || mod == "CONTROL")
            ctrl = true;
        else if (mod == "ALT")
            alt = true;
        else if (mod == "SHIFT")
            shift = true;
        else
            badLabel(label);
        rest.remove_prefix(plus + 1);
    }
    std::string key(rest);
    if (auto it = synonyms().find(key); it != synonyms().end())
        key = it->second;
    if (!isNamedKey(key)) {
        // A single character must be printable ASCII other than the blank, which has the name
        // SPACEBAR.
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 33 || static_cast<unsigned char>(key[0]) > 126)
            badLabel(label);
    }
    // Other modifiers stay, so CTRL+SHIFT+TAB becomes CTRL+BACKTAB.
    if (shift && key == "TAB") { // the platform names it BACKTAB
        shift = false;
        key = "BACKTAB";
    }
    // The fixed order makes labels comparable as strings: "shift+ctrl+f5" and "Ctrl+Shift+F5" both
    // give CTRL+SHIFT+F5.
    std::string out;
    if (ctrl)
        out += "CTRL+";
    if (alt)
        out += "ALT+";
    if (shift)
        out += "SHIFT+";
    return out + key;
}

KeyStroke strokeOfLabel(std::string_view label)
{
    KeyStroke s{normalizeKeyLabel(label), 0};
    const Split p = split(s.label);
    // With CTRL or ALT held the key types nothing, so text stays 0 and keyCode works from the
    // label.
    if (p.ctrl || p.alt)
        return s;
    if (p.key.size() == 1) {
        const char c = p.key[0];
        s.text = (p.shift || !std::isalpha(static_cast<unsigned char>(c)))
                     ? c
                     : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (p.shift)
            s.label = p.key; // SHIFT+A types 'A'; its label is the letter
    } else if (p.key == "SPACEBAR")
        s.text = ' ';
    else if (p.key == "ENTER")
        s.text = '\r';
    else if (p.key == "TAB")
        s.text = '\t';
    else if (p.key == "ESC")
        s.text = '\x1b';
    else if (p.key == "BACKSPACE")
        s.text = '\b';
    return s;
}

KeyStroke strokeOfChar(char c)
{
    switch (c) {
    case '\r':
    // Both line-end characters give the same stroke, with '\r' as its text.
    case '\n': return {"ENTER", '\r'};
    case '\t': return {"TAB", '\t'};
    case '\x1b': return {"ESC", '\x1b'};
    case '\b': return {"BACKSPACE", '\b'};
    case ' ': return {"SPACEBAR", ' '};
    default: break;
    }
    // The unsigned value keeps bytes above 127 from turning negative in the range test and in
    // toupper. An 'a' gets the label A and keeps 'a' as its text.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 33 && u <= 126)
        return {std::string(1, static_cast<char>(std::toupper(u))), c};
    return {std::string(), c}; // a character of the code page beyond ASCII
}

int keyCode(const KeyStroke& stroke)
{
    const Split p = split(stroke.label);
    // The typed character decides first, so 'a' gives 97 although its label is A. Backspace is
    // left out because its code comes from the table: 127, not 8.
    if (!p.ctrl && !p.alt && stroke.text && stroke.text != '\b')
        return static_cast<unsigned char>(stroke.text);
    const int f = functionKeyNumber(p.key);
    if (f) {
        // F1 to F10 count up from a base for each modifier: SHIFT+F1 is 84, CTRL+F1 is 94 and
        // ALT+F1 is 104. F11 and F12 continue from separate bases, 135, 137 and 139 in the same
        // order.
        const int low = f <= 10 ? f : 0; // F11 and F12 have codes of their own
        if (p.ctrl && !p.alt)
            return low ? 93 + low : 137 + (f - 11) * 1;
        if (p.alt && !p.ctrl)
            return low ? 103 + low : 139 + (f - 11);
        if (p.shift)
            return low ? 83 + low : 135 + (f - 11);
        if (p.ctrl || p.alt)
            return 0;
        // Without a modifier F1 stands apart with 28, F2 to F10 run from -1 down to -9, and F11
        // and F12 are 133 and 134.
        if (f == 1)
            return 28;
        return low ? -(f - 1) : 133 + (f - 11);
    }
    static const std::map<std::string, int, std::less<>> plain = {
        {"ENTER", 13},     {"ESC", 27},        {"TAB", 9},     {"BACKTAB", 15}, {"HOME", 1},  {"END", 6},
        {"LEFTARROW", 19}, {"RIGHTARROW", 4},  {"UPARROW", 5}, {"DNARROW", 24}, {"PGUP", 18}, {"PGDN", 3},
        {"DEL", 7},        {"BACKSPACE", 127}, {"INS", 22},    {"SPACEBAR", 32}};
    static const std::map<std::string, int, std::less<>> ctrl = {
        {"LEFTARROW", 26}, {"RIGHTARROW", 2}, {"HOME", 29},     {"END", 23},   {"PGUP", 31},
        {"PGDN", 30},      {"UPARROW", 141},  {"DNARROW", 145}, {"ENTER", 10}, {"BACKSPACE", 127}};
    // CTRL+A is 1 and CTRL+Z is 26. Codes are not unique: CTRL+LEFTARROW gives 26 too, so a code
    // cannot be turned back into one key.
    if (p.ctrl && !p.alt && !p.shift) {
        if (p.key.size() == 1 && p.key[0] >= 'A' && p.key[0] <= 'Z')
            return p.key[0] - 'A' + 1;
        if (auto it = ctrl.find(p.key); it != ctrl.end())
            return it->second;
        return 0;
    }
    // Named keys with ALT have no code here, except the function keys handled above.
    if (p.alt && !p.ctrl && !p.shift)
        return p.key.size() == 1 ? altCode(p.key[0]) : 0;
    if (!p.ctrl && !p.alt && !p.shift)
        if (auto it = plain.find(p.key); it != plain.end())
            return it->second;
    return 0;
}

std::vector<KeyStroke> parseKeyboardText(std::string_view text)
{
    std::vector<KeyStroke> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const auto close = text.find('}', i + 1);
            // Empty braces name no key, so "{}" is typed as two characters; so is a "{" that is
            // never closed typed as itself.
            if (close != std::string_view::npos && close > i + 1) {
                try {
                    out.push_back(strokeOfLabel(text.substr(i + 1, close - i - 1)));
                    // The loop's own increment then steps past the closing brace, so "{ENTER}a"
                    // gives two strokes, ENTER and the letter.
                    i = close;
                    continue;
                } catch (const RuntimeError&) {
                    // not a key name: type the brace itself
                }
            }
        }
        out.push_back(strokeOfChar(text[i]));
    }
    return out;
}

} // namespace kw::rt
