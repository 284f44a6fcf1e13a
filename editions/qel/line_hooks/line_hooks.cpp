/*
 * Builds the line toolbar's controls, runs line entry, and registers both as hooks of the QEL
 * library. The toolbar hooks check their first argument, build a control as a child of that
 * toolbar and return it as an object value. Line entry talks to its screen through globals: flags
 * are set before the form opens, and saveitemt and oc decide afterwards whether the working lines
 * are saved or put back.
 */
#include "editions/qel/line_hooks/line_hooks.h"

#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "classes/second_base/cnt_sherlock.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_calls.h"
#include "core/tables/table_open.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/os/paths.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_trim.h"

#include <QLayout>
#include <QToolBar>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr int kCodesArea = 15;
constexpr int kWorkingLines = 12;
constexpr int kToolbarHeight = 32;

// A QToolBar takes widgets through addWidget, other parents through their layout. The explicit
// show is needed because Qt does not show a child added to a parent that is already visible.
void place(QWidget* toolbar, QWidget* control)
{
    if (auto* bar = qobject_cast<QToolBar*>(toolbar))
        bar->addWidget(control);
    else if (toolbar->layout())
        toolbar->layout()->addWidget(control);
    control->show();
}

// Throws an argument mismatch when the first argument is not a widget, so the builders below can
// use the pointer unchecked.
QWidget* toolbarArg(rt::ProcedureCall& c)
{
    auto* w = qobject_cast<QWidget*>(rt::toQObject(c.arg(0)));
    if (!w)
        rt::throwArgumentMismatch("the line toolbar");
    return w;
}

// The toolbar is the picker's parent and therefore deletes it. The array name and code source
// differ per picker, while all three flags for making the array are switched on.
QWidget* picker(QWidget* toolbar, const char* name, const char* listId, const char* array, const char* source,
                int descriptionColumn)
{
    classes::OrdParms p;
    p.listId = QString::fromLatin1(listId);
    p.arrayName = QString::fromLatin1(array);
    p.makeArrayInit = p.makeArrayGotFocus = p.makeArray = true;
    p.codeSource = QString::fromLatin1(source);
    p.descriptionColumn = descriptionColumn;
    auto* box = new classes::cnt_pick_code_desc_ord_parms(toolbar, p);
    box->setObjectName(QString::fromLatin1(name));
    place(toolbar, box);
    return box;
}

void declareText(const char* name) { core::setPublic(name, Value::character("")); }

} // namespace

QWidget* ltb_concept(QWidget* toolbar)
{
    rt::WorkAreas& areas = rt::workAreas();
    // An xxcodes table that is already open, in whichever area, is closed before area 15 is
    // opened.
    if (const int n = areas.areaOf("xxcodes"))
        areas.close(n);
    core::xxopen(kCodesArea);
    std::string folder = rt::trimmed(core::globalText("avc_path"));
    // The file name is appended directly, so the folder needs its closing backslash; an empty path
    // stays empty.
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    // xxyasQel runs only when yyavbsea.dbf cannot be found in that folder.
    if (!rt::resolveExisting(folder + "yyavbsea.dbf"))
        runByName("xxyasQel");
    // Both globals start as empty text each time the toolbar control is built, so earlier choices
    // do not carry over.
    declareText("gclstseason");
    declareText("gclstworm");
    return picker(toolbar, "cntConcept", "_3DY0MNSRO", "xxcllctns", "m.oxseason", 7);
}

QWidget* ltb_sher(QWidget* toolbar)
{
    auto* box = new classes::xxbase::cnt_sherlock(toolbar);
    box->setObjectName(QStringLiteral("cnt_sherlock1"));
    box->setFixedHeight(kToolbarHeight);
    // Direct children alone get the fixed height; widgets nested deeper keep their own sizes.
    for (QWidget* member : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        member->setFixedHeight(kToolbarHeight);
    box->searchText()->setSource(QStringLiteral("SizeRun"));
    place(toolbar, box);
    return box;
}

QWidget* ltb_pricat(QWidget* toolbar)
{
    declareText("gclstpricat");
    return picker(toolbar, "cntPriCat", "_3DY0MNSSQ", "xxcatalogs", "gcLstPriCat", 1);
}

void qel_lin_edit()
{
    core::waitwin("_01V0K4QCT");
    rt::ui().setStatus("Line Items...");
    core::setPublic("no_lino", core::globalValue("o_nolines"));
    // Cleared before the form opens, so a true value afterwards comes from this run and not from
    // an earlier one.
    core::setPublic("saveitemt", Value::logical(false));
    std::vector<Value> keys{Value::logical(true)};
    runByName("xxITOQel", keys);
    core::callProcedure("DO_FORM", {Value::character("xxlinqel"), Value::logical(true)});
    if (core::globalFlag("saveitemt")) {
        const Value oc = core::globalValue("oc");
        // An oc of 1 saves; any other value, or one that is not a number, takes the undo branch.
        if (oc.isNumber() && oc.number() == 1) {
            // The lines are saved before QTY_XAVL runs and again after it, with different flags,
            // so the order of these three calls matters.
            core::callProcedure("itemtsave", {Value::logical(true), Value::logical(true), Value::logical(true)});
            callHook("QTY_XAVL");
            core::callProcedure("itemtsave", {Value::logical(false), Value::logical(false), Value::logical(true)});
        } else {
            rt::WorkAreas& areas = rt::workAreas();
            areas.select(kWorkingLines);
            rt::WorkArea& itt = areas.at(kWorkingLines);
            // Going by record number also reaches rows marked deleted, which the undo must see to
            // bring them back. Numbers stay stable because pack comes after the loop.
            for (uint32_t n = 1; n <= itt.reccount(); ++n) {
                itt.go(n);
                const Value added = itt.value("newitem");
                // New rows are tested first: a row both added and deleted on the screen stays
                // deleted, while an older deleted row is recalled.
                if (added.isLogical() && added.logical())
                    itt.setDeleted(true);
                else if (itt.deleted())
                    itt.setDeleted(false);
            }
            itt.flush();
            // Pack removes the marked rows for good, so it must follow the loop that recalls the
            // older ones.
            itt.pack();
        }
        core::callProcedure("ordertotal");
    }
    core::clearWait();
}

// The number given to handOff is how many leading arguments travel to the program and back: four
// for LIN_ADD, one for the others that use it. Hooks that use runByName pass none of their
// arguments on.
void registerLineHooks(rt::ProcedureRegistry& r)
{
    addHook(r, "LTB_CONCEPT", [](rt::ProcedureCall& c) { return rt::objectValue(ltb_concept(toolbarArg(c))); });
    addHook(r, "LTB_SHER", [](rt::ProcedureCall& c) { return rt::objectValue(ltb_sher(toolbarArg(c))); });
    addHook(r, "LTB_PRICAT", [](rt::ProcedureCall& c) { return rt::objectValue(ltb_pricat(toolbarArg(c))); });
    // Declared without a value.
    addHook(r, "LTB_SLSORG", [](rt::ProcedureCall&) {
        core::setPublic("gclstslsorg", Value::logical(false));
        return Value::logical(true);
    });
    addHook(r, "LTB_JPEG", [](rt::ProcedureCall&) { return runByName("xxijpqel"); });
    addHook(r, "LIN_EDIT", rt::adapt([] { qel_lin_edit(); }, "LIN_EDIT"));
    addHook(r, "LIN_PICK", [](rt::ProcedureCall& c) { return handOff("xxplnQel", c, 1); });
    addHook(r, "LIN_ADD", [](rt::ProcedureCall& c) { return handOff("xxLadQel", c, 4); });
    addHook(r, "LIN_AVAIL", [](rt::ProcedureCall& c) { return handOff("xxlavQel", c, 1); });
    addHook(r, "ALL_SEAGRP", [](rt::ProcedureCall& c) { return handOff("xxASGQel", c, 1); });
    addHook(r, "SEL_SEAGRP", [](rt::ProcedureCall&) { return runByName("xxssgqel"); });
}

} // namespace kw::editions::qel
