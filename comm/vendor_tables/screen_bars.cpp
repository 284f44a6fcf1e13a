/*
 * Changes the menu bar and the toolbars when another screen or an edition's toolbar takes over.
 * Both public functions look up the main toolbar through mainToolbar and skip that step when it
 * finds none.
 */
#include "comm/vendor_tables/screen_bars.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

namespace kw::comm {

namespace {

// The main screen keeps its toolbar in _otoolbar.
QWidget* mainToolbar()
{
    QObject* screen = rt::toQObject(core::globalValue("go_scr"));
    if (!screen)
        return nullptr;
    // A property that was not set converts to a null pointer, and qobject_cast hands null on, so
    // the answer is null in that case too.
    return qobject_cast<QWidget*>(screen->property("_otoolbar").value<QObject*>());
}

} // namespace

void pushmnuclr(bool clear)
{
    // Saved before clearMenu: the other way round, the stack would hold an empty bar.
    rt::menus().pushMenu();
    if (QWidget* bar = mainToolbar())
        bar->setEnabled(false);
    if (clear)
        rt::menus().clearMenu();
}

rt::Value pab_tbr()
{
    // The class library xxkwanta is part of the program: nothing to load.
    if (QWidget* bar = mainToolbar())
        bar->hide();
    const std::string program = "xxpat" + core::vendorText("v_id");
    if (core::hasProgram(program))
        return core::callProcedure(program);
    // Null also when the result is an object but not a QToolBar, so nothing else reaches the
    // frame.
    auto* toolbar = qobject_cast<QToolBar*>(rt::toQObject(core::callProcedure("tbr_exit")));
    if (!toolbar)
        throw rt::RuntimeError(rt::err::DataTypeMismatch, "tbr_exit did not make a toolbar.");
    if (QMainWindow* frame = core::desktopFrame())
        frame->addToolBar(Qt::TopToolBarArea, toolbar);
    toolbar->show();
    return rt::objectValue(toolbar);
}

} // namespace kw::comm
