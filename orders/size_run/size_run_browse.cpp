/*
 * Runs the size run from setup to teardown. itemtbrow prepares the working lines, keys, menu,
 * toolbars and window, runs a BROWSE command built as text, and then undoes the setup. Much of the
 * state lives in globals shared with edition programs: zfields shapes the command, glkeepbrowsing
 * decides whether the grid opens again, and osizerun is the grid object that itt_exit examines.
 * Esc goes through itt_exit, which may offer to save before it passes the key on to the grid.
 */
#include "orders/size_run/size_run_browse.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/vendor_screen.h"
#include "core/tables/table_calls.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/size_run/function_key_map.h"
#include "orders/size_run/size_run_toolbars.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kw::orders {

using rt::Value;

namespace {

// The window of the grid while the size run is open.
struct BrowseWindowHolder {
    // A QPointer turns null when the widget is destroyed elsewhere, so browse_win can tell that a
    // new window is needed.
    QPointer<QWidget> window;
};

BrowseWindowHolder& holder() { return rt::Runtime::current().service<BrowseWindowHolder>(); }

bool productListMode() { return core::globalFlag("glproductlists"); }

void hideMainToolbar()
{
    // The toolbar is reached through the screen object's _otoolbar property; if the screen or the
    // property is missing, nothing is hidden.
    const Value screen = core::globalValue("go_scr");
    if (!screen.isObject() || !screen.objectRef() || !screen.objectRef()->alive() ||
        !screen.objectRef()->hasProperty("_otoolbar"))
        return;
    if (auto* w = qobject_cast<QWidget*>(rt::toQObject(screen.objectRef()->property("_otoolbar"))))
        w->hide();
}

Value editionToolbar(const char* stem)
{
    // The main toolbar is hidden even when the edition has no toolbar of its own; the result is
    // then an empty Value.
    hideMainToolbar();
    const std::string program = stem + core::vendorText("v_id");
    if (core::hasProgram(program))
        return core::callProcedure(program);
    return Value();
}

// The browse command of the size run: the grid oSizeRun over itt in the
// window, its field list last (it takes the rest of the line).
std::string browseCommand()
{
    std::string command = "BROWSE NAME oSizeRun WINDOW " + std::string(kBrowseWindow) +
                          " TITLE m.browtitle NOMENU NODELETE NOAPPEND WHEN iwhen()";
    // The VALID clause is added only when ivalid is registered as a procedure, so the command does
    // not name one that does not exist.
    if (core::hasProcedure("ivalid"))
        command += " VALID :F ivalid()";
    if (textOf(core::globalValue("noed")) == "noedit")
        command += " NOMODIFY";
    const std::string fields = textOf(core::globalValue("zfields"));
    if (!fields.empty())
        command += " FIELDS " + fields;
    return command;
}

// The widget is deleted through the event loop, since events for it may still be pending, while
// the global goes at once so that nothing finds the object by name.
void releaseObject(const char* name)
{
    const Value v = core::globalValue(name);
    if (QObject* o = rt::toQObject(v))
        o->deleteLater();
    core::programRuntime().globals.release(name);
}

} // namespace

Value lin_tbr() { return editionToolbar("xxltb"); }
Value lst_tbr() { return editionToolbar("xxptb"); }

void browse_win(bool release)
{
    BrowseWindowHolder& h = holder();
    if (release) {
        // Deleting at once, rather than through the event loop, means the window is gone when this
        // returns. delete on a null pointer does nothing, so a second release does no harm.
        delete h.window.data();
        h.window = nullptr;
        return;
    }
    if (!h.window) {
        // CustomizeWindowHint turns off the default title bar buttons and WindowTitleHint brings
        // back only the title, which is how product-list mode loses its close box.
        auto* w = new QWidget(nullptr, productListMode() ? Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                         : Qt::Window);
        w->setObjectName(kBrowseWindow);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSize(8);
        w->setFont(font);
        w->setAutoFillBackground(true);
        w->setStyleSheet(QStringLiteral("background: white"));
        h.window = w;
    }
    // Setting the state does not show the window; it only takes effect when the window is shown. A
    // window that already exists is maximised again.
    h.window->setWindowState(Qt::WindowMaximized);
}

void itt_exit()
{
    const Value grid = core::globalValue("osizerun");
    // Each step is tested before the next is used: the grid must be a live object, have lmodified,
    // and that must be a logical true. Otherwise no question is asked.
    if (productListMode() && grid.isObject() && grid.objectRef() && grid.objectRef()->alive() &&
        grid.objectRef()->hasProperty("lmodified") && grid.objectRef()->property("lmodified").isLogical() &&
        grid.objectRef()->property("lmodified").logical()) {
        const std::string list = textOf(core::globalValue("oxvln_name"));
        rt::MessageBoxRequest box;
        box.text =
            list.empty() ? "Save Product List before exiting?" : "Save changes to (" + list + ") before exiting?";
        box.title = "Product Lists";
        box.boxType = 4 + 32;
        // 6 is the Yes answer of a message box. Any other answer closes the grid without saving.
        if (rt::ui().showMessageBox(box) == 6) {
            std::vector<Value> args{Value::logical(true)};
            core::runHookAnswer("save_list in xxlst" + core::vendorText("v_id"), args);
        }
    }
    // The binding must go before the key is typed: with it in place the typed Esc would run
    // itt_exit again instead of reaching the grid.
    rt::keyBindings().unbind("ESC");
    rt::keyboard().type("{ESC}");
}

// Does not return until browsing has ended. The teardown at the end matches the setup here, so a
// new step in one usually needs its counterpart in the other.
void itemtbrow()
{
    selectWorkingLines();
    core::callProcedure("itt_public", {Value::logical(true)});
    core::setGlobal("do_addgnd", Value::character(core::ven_lib("itt_addgnd")));
    std::vector<Value> on{Value::logical(true)};
    core::runVendorHook("itt_public", on);

    // The hook answers through its argument. An answer that is not text becomes "", and
    // browseCommand then leaves out the FIELDS clause.
    std::vector<Value> fields{Value::character("")};
    core::runVendorHook("itt_fields", fields);
    core::setGlobal("zfields", fields[0].isCharacter() ? fields[0] : Value::character(""));
    onkeylab("item", "altp");

    rt::MenuSystem& menus = rt::Runtime::current().menus();
    // The menu is saved and cleared here; popMenu at the very end brings it back, so a return in
    // between would leave the application without its menu.
    core::callProcedure("pushmnuclr");
    // The edition's size-run menu, when it ships one.
    const std::string menu = core::venscreen("brw", "M");
    if (!menu.empty() && core::hasProgram(core::programName(menu)))
        core::runVenscreen(menu);
    core::clearWait();

    core::setGlobal("lotoolbar", itt_tbr());
    // The program is tested first so that lolsttoolbar is set only for an edition that has this
    // toolbar. lin_tbr is called regardless and also hides the main toolbar.
    if (core::hasProgram("xxptb" + core::vendorText("v_id")))
        core::setGlobal("lolsttoolbar", lst_tbr());
    core::setGlobal("lolintoolbar", lin_tbr());
    browse_win(false);

    rt::Globals& g = core::programRuntime().globals;
    g.declarePublic("gnznums");
    // True here only gets the loop started. Each pass sets the flag to false before the grid
    // opens, so another pass follows only if something sets it again while browsing.
    core::setPublic("glkeepbrowsing", Value::logical(true));
    while (core::globalFlag("glkeepbrowsing")) {
        // Bound anew on each pass because itt_exit removes the binding when it closes the grid.
        rt::keyBindings().bind("ESC", rt::UiAction(std::function<void()>([] { itt_exit(); })));
        core::setGlobal("glkeepbrowsing", Value::logical(false));
        // Queued before the command runs, so that the grid finds the keys waiting when it opens.
        rt::keyboard().type("{DNARROW}{RIGHTARROW}");
        selectWorkingLines();
        core::programRuntime().interpreter.runLines(browseCommand());
    }

    if (core::globalFlag("glsizescalespreadfieldsexist")) {
        const std::string spread = "xxspd" + core::vendorText("v_id");
        if (core::hasProgram(spread))
            core::callProcedure(spread, {Value::logical(true)});
        // pack removes the rows marked deleted for good, so record numbers noted before this point
        // may no longer fit.
        selectWorkingLines().pack();
        core::xxsr(core::kWorkingLinesArea, "x", 4, "x");
    }
    g.release("gnznums");
    rt::WorkArea& itt = selectWorkingLines();
    // Filters can be stacked, so they are popped one by one before the remaining one is cleared;
    // itt is then left unfiltered for whoever uses it next.
    while (itt.filterDepth() > 0)
        itt.popFilter();
    itt.clearFilter();
    browse_win(true);
    releaseObject("lotoolbar");
    releaseObject("lolsttoolbar");
    releaseObject("lolintoolbar");

    // The reverse of the start: the edition's hook is told first, then the common itt_public, so
    // the hook runs before the common part is ended.
    std::vector<Value> off{Value::logical(false)};
    core::runVendorHook("itt_public", off);
    core::callProcedure("itt_public", {Value::logical(false)});
    rt::keyBindings().unbind("ESC");
    core::callProcedure("MODITITLE", {Value::numeric(1, 0)});
    onkeylab("item", "off");
    menus.popMenu();
}

} // namespace kw::orders
