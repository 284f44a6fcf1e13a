#pragma once
// Function keys are global commands: every F1-F12 combination (alone, with
// Shift, Ctrl and Alt) that no screen binds answers with a message saying
// that nothing is mapped to it, never with the platform's own action. A
// modal screen saves the bindings of the screen below on entry and gives
// them back on exit, so the stack holds one level per such screen.
#include <span>
#include <string_view>

namespace kw::core {

struct NothingMappedKey {
    std::string_view label;   // key label, e.g. "CTRL+F7"
    std::string_view message; // its message key
};

// The 48 combinations in binding order: F1-F12 alone, with Shift, with
// Ctrl, with Alt.
std::span<const NothingMappedKey> nothingMappedKeys();
// The message key of a combination; empty for a key outside the 48.
std::string_view nothingMappedMessage(std::string_view label);
// Alt+F5, Alt+F7 and Alt+F9 keep their binding in developer mode.
bool keptInDeveloperMode(std::string_view label);

// onkeynone: binds the nothing-mapped messages (outside developer mode
// Alt+F5, Alt+F7 and Alt+F9 first) and removes any binding of Enter.
void onkeynone();
// onkeyreset: removes the bindings of all 48 combinations.
void onkeyreset();
// pushkeyclr: saves and clears the bindings, runs onkeynone and binds
// Escape to do nothing: no program or screen below takes it, while the
// form in front still answers it with its cancel button.
void pushkeyclr();
// clear_pop: discards keys typed ahead and gives back the bindings saved
// last.
void clear_pop();
// onkey_f2: F2 and F3 answer with their nothing-mapped messages again.
void onkey_f2();

} // namespace kw::core
