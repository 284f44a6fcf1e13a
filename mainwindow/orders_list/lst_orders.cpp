/*
 * Connects the orders list to programs that are called by name. onInit picks the list definition
 * and lets the base class build the list while gcOrderWhere is declared. Afterwards listEvent
 * takes double clicks and right clicks on rows and leaves the other events to the base class. A
 * right click ends in hook texts or in one of the underscore commands, and those go through
 * makeCurrent before they act.
 */
#include "mainwindow/orders_list/lst_orders.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "mainwindow/runners/outlook_runners.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <optional>

namespace kw::mainwindow {

using rt::Value;

namespace {

// The definition named by the pane table's "INITORDER" row; the table is
// opened for the look when it is not open and the selected area stays.
std::string initOrderDefinition()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    // Declared before use, so it is destroyed after it: the table use ends first, and the caller's
    // area is selected last, also when the lookup throws.
    struct Reselect {
        int area;
        ~Reselect() { rt::workAreas().select(area); }
    } reselect{selected};
    std::optional<core::TableUse> use;
    // The table is opened only if its file exists. Without the file the lookup below still serves
    // an area that is already open, and otherwise the id stays empty.
    if (rt::fileExists(core::vc_id_path() + "\\XXMAINSC.dbf"))
        use.emplace(core::kMainScreenPanesArea);
    std::string id;
    if (rt::WorkArea* w = areas.find(core::kMainScreenPanesArea))
        for (w->goTop(); !w->eof(); w->skip(1)) {
            const Value type = w->value("msc_type");
            if (type.isCharacter() && core::trimmed(type.text()) == "INITORDER") {
                const Value a = w->value("msc_array");
                id = a.isCharacter() ? core::trimmed(a.text()) : std::string{};
                break;
            }
        }
    return id;
}

std::string hookText(const QObject* o, const char* name)
{
    if (!rt::objectHasProperty(o, name))
        return {};
    const Value v = rt::objectProperty(o, name);
    return v.isCharacter() ? v.text() : std::string{};
}

std::vector<Value> eventArgs(const rt::ListViewEvent& e)
{
    return {Value::numeric(e.row, 0), Value::numeric(e.column, 0), Value::logical(e.onText),
            Value::logical(e.onPicture)};
}

} // namespace

void withOrderWhere(const std::function<void()>& fn)
{
    rt::Globals& g = core::programRuntime().globals;
    const bool had = g.exists("gcOrderWhere");
    g.setPublic("gcOrderWhere", Value::character(kOrderWhere));
    // The release sits in a destructor so that it also runs when fn throws. A gcOrderWhere that
    // existed before the call is not removed.
    struct Release {
        rt::Globals& g;
        bool had;
        ~Release()
        {
            if (!had)
                g.release("gcOrderWhere");
        }
    } release{g, had};
    fn();
}

// The definition set here is the fallback; onInit replaces it when the pane table names another.
lst_orders::lst_orders(QWidget* parent) : ole_outlookbblistview(parent)
{
    setObjectName(QStringLiteral("LstOrders"));
    setCarrayid(QString::fromLatin1(kOrdersListDefinition));
}

void lst_orders::onInit()
{
    withOrderWhere([this] {
        // The id has to be set before the base onInit, because build reads it there and onInit
        // builds just once.
        const std::string id = initOrderDefinition();
        if (!id.empty())
            setCarrayid(rt::toQString(id));
        ole_outlookbblistview::onInit();
    });
}

const std::vector<std::string>& lst_orders::menuPrompts()
{
    // rightClick maps the chosen entry to a command by position, so a change of order or number
    // here needs the same change in its switch.
    static const std::vector<std::string> prompts = {"\\<Edit Header", "Go To \\<Line Items", "Go To \\<Size Runs",
                                                     "\\<Print",       "Pre\\<view",          "E-\\<Mail Order",
                                                     "\\<Clone Order"};
    return prompts;
}

bool lst_orders::makeCurrent(int row, int column, bool onText, bool onPicture)
{
    if (arrayIsEmpty())
        return false;
    const Value made = callOutside("setheadervars", {Value::numeric(row, 0), Value::numeric(column, 0),
                                                     Value::logical(onText), Value::logical(onPicture)});
    // An answer that is not logical counts as a refusal, so the calling command does nothing.
    return made.isLogical() && made.logical();
}

void lst_orders::_editheader(int row, int column, bool onText, bool onPicture)
{
    if (makeCurrent(row, column, onText, onPicture))
        EditHeader();
}

void lst_orders::_gotolineitems(int row, int column, bool onText, bool onPicture)
{
    if (makeCurrent(row, column, onText, onPicture))
        callOutside("lin_edit");
}

void lst_orders::_gotosizerun(int row, int column, bool onText, bool onPicture)
{
    if (makeCurrent(row, column, onText, onPicture))
        callHookOutside("itt_edit", {}, {Value::logical(true)});
}

void lst_orders::_printorder(int row, int column, bool onText, bool onPicture, bool print, bool tagPrint, bool makeHtml,
                             bool blankOrder)
{
    // The program's name ends in the vendor's v_id, so a v_id of "AB" calls "xxorpAB".
    if (makeCurrent(row, column, onText, onPicture))
        callOutside("xxorp" + core::vendorText("v_id"), {Value::logical(print), Value::logical(tagPrint),
                                                         Value::logical(makeHtml), Value::logical(blankOrder)});
}

void lst_orders::_cloneorder(int row, int column, bool onText, bool onPicture)
{
    if (makeCurrent(row, column, onText, onPicture))
        callOutside("orderget", {Value::numeric(3, 0)});
}

void lst_orders::rightClick(const rt::ListViewEvent& e)
{
    if (e.row < 1)
        return;
    // Both texts run if present, and neither one suppresses the menu or the text that follows. The
    // arguments are built anew for each, so changes made to them by one do not reach the next.
    for (const char* name : {"_OnItemRClick_Override", "_OnItemRClick_Before"})
        if (rt::objectHasProperty(this, name)) {
            std::vector<Value> args = eventArgs(e);
            guardedProgram("The orders list's right-click text", hookText(this, name), args);
        }
    if (rt::objectHasProperty(this, "_OnItemRClick")) {
        guardedCommands("The orders list's right-click text", hookText(this, "_OnItemRClick"));
    } else {
        std::vector<rt::PopupItem> items;
        for (const std::string& p : menuPrompts()) {
            rt::PopupItem item;
            item.prompt = p;
            item.bold = true;
            items.push_back(item);
            rt::PopupItem line;
            line.prompt = "\\-";
            line.separator = true;
            items.push_back(line);
        }
        const int chosen = rt::ui().popupMenu(items);
        // Each prompt is followed by a separator, so the prompts sit at the odd positions 1 to 13.
        // Position 7 gives (7 + 1) / 2 = 4, the print entry; a result of 0 stays 0 and runs no
        // command.
        const int entry = chosen > 0 ? (chosen + 1) / 2 : 0;
        const int r = e.row, c = e.column;
        const bool t = e.onText, p = e.onPicture;
        switch (entry) {
        case 1: _editheader(r, c, t, p); break;
        case 2: _gotolineitems(r, c, t, p); break;
        case 3: _gotosizerun(r, c, t, p); break;
        case 4: _printorder(r, c, t, p, true, false, false, false); break;
        case 5: _printorder(r, c, t, p, false, false, false, false); break;
        case 6: _printorder(r, c, t, p, false, false, true, false); break;
        case 7: _cloneorder(r, c, t, p); break;
        default: break;
        }
    }
    // Runs after the menu too, whether or not a command was chosen or carried out.
    if (rt::objectHasProperty(this, "_OnItemRClick_After")) {
        std::vector<Value> args = eventArgs(e);
        guardedProgram("The orders list's right-click text", hookText(this, "_OnItemRClick_After"), args);
    }
}

void lst_orders::listEvent(const rt::ListViewEvent& e)
{
    using K = rt::ListViewEventKind;
    if (e.kind == K::ItemLDoubleClick) {
        // The answer is not needed here: making the order current is the whole action.
        makeCurrent(e.row, e.column, e.onText, e.onPicture);
        return;
    }
    if (e.kind == K::ItemRClick) {
        rightClick(e);
        return;
    }
    ole_outlookbblistview::listEvent(e);
}

} // namespace kw::mainwindow
