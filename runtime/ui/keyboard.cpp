/*
 * Queues keystrokes first in, first out, tells a registered callback when keys arrive and gives
 * them back one at a time.
 */
#include "runtime/ui/keyboard.h"

#include "runtime/ui/runtime.h"

namespace kw::rt {

Keyboard& keyboard() { return Runtime::current().keyboard(); }

void Keyboard::type(std::string_view keyboardText)
{
    for (auto& s : parseKeyboardText(keyboardText))
        queue_.push_back(std::move(s));
    // The whole queue is tested, so text without keys still notifies while older ones wait.
    if (onTyped_ && !queue_.empty())
        onTyped_();
}

void Keyboard::type(const KeyStroke& stroke)
{
    queue_.push_back(stroke);
    if (onTyped_)
        onTyped_();
}

std::optional<KeyStroke> Keyboard::takeNext()
{
    if (queue_.empty())
        return std::nullopt;
    KeyStroke s = std::move(queue_.front());
    queue_.pop_front();
    return s;
}

} // namespace kw::rt
