/*
 * Binds the function keys of the size run by subset name. onkeylab normalises the name and sends
 * it one of three ways: to the edition's hook, to a copy family whose handler is called by its
 * program name, or to fixed messages or unbinding. The bindings are global to the application's
 * key table, so what one cell binds stays in force until another call binds or unbinds the same
 * key.
 */
#include "orders/size_run/function_key_map.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/working_lines/line_table.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/ui.h"

#include <cctype>
#include <functional>
#include <utility>

namespace kw::orders {

using rt::Value;

namespace {

// Pairs a subset with a program name, not a function pointer, so common and edition handlers are
// called the same way.
struct Family {
    const char* subset;
    const char* handler;
};

// Common handlers first, then the edition's, reached by their plain name.
constexpr Family kFamilies[] = {
    {"sz", "fkeysz"},        {"ex", "fkeyex"},       {"et", "fkeyet"},       {"ja", "fkeyja"},   {"cc", "fkeycc"},
    {"tape", "fkeytape"},    {"tant", "fkeytant"},   {"tc", "fkeytc"},       {"tp", "fkeytp"},   {"tu", "fkeytu"},
    {"up", "fkeyup"},        {"pt", "fkeypt"},       {"ptqob", "fkeyptqob"}, {"nt", "fkeynt"},   {"emb", "fkeyemb"},
    {"ins", "fkeyins"},      {"cu", "fkeycu"},       {"pc", "fkeypc"},       {"dat", "fkeydat"}, {"leg", "fkeyleg"},
    {"substyle", "fkeysbs"}, {"subcolor", "fkeysbc"}};

void bindAction(const char* label, std::function<void()> fn)
{
    rt::keyBindings().bind(label, rt::UiAction(std::move(fn)));
}

// The key is copied into a string that the action owns, because the action runs long after this
// call has returned.
void bindMessage(const char* label, const char* key)
{
    const std::string k(key);
    bindAction(label, [k] { core::messbox(k); });
}

// Unlike bindMessage this shows literal text, not a message looked up by key.
void bindWarning(const char* label, const char* text)
{
    const std::string t(text);
    bindAction(label, [t] {
        rt::MessageBoxRequest box;
        box.text = t;
        box.title = "Kwanta";
        box.boxType = 48;
        rt::ui().showMessageBox(box);
    });
}

std::string lower(std::string s)
{
    // textOf is applied before the case is lowered, and the names in the table are lower case, so
    // " SZ " should match "sz".
    s = textOf(Value::character(s));
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string familyHandler(const std::string& subset)
{
    for (const Family& f : kFamilies)
        if (subset == f.subset)
            return f.handler;
    return {};
}

void onkeylab(const std::string& set, const std::string& subsetText)
{
    // Any other set name is ignored without a message.
    if (lower(set) != "item")
        return;
    const std::string subset = lower(subsetText);
    if (subset == "altp") {
        core::runVendorHook("itt_onkey");
        return;
    }
    if (const std::string handler = familyHandler(subset); !handler.empty()) {
        // With o_notsent off nothing is bound and nothing unbound: keys bound earlier keep their
        // action.
        if (!core::globalFlag("o_notsent"))
            return;
        for (const auto& [label, number] : {std::pair{"F3", 3}, std::pair{"F4", 4}, std::pair{"F5", 5}}) {
            // The number is copied to a plain variable because a structured binding cannot be
            // captured by a lambda before C++20. For "sz", F4 ends up calling fkeysz with 4, so
            // one handler serves all three keys.
            const int key = number;
            bindAction(label, [handler, key] { core::callProcedure(handler, {Value::numeric(key, 0)}); });
        }
        return;
    }
    if (subset == "tcd" || subset == "bf") {
        bindMessage("F3", "_01V0QN9FQ");
        bindMessage("F4", "_01V0QTGF0");
        bindMessage("F5", "_01V0QUIWI");
    } else if (subset == "345off") {
        // The same three messages as for "tcd" and "bf", with F6 covered as well.
        bindMessage("F3", "_01V0QN9FQ");
        bindMessage("F4", "_01V0QTGF0");
        bindMessage("F5", "_01V0QUIWI");
        bindMessage("F6", "_01V0QUIWJ");
    } else if (subset == "s45off") {
        bindMessage("SHIFT+F4", "_01V0R15XU");
        bindMessage("SHIFT+F5", "_01V0R15XV");
    } else if (subset == "c45off") {
        bindMessage("CTRL+F4", "_01V0QZ9TH");
        bindMessage("CTRL+F5", "_01V0R15XT");
    } else if (subset == "a45off") {
        bindWarning("ALT+F4", "Nothing Mapped to Alt+F4");
        bindWarning("ALT+F5", "Nothing Mapped to Alt+F5");
    } else if (subset == "off") {
        for (const char* label : {"F2", "F3", "F4", "F5", "CTRL+F2", "CTRL+F4", "CTRL+F5", "SHIFT+F4", "SHIFT+F5"})
            rt::keyBindings().unbind(label);
    }
}

void itt_line() { core::messbox("_SAP0Z9DTJ"); }

} // namespace kw::orders
