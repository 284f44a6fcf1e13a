/*
 * Puts Find and Find Again pads on the system menu for four kinds of list screen. Each *_mnu
 * routine describes its list as a FindTarget and passes it to definePads, which binds prompts,
 * shortcut keys, disabling conditions and actions. Nothing is looked up in the form at that point:
 * choosing a pad runs runFind, which resolves the list through findArguments and then opens the
 * find dialog. The dialog's global ties the two ends together, since the pads test it to see
 * whether a dialog is already open.
 */
#include "core/keys_discipline/find_pads.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/key_label.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

#include <QAbstractItemView>

#include <algorithm>

namespace kw::core {

using rt::Value;

namespace {

constexpr const char* kFindKey = "CTRL+F";
constexpr const char* kFindAgainKey = "CTRL+G";

// The usual prompts and keys; pick_mnu replaces them from the message table, the other screens use
// them as they are.
struct Prompts {
    std::string find = "\\<Find  ^F";
    std::string findAgain = "Find \\<Again  ^G";
    std::string findKey = kFindKey;
    std::string findAgainKey = kFindAgainKey;
};

// Tests for the program runtime first, so the menu conditions can be evaluated when there is none.
bool globalExists(std::string_view name) { return hasProgramRuntime() && programRuntime().globals.exists(name); }

// The find dialog is open while its global holds a live object.
bool findDialogOpen()
{
    if (!globalExists(kFindDialog))
        return false;
    // The global may outlive the dialog or hold something else, so its mere existence does not
    // prove that a dialog is open.
    const Value& v = programRuntime().globals.get(kFindDialog);
    return v.isObject() && v.objectRef() && v.objectRef()->alive();
}

// Looks the form up by its global's name at the moment of the search, and raises an error if that
// global holds no object.
QObject* targetList(const FindTarget& target)
{
    const Value& holder = programRuntime().globals.get(target.formVariable);
    QObject* form = rt::toQObject(holder);
    if (!form)
        throw rt::RuntimeError(rt::err::NotAnObject, "'" + target.formVariable + "' is not an object.");
    return rt::resolveObjectPath(form, target.control);
}

// The list's current row: its ListIndex, else the current row of a Qt
// item view, else 0.
int currentRow(QObject* list)
{
    if (rt::objectHasProperty(list, "ListIndex")) {
        const Value v = rt::objectProperty(list, "ListIndex");
        return v.isNumber() ? static_cast<int>(v.number()) : 0;
    }
    // Qt counts rows from 0 while the dialog is given rows counted from 1: row 0 becomes 1, and 0
    // is left to mean no current row.
    if (auto* view = qobject_cast<QAbstractItemView*>(list))
        return view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 0;
    return 0;
}

void runFind(const FindTarget& target, bool again)
{
    rt::DoFormOptions options;
    options.nameVar = kFindDialog;
    // The arguments are built before the dialog is run, so a form that is gone raises its error
    // with no dialog opened.
    options.args = findArguments(target, again);
    programRuntime().forms.doForm(kFindDialog, std::move(options));
}

// A message's text, else its title, else the fixed text.
std::string messageOr(std::string_view key, const std::string& fixed)
{
    const Message m = get_messag(key);
    if (!m.found)
        noteMissingMessage(key);
    const std::string& shown = !m.text.empty() ? m.text : m.title;
    return shown.empty() ? fixed : shown;
}

// A shortcut text from the message table is also the key bound; one that
// names no key leaves the usual one.
std::string keyOr(std::string_view key, const std::string& fixed)
{
    const std::string text = messageOr(key, fixed);
    try {
        // Called only for its error: the normalized label is dropped and the text is used as the
        // message table spells it.
        rt::normalizeKeyLabel(text);
        return text;
    } catch (const rt::RuntimeError&) {
        return fixed;
    }
}

void definePads(const FindTarget& target, const Prompts& prompts)
{
    rt::MenuSystem& m = rt::menus();
    rt::MenuItemOptions find;
    find.key = prompts.findKey;
    find.keyText = prompts.findKey;
    // Passed as a function, not as a result, so the pad follows the dialog's state after this
    // routine has ended.
    find.skipFor = rt::UiCondition(std::function<bool()>(findDialogOpen));
    m.definePad(rt::kSystemMenu, kFindPad, prompts.find, find);
    // The target is captured by value, because the caller's FindTarget is a temporary that is gone
    // when the pad is chosen.
    m.onSelectionPad(rt::kSystemMenu, kFindPad,
                     rt::UiAction(std::function<void()>([target] { runFind(target, false); })));

    rt::MenuItemOptions again;
    again.key = prompts.findAgainKey;
    again.keyText = prompts.findAgainKey;
    again.skipFor =
        rt::UiCondition(std::function<bool()>([] { return findDialogOpen() || !globalExists("gcSearchString"); }));
    m.definePad(rt::kSystemMenu, kFindAgainPad, prompts.findAgain, again);
    m.onSelectionPad(rt::kSystemMenu, kFindAgainPad,
                     rt::UiAction(std::function<void()>([target] { runFind(target, true); })));
}

// The routine that called tag_mnu: the newest routine on the call stack
// other than tag_mnu itself.
std::string callerOfTagMnu()
{
    const rt::CallStack* stack = hasProgramRuntime() ? programRuntime().registry.callStack() : nullptr;
    if (!stack)
        return {};
    // Goes from the deepest level outwards, skipping tag_mnu's own entry, and answers the first
    // other name; the result is empty when there is none.
    for (int level = stack->depth(); level >= 1; --level) {
        const std::string routine = stack->routineAt(level); // upper case
        if (routine != "TAG_MNU")
            return routine;
    }
    return {};
}

} // namespace

// For a three-column list, Find passes (list, "L", 1, false, false, "111") and Find Again (list,
// "L", row, true, false, "111"). The dialog takes its arguments by place, so the column selection
// must come sixth in both cases.
std::vector<Value> findArguments(const FindTarget& target, bool again)
{
    QObject* list = targetList(target);
    std::vector<Value> args{rt::objectValue(list), Value::character("L")};
    if (again) {
        args.push_back(Value::numeric(currentRow(list), 0));
        args.push_back(Value::logical(true));
    } else {
        args.push_back(Value::numeric(1, 0));
    }
    if (!target.columns.empty()) {
        // The flags stand at their places: Find fills the find-again one.
        if (!again)
            args.push_back(Value::logical(false));
        args.push_back(Value::logical(false)); // the search text goes on the menu

        args.push_back(Value::character(target.columns));
    }
    return args;
}

std::string everyColumn(const std::string& columnPrompt)
{
    // "Name,City,Phone" has two commas and gives "111"; an empty prompt still gives "1".
    return std::string(static_cast<size_t>(std::count(columnPrompt.begin(), columnPrompt.end(), ',')) + 1, '1');
}

void pick_mnu()
{
    Prompts p;
    p.find = messageOr("_02C0RRYXD", p.find);
    p.findAgain = messageOr("_02C0RWO63", p.findAgain);
    p.findKey = keyOr("_02C0SB2A7", p.findKey);
    p.findAgainKey = keyOr("_02C0SEV0G", p.findAgainKey);
    definePads({"xxpckxxx", "lst_list", {}}, p);
}

void tag_mnu()
{
    // Looks for the form's name anywhere in the routine name, in capitals because the call stack
    // reports names that way.
    const bool lineTags = callerOfTagMnu().find("XXLTGXXX") != std::string::npos;
    definePads({lineTags ? "xxltgxxx" : "xxtagxxx", "lst_list", {}}, Prompts{});
}

void out_mnu() { definePads({"xxoutnew", "xxlistview1", {}}, Prompts{}); }

void rpl_mnu()
{
    // A missing or non-character arr_prompt counts as an empty prompt, so the search is given the
    // selection "1".
    const std::string prompt = globalExists("arr_prompt") && programRuntime().globals.get("arr_prompt").isCharacter()
                                   ? programRuntime().globals.get("arr_prompt").text()
                                   : std::string();
    definePads({"xxrplxxx", "xxlistview1", everyColumn(prompt)}, Prompts{});
}

} // namespace kw::core
