/*
 * Gives function keys a default answer and manages the saved bindings around modal screens. One
 * constant table pairs each key label with its message, and binding, unbinding and lookup work
 * from it. pushkeyclr and clear_pop belong together: the first saves a level of bindings and sets
 * the defaults on a cleared one, the second takes that level off again, so each push needs its
 * pop.
 */
#include "core/keys_discipline/function_keys.h"

#include "core/messages/messages.h"
#include "core/startup/comm_routines.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"

#include <array>
#include <string>

namespace kw::core {

namespace {

constexpr std::array<NothingMappedKey, 48> kKeys{{
    {"F1", "_01V0RSISN"},       {"F2", "_01V0QKJ58"},        {"F3", "_01V0QN9FQ"},        {"F4", "_01V0QTGF0"},
    {"F5", "_01V0QUIWI"},       {"F6", "_01V0RTLRR"},        {"F7", "_01V0RXINR"},        {"F8", "_01V0RYY8W"},
    {"F9", "_01V0RZZA0"},       {"F10", "_01V0S0VVK"},       {"F11", "_01V0S1RV1"},       {"F12", "_01V0S2OOV"},
    {"SHIFT+F1", "_01V0S3KY7"}, {"SHIFT+F2", "_01V0S4SJC"},  {"SHIFT+F3", "_01V0S5ROK"},  {"SHIFT+F4", "_01V0S6NZI"},
    {"SHIFT+F5", "_01V0S7JYL"}, {"SHIFT+F6", "_01V0S8FDH"},  {"SHIFT+F7", "_01V0S9AX8"},  {"SHIFT+F8", "_01V0SA8JW"},
    {"SHIFT+F9", "_01V0SB7MN"}, {"SHIFT+F10", "_01V0SC1BI"}, {"SHIFT+F11", "_01V0SCV8L"}, {"SHIFT+F12", "_01V0SE2FS"},
    {"CTRL+F1", "_01V0SH1ER"},  {"CTRL+F2", "_01V0SI3YH"},   {"CTRL+F3", "_01V0QXV4D"},   {"CTRL+F4", "_01V0QZ9TH"},
    {"CTRL+F5", "_01V0R15XT"},  {"CTRL+F6", "_01V0SJ1EW"},   {"CTRL+F7", "_01V0SJWSB"},   {"CTRL+F8", "_01V0SKUM8"},
    {"CTRL+F9", "_01V0SLSDO"},  {"CTRL+F10", "_01V0SMOSR"},  {"CTRL+F11", "_01V0SNMMV"},  {"CTRL+F12", "_01V0SOGXL"},
    {"ALT+F1", "_01V0STMX8"},   {"ALT+F2", "_01V0SUIPW"},    {"ALT+F3", "_01V0SVDN5"},    {"ALT+F4", "_01V0SWASR"},
    {"ALT+F5", "_01V0RCD6T"},   {"ALT+F6", "_01V0SX7N9"},    {"ALT+F7", "_01V0RHPB9"},    {"ALT+F8", "_01V0SY1VL"},
    {"ALT+F9", "_01V0RIN6M"},   {"ALT+F10", "_01V0SZ42F"},   {"ALT+F11", "_01V0T01ZQ"},   {"ALT+F12", "_01V0T0ZJW"},
}};

// These labels must be spelled as in kKeys, since keptInDeveloperMode compares text exactly.
constexpr std::array<std::string_view, 3> kDeveloperKeys{"ALT+F5", "ALT+F7", "ALT+F9"};

void bindNothingMapped(std::string_view label, std::string_view message)
{
    // The action runs long after this call, so it keeps its own copy of the message key instead of
    // a view.
    const std::string key(message);
    rt::keyBindings().bind(label, rt::UiAction(std::function<void()>([key] { messbox(key); })));
}

} // namespace

std::span<const NothingMappedKey> nothingMappedKeys() { return kKeys; }

std::string_view nothingMappedMessage(std::string_view label)
{
    // Brings the caller's spelling to the table's form before comparing; a text that names no key
    // raises an error here instead of giving an empty answer.
    const std::string canonical = rt::normalizeKeyLabel(label);
    for (const NothingMappedKey& k : kKeys)
        if (k.label == canonical)
            return k.message;
    return {};
}

bool keptInDeveloperMode(std::string_view label)
{
    for (std::string_view k : kDeveloperKeys)
        if (k == label)
            return true;
    return false;
}

void onkeynone()
{
    // In developer mode these three are left untouched here, and the loop below passes over them
    // too, so 45 keys are bound instead of 48.
    if (!zz_kwl_dev())
        for (std::string_view label : kDeveloperKeys)
            bindNothingMapped(label, nothingMappedMessage(label));
    for (const NothingMappedKey& k : kKeys)
        if (!keptInDeveloperMode(k.label))
            bindNothingMapped(k.label, k.message);
    rt::keyBindings().unbind("ENTER");
}

void onkeyreset()
{
    // Removes whatever is bound to these keys, a screen's own commands included, and makes no
    // exception for developer mode.
    for (const NothingMappedKey& k : kKeys)
        rt::keyBindings().unbind(k.label);
}

void pushkeyclr()
{
    // The save must come first: bindings made before it would be stored with the lower screen's
    // and then cleared.
    rt::keyBindings().push(true);
    onkeynone();
    rt::keyBindings().bindNoAction("ESC");
}

void clear_pop()
{
    // Emptied before the pop, so keys left over from the closing screen do not reach the bindings
    // given back.
    rt::keyboard().clearTypeahead();
    rt::keyBindings().pop();
}

void onkey_f2()
{
    bindNothingMapped("F2", nothingMappedMessage("F2"));
    bindNothingMapped("F3", nothingMappedMessage("F3"));
}

} // namespace kw::core
