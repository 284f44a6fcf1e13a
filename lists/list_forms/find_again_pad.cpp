/*
 * Defines the Find Again pad anew with the last search text in its caption, and leaves it alone
 * while no such text exists. The caption is fixed at the time of the call, so a changed text needs
 * another call, whereas the skip condition looks at the globals whenever it is evaluated.
 */
#include "lists/list_forms/find_again_pad.h"

#include "core/keys_discipline/find_pads.h"
#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "runtime/store/globals.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_trim.h"

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kSearchString = "gcSearchString";

bool findDialogOpen()
{
    rt::Globals& g = listGlobals();
    if (!g.exists(core::kFindDialog))
        return false;
    const Value& v = g.get(core::kFindDialog);
    // The global can outlast the dialog it refers to, so the object must still be alive.
    return v.isObject() && v.objectRef() && v.objectRef()->alive();
}

} // namespace

void showSearchTextOnFindAgain()
{
    rt::Globals& g = listGlobals();
    if (!g.exists(kSearchString))
        return;
    const Value& text = g.get(kSearchString);
    rt::MenuItemOptions again;
    again.key = "CTRL+G";
    again.keyText = "CTRL+G";
    again.skipFor =
        rt::UiCondition(std::function<bool()>([] { return findDialogOpen() || !listGlobals().exists(kSearchString); }));
    rt::menus().definePad(
        rt::kSystemMenu, core::kFindAgainPad,
        "Find \"" + rt::trimmed(text.isCharacter() ? text.text() : std::string()) + "\" \\<Again  ^G", again);
}

} // namespace kw::lists
