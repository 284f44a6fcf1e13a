/*
 * Builds toolbars whose buttons act by typing a key, so the screen's own key handling does the
 * work and no button calls it directly. itt_tbr() is the entry: it hides the main toolbar, then
 * lets the edition's program supply the bar or creates the default one. The Ratio button's state
 * is decided when it is made and again whenever the bar's Refresh() reaches its onRefresh().
 */
#include "orders/size_run/size_run_toolbars.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/object_ref.h"

#include <QApplication>
#include <QMainWindow>

namespace kw::orders {

using rt::Value;

namespace {

cmd_itt* keyButton(QWidget* parent, const char* name, const char* caption, const char* key)
{
    auto* b = new cmd_itt(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setKey(key);
    return b;
}

// Each step down to the widget is tested, because the screen object may be absent, already
// destroyed or without a toolbar; in those cases nothing is hidden.
void hideMainToolbar()
{
    const Value screen = core::globalValue("go_scr");
    if (!screen.isObject() || !screen.objectRef() || !screen.objectRef()->alive() ||
        !screen.objectRef()->hasProperty("_otoolbar"))
        return;
    const Value bar = screen.objectRef()->property("_otoolbar");
    if (QObject* o = rt::toQObject(bar))
        if (auto* w = qobject_cast<QWidget*>(o))
            w->hide();
}

} // namespace

cmd_itt::cmd_itt(QWidget* parent, const char* className) : cmd_base(parent, className) {}

// A button that was given no key does nothing when clicked.
void cmd_itt::classClick()
{
    if (!key_.empty())
        rt::keyboard().type(key_);
}

cmd_itt_ratio::cmd_itt_ratio(QWidget* parent) : cmd_itt(parent, "cmd_itt_ratio")
{
    setCaption_id("_SAP164I5C");
    setCaption("Ratio");
    setToolTip("Sub Total Line... Ratio Input");
    setKey("{F2}");
    setEnabled(ratioAllowed());
}

bool cmd_itt_ratio::ratioAllowed()
{
    if (!core::globalFlag("o_notsent"))
        return false;
    // Without a current row there is no zord to read, so a missing area or one at its end disables
    // the button; so does a filter in force.
    rt::WorkArea* itt = rt::workAreas().find(12);
    if (!itt || itt->eof() || itt->filterDepth() > 0)
        return false;
    return textOf(itt->value("zord")) == "3";
}

void cmd_itt_ratio::onRefresh() { setEnabled(ratioAllowed()); }

tbr_itt::tbr_itt(QWidget* parent, const char* className) : tbr_base(parent, className) {}

void tbr_itt::Refresh()
{
    // The search covers nested children too, and those that are not form controls are passed over.
    for (QObject* child : findChildren<QObject*>())
        if (auto* control = dynamic_cast<rt::FormControl*>(child))
            control->onRefresh();
}

tbr_itt_size_run::tbr_itt_size_run(QWidget* parent) : tbr_itt(parent, "tbr_itt_size_run")
{
    setMovable(false);
    setFloatable(false);
    auto* ratio = new cmd_itt_ratio(this);
    ratio->setObjectName("Cmd_itt_ratio1");
    addWidget(ratio);
    addSeparator();
}

tbrwks::tbrwks(QWidget* parent) : tbr_base(parent, "tbrwks")
{
    addWidget(keyButton(this, "CmdCallOff", "Call Off", "{F2}"));
    addWidget(keyButton(this, "CmdHeader", "Header", "{F3}"));
    addWidget(keyButton(this, "CmdMultFill", "Store Multiplier Fill", "{F4}"));
    addWidget(keyButton(this, "CmdMultRatioFill", "Store Multiplier/Ratio Fill", "{F5}"));
    addWidget(keyButton(this, "CmdExit", "Exit", "{ESC}"));
}

Value itt_tbr()
{
    hideMainToolbar();
    // The vendor's id completes the program name: a v_id of AB looks for xxtbrAB. That program's
    // result is handed back as it is, and no default bar is made.
    const std::string program = "xxtbr" + core::vendorText("v_id");
    if (core::hasProgram(program))
        return core::callProcedure(program);
    QMainWindow* frame = nullptr;
    // With several visible main windows the last one found wins. With none, frame stays null and
    // the bar is shown without a parent.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible())
            frame = m;
    auto* bar = new tbr_itt_size_run(frame);
    if (frame)
        frame->addToolBar(Qt::TopToolBarArea, bar);
    bar->show();
    return rt::objectValue(bar);
}

} // namespace kw::orders
