#pragma once
// The keyboard buffer: keys put in by program (KEYBOARD) wait here until
// the interface hands them, one by one, to the focused control or to a
// read-key call; and the last key pressed.
#include "runtime/ui/key_label.h"

#include <deque>
#include <functional>
#include <optional>
#include <string_view>

namespace kw::rt {

class Keyboard {
public:
    // KEYBOARD text: the keys go to the end of the buffer.
    void type(std::string_view keyboardText);
    void type(const KeyStroke& stroke);
    // CLEAR TYPEAHEAD.
    void clearTypeahead() { queue_.clear(); }
    bool empty() const { return queue_.empty(); }
    size_t pending() const { return queue_.size(); }
    std::optional<KeyStroke> takeNext();

    // LASTKEY: the code of the last key pressed, 0 before any.
    int lastKey() const { return lastKey_; }
    void noteKey(const KeyStroke& stroke) { lastKey_ = keyCode(stroke); }

    // Told each time keys are put into the buffer (the Qt interface starts
    // delivering them).
    void setOnTyped(std::function<void()> fn) { onTyped_ = std::move(fn); }

private:
    std::deque<KeyStroke> queue_;
    int lastKey_ = 0;
    std::function<void()> onTyped_;
};

Keyboard& keyboard();

} // namespace kw::rt
