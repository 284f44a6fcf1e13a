#pragma once
// Application-wide key bindings: a key label bound to an action that runs
// whatever control has the focus, kept as a stack of binding sets so that a
// modal screen can save the bindings of the screen below and restore them.
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_label.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kw::rt {

class KeyBindings {
public:
    // ON KEY LABEL label command. An empty action removes the binding.
    void bind(std::string_view label, UiAction action);
    // The label bound to do nothing: the key is taken and no binding below
    // runs, but the form in front still answers it with its own buttons
    // (Escape presses a form's cancel button).
    void bindNoAction(std::string_view label);
    bool isNoAction(std::string_view label) const;
    void unbind(std::string_view label);
    bool isBound(std::string_view label) const;
    // The action bound to the label (ON("KEY", label)); empty when none is.
    UiAction action(std::string_view label) const;
    // Every binding of the current set removed (ON KEY with no label).
    void clear();

    // PUSH KEY [CLEAR]: the current set is saved; CLEAR also empties it.
    void push(bool clear);
    // POP KEY: the last pushed set is current again; false when none was.
    bool pop();
    size_t depth() const { return saved_.size(); }

    // Runs the action bound to the stroke's label; true when one was bound
    // (the key is then consumed). A binding does not run again while it is
    // still running, as the platform's bindings do.
    bool dispatch(const KeyStroke& stroke);

private:
    struct Binding {
        UiAction action;
        bool noAction = false;
    };
    using Set = std::map<std::string, Binding, std::less<>>;
    Set current_;
    std::vector<Set> saved_;
    std::set<std::string, std::less<>> running_;
};

// The bindings of the program.
KeyBindings& keyBindings();

} // namespace kw::rt
