/*
 * Provides the window, grid and buttons of a report whose content is decided by an outside report
 * program. Opening the form builds the controls and then calls that program's init; the public
 * methods pass their calls on to it in the same way, with the form as first argument. The program
 * steers the form through its properties, such as the menu to load, the display cursor and the
 * SAFETY setting, and onDestroy uses these to clean up.
 */
#include "management/report_form/frm_report.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/menulib.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace kw::management {

using rt::Value;

namespace {

// The grid keeps where its cursor stands in three properties of its own,
// for the report program to read, and frees the form's painting after
// every move.
class ReportGrid : public classes::grd_base {
public:
    explicit ReportGrid(QWidget* parent) : grd_base(parent)
    {
        setObjectName(QStringLiteral("Grid1"));
        // The properties start at 1, so they can be read before the cursor has moved at all.
        for (const char* p : {"nCurrentRecord", "nActiveRow", "nActiveColumn"})
            setProperty(p, 1);
    }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        // The base class handles the move first, so the row and column read below are the new
        // ones.
        grd_base::currentChanged(current, previous);
        if (!current.isValid())
            return;
        // Without an open work area behind the grid, the record number keeps its last value.
        if (rt::WorkArea* a = rt::workAreas().find(workArea()))
            setProperty("nCurrentRecord", static_cast<int>(a->recno()));
        setProperty("nActiveRow", activeRow());
        setProperty("nActiveColumn", activeColumn());
        if (auto* form = qobject_cast<rt::Form*>(window()))
            form->setLockScreen(false);
    }
};

// Close: the form goes, m.oc is left as it was.
class CloseButton : public classes::cmd_oc_cancel {
public:
    explicit CloseButton(QWidget* parent) : cmd_oc_cancel(parent)
    {
        setObjectName(QStringLiteral("cmd_Close"));
        setCaption(QStringLiteral("\\<Close"));
        setCaption_id(QString());
    }

protected:
    void classClick() override
    {
        // Overrides the inherited click, so no outcome is written to m.oc.
        if (rt::Form* f = form())
            f->Release();
    }
};

} // namespace

frm_report::frm_report(QWidget* parent) : frm_640x480(parent)
{
    setObjectName(QString::fromLatin1(kReportForm));
    setCaption(QStringLiteral("Report Form"));
    // Unlike the base form: a control box, a close box and a movable frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setMovable(true);
    setWindowIcon(QIcon());
}

void frm_report::createControls()
{
    auto* column = new QVBoxLayout(this);
    grid_ = new ReportGrid(this);
    grid_->setRowHeight(16);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The stretch factor gives the grid the spare height, and the button row keeps its own.
    column->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save_ = new classes::cmd_src_save(this);
    save_->setVisible(false);
    // The button's click is routed to save(), so whoever makes the button visible need not attach
    // anything to it.
    save_->setInstanceClick([this] { save(); });
    buttons->addWidget(save_);
    close_ = new CloseButton(this);
    buttons->addWidget(close_);
    column->addLayout(buttons);

    menu_ = new classes::menulib(this);
    menu_->setObjectName(QStringLiteral("oMenuShortcut"));
}

// The procedure is looked up anew on each call, and a missing one raises "not available" before
// anything is run. The form goes in front of the given values: sortgrid passes a column and a
// grid, and the procedure receives form, column, grid. An answer from the procedure is ignored.
void frm_report::runReportProgram(const char* procedure, std::vector<Value> values)
{
    core::ProgramRuntime& p = core::programRuntime();
    const rt::ProcedureFn* fn = p.registry.findIn(kReportProgram, procedure);
    if (!fn)
        rt::throwNotAvailable(std::string("The report program ") + kReportProgram + " (" + procedure + ")");
    values.insert(values.begin(), rt::objectValue(this));
    rt::ProcedureCall call(p.interpreter.evaluator(), std::move(values), {});
    (*fn)(call);
}

bool frm_report::onInit(std::vector<Value>& args)
{
    if (!frm_640x480::onInit(args))
        return false;
    std::vector<Value> five;
    // Missing arguments are filled up with false and extra ones are dropped, so init gets the form
    // and exactly five values. Two passed texts arrive as form, text, text, false, false, false.
    for (size_t i = 0; i < 5; ++i)
        five.push_back(i < args.size() ? args[i] : Value::logical(false));
    runReportProgram("init", std::move(five));
    return true;
}

// These are invokable by name, so the report program and the controls can reach them through the
// form object. An error raised in the report program passes through to the caller.
void frm_report::setgridup() { runReportProgram("setgridup", {}); }
void frm_report::resizescreen() { runReportProgram("resizescreen", {}); }
void frm_report::gridsave() { runReportProgram("gridsave", {}); }
void frm_report::sortgrid(int column, QObject* grid)
{
    runReportProgram("sortgrid", {Value::numeric(column, 0), rt::objectValue(grid)});
}

void frm_report::onGotFocus()
{
    frm_640x480::onGotFocus();
    const std::string menu = rt::trimmed(rt::fromQString(loadmenu_));
    if (menu.empty() || menuloaded_)
        return;
    // Set before the menu program runs, so that a focus change caused by that program does not
    // start it a second time.
    menuloaded_ = true;
    core::callProcedure(menu);
}

void frm_report::save()
{
    // The outcome is set before the program is looked up, so m.oc is 1 even when the save program
    // turns out to be missing.
    classes::setOutcome("oc", 1);
    // With v_id QAZ the name is xxRSVQAZ. It may be registered as a program or as a procedure;
    // either will do.
    const std::string program = "xxRSV" + core::vendorText("v_id");
    if (!core::hasProgram(program) && !core::hasProcedure(program))
        rt::throwNotAvailable("The report save program " + program);
    core::callProcedure(
        program, {Value::character(rt::fromQString(creportid_)), Value::character(rt::fromQString(cdisplayalias_))});
}

void frm_report::onDestroy()
{
    const std::string safety = rt::upperAscii(rt::trimmed(rt::fromQString(cSetSafety_)));
    // Any other text, the empty one included, leaves SAFETY as it stands.
    if (safety == "ON" || safety == "OFF")
        rt::settings().safety = safety == "ON";
    const std::string alias = rt::trimmed(rt::fromQString(cdisplayalias_));
    if (!alias.empty())
        if (const int area = rt::workAreas().areaOf(alias))
            rt::workAreas().close(area);
    if (!rt::trimmed(rt::fromQString(loadmenu_)).empty())
        rt::menus().popMenu();
    rt::Globals& g = core::programRuntime().globals;
    // Releasing is repeated until nothing by that name is left, in case more than one variable
    // carries it.
    for (const char* name : {"gcsearchstring", "otoolbar"})
        while (g.release(name)) {}
    // The base class comes last, so the form's properties are still usable in the steps above.
    frm_640x480::onDestroy();
}

} // namespace kw::management
