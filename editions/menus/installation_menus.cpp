#include "editions/menus/installation_menus.h"

#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace kw::editions {

namespace {

struct Bar {
    const char* prompt;
    const char* key;
    std::function<void()> action;
};

// Defining the pad and popup again replaces them, so a screen that runs
// its menu program at every focus keeps one copy. The keys are shown only:
// the controls and the range tagging answer them themselves.
void pad(const char* name, const char* prompt, const char* popup, const std::vector<Bar>& bars)
{
    rt::MenuSystem& m = rt::menus();
    m.definePad(rt::kSystemMenu, name, prompt);
    m.onPad(rt::kSystemMenu, name, popup);
    if (bars.empty()) {
        if (!m.hasPopup(popup))
            m.definePopup(popup);
        return;
    }
    m.definePopup(popup);
    int n = 0;
    for (const Bar& b : bars) {
        rt::MenuItemOptions o;
        if (b.key)
            o.keyText = b.key;
        m.defineBar(popup, ++n, b.prompt, o);
        if (b.action)
            m.onSelectionBar(popup, n, rt::UiAction(b.action));
    }
}

// The edit slot of the focused control, when it has one (line and text
// edits, spin boxes' editors, combo boxes' line edits).
std::function<void()> onFocus(const char* slot)
{
    return [slot] {
        if (QWidget* w = QApplication::focusWidget())
            QMetaObject::invokeMethod(w, slot);
    };
}

std::function<void()> press(const char* key)
{
    return [key] { rt::keyboard().type(std::string("{") + key + "}"); };
}

} // namespace

void editMenu()
{
    pad("e_pad", "\\<Edit", "e_pop",
        {{"\\<Undo", "CTRL+Z", onFocus("undo")},
         {"\\-", nullptr, {}},
         {"Cu\\<t", "CTRL+X", onFocus("cut")},
         {"\\<Copy", "CTRL+C", onFocus("copy")},
         {"\\<Paste", "CTRL+V", onFocus("paste")},
         {"\\-", nullptr, {}},
         {"Select \\<All", "CTRL+A", onFocus("selectAll")}});
}

void tagMenu()
{
    pad("t_pad", "\\<Tag", "t_pop", {{"\\<Tag a Range", "F2", press("F2")}, {"\\<Untag a Range", "F3", press("F3")}});
}

void sortMenu() { pad("sort_pad", "\\<Sort", "sortcustom", {}); }

void registerInstallationMenus(rt::ProcedureRegistry& registry)
{
    registry.addMenu("XEedit", rt::adapt([] { editMenu(); }, "XEedit"));
    registry.addMenu("XEeditap", rt::adapt([] { editMenu(); }, "XEeditap"));
    registry.addMenu("XEtagXXX", rt::adapt([] { tagMenu(); }, "XEtagXXX"));
    for (const char* name : {"XEP08XXX", "XEr09XXX", "XEo09XXX"})
        registry.addMenu(name, rt::adapt([] { sortMenu(); }, name));
}

} // namespace kw::editions
