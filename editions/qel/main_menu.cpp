/*
 * Defines the edition's menu bar from short tables of prompts and actions. XEmnuQEL calls pad once
 * per menu, and pad creates the pad, links its popup and numbers the bars. The actions are
 * closures that run when a bar is picked, and they go through the main window's outside calls for
 * procedures and forms.
 */
#include "editions/qel/main_menu.h"

#include "mainwindow/runners/main_screen_calls.h"
#include "runtime/ui/menu_model.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::editions::qel {

using rt::Value;

namespace {

struct Bar {
    const char* prompt;
    std::function<void()> action;
};

// Bars are numbered from 1 in table order and separators count too: under Orders the separator is
// bar 4 and Line Items bar 5.
void pad(const char* name, const char* prompt, const char* popup, const std::vector<Bar>& bars)
{
    rt::MenuSystem& m = rt::menus();
    m.definePad(rt::kSystemMenu, name, prompt);
    m.onPad(rt::kSystemMenu, name, popup);
    m.definePopup(popup);
    int n = 0;
    for (const Bar& b : bars) {
        m.defineBar(popup, ++n, b.prompt);
        // Separators carry an empty function and so get no handler.
        if (b.action)
            m.onSelectionBar(popup, n, rt::UiAction(b.action));
    }
}

// Name and arguments are captured by copy because the closure runs long after XEmnuQEL has
// returned.
std::function<void()> routine(std::string name, std::vector<Value> args = {})
{
    return [name, args] { mainwindow::callOutside(name, args); };
}

std::function<void()> form(std::string name, std::vector<Value> args = {})
{
    return [name, args] { mainwindow::doFormOutside(name, args); };
}

Value number(int n) { return Value::numeric(n, 0); }

} // namespace

void XEmnuQEL()
{
    // In prompts, "\\<" marks the next letter as the access key and "\\-" draws a separator line.
    pad("f_pad", "\\<File", "f_pop",
        {{"\\<Vendor...", routine("picker", {number(1)})}, {"\\-", {}}, {"E\\<xit Kwanta", routine("exitkwanta")}});
    pad("c_pad", "\\<Customers", "c_pop",
        {{"\\<Pick a Customer", routine("picker", {number(8)})}, {"Customer \\<Lists", form("xxt08xxx")}});
    pad("o_pad", "\\<Orders", "o_pop",
        {{"\\<New Order", routine("orderget", {number(1)})},
         {"\\<Existing Order", routine("orderget", {number(2)})},
         {"\\<Clone Order", routine("orderget", {number(3)})},
         {"\\-", {}},
         {"\\<Line Items", routine("lin_edit")}});
    pad("s_pad", "\\<Schedule", "s_pop",
        {{"\\<Today", form("xxschxxx", {number(10)})},
         {"This \\<Week", form("xxschxxx", {number(20)})},
         {"This \\<Month", form("xxschxxx", {number(30)})},
         {"\\<Calendar", form("xxschxxx", {number(40)})}});
    pad("h_pad", "\\<Help", "h_pop", {{"\\<About Kwanta", routine("xxabout")}});
}

} // namespace kw::editions::qel
