/*
 * Keeps the current set of key bindings and a stack of saved sets, and runs the action for a
 * pressed key. Labels given to the binding methods are normalized first, while dispatch looks up
 * the stroke's label as it stands and so needs a canonical one.
 */
#include "runtime/ui/key_bindings.h"

#include "runtime/ui/runtime.h"

namespace kw::rt {

KeyBindings& keyBindings() { return Runtime::current().keyBindings(); }

void KeyBindings::bind(std::string_view label, UiAction action)
{
    // Binding again replaces the whole entry, including a noAction mark left by bindNoAction.
    std::string key = normalizeKeyLabel(label);
    if (action.empty())
        current_.erase(key);
    else
        current_[std::move(key)] = Binding{std::move(action), false};
}

void KeyBindings::bindNoAction(std::string_view label)
{
    // The entry has to exist with an action that does nothing, so that isBound is true and
    // dispatch consumes the key.
    current_[normalizeKeyLabel(label)] = Binding{UiAction(std::function<void()>([] {})), true};
}

bool KeyBindings::isNoAction(std::string_view label) const
{
    const auto it = current_.find(normalizeKeyLabel(label));
    return it != current_.end() && it->second.noAction;
}

void KeyBindings::unbind(std::string_view label) { current_.erase(normalizeKeyLabel(label)); }

bool KeyBindings::isBound(std::string_view label) const { return current_.count(normalizeKeyLabel(label)) != 0; }

UiAction KeyBindings::action(std::string_view label) const
{
    const auto it = current_.find(normalizeKeyLabel(label));
    return it == current_.end() ? UiAction() : it->second.action;
}

void KeyBindings::clear() { current_.clear(); }

void KeyBindings::push(bool clearCurrent)
{
    // Copied, not moved: without the clear, the bindings stay in force.
    saved_.push_back(current_);
    if (clearCurrent)
        current_.clear();
}

bool KeyBindings::pop()
{
    if (saved_.empty())
        return false;
    // Bindings made since the matching push are dropped.
    current_ = std::move(saved_.back());
    saved_.pop_back();
    return true;
}

bool KeyBindings::dispatch(const KeyStroke& stroke)
{
    if (stroke.label.empty())
        return false;
    const auto it = current_.find(stroke.label);
    if (it == current_.end())
        return false;
    if (running_.count(stroke.label))
        return true; // swallowed: the same binding is still at work
    // A copy: the action may rebind its own key or push the whole set.
    const UiAction action = it->second.action;
    running_.insert(stroke.label);
    // The destructor removes the mark even when the action throws; otherwise the key would stay
    // swallowed.
    struct Done {
        std::set<std::string, std::less<>>& running;
        const std::string& label;
        ~Done() { running.erase(label); }
    } done{running_, stroke.label};
    action.run();
    return true;
}

} // namespace kw::rt
