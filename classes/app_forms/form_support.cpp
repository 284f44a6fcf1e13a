/*
 * Provides the shared steps of the record forms: saving the menu bar, copying a work area's record
 * into the globals and building the button row. Both load functions go through openRecordArea
 * first, so they either have an open area to read or throw before any global is changed.
 */
#include "classes/app_forms/form_support.h"

#include "classes/base_form/cmd_base.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

namespace kw::classes {

// A second push is ignored, whatever its flag, so one pop is enough. pushed_ is set only after the
// call returns; if it throws, nothing is popped later.
void PushedMenuBar::push(bool clear)
{
    if (pushed_)
        return;
    core::callProcedure("pushmnuclr", {rt::Value::logical(clear)});
    pushed_ = true;
}

void PushedMenuBar::pop()
{
    if (!pushed_)
        return;
    // Cleared before the menu call, so a repeated pop, such as the one from the destructor, does
    // nothing.
    pushed_ = false;
    // The destructor may run when the runtime is already gone, and then there is no menu to
    // restore.
    if (rt::Runtime::currentOrNull())
        rt::menus().popMenu();
}

void openRecordArea(int workArea)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(workArea))
        core::xxopen(workArea);
    // The result of xxopen is not looked at; whether the area is in use afterwards decides.
    if (!areas.used(workArea))
        throw rt::RuntimeError(rt::err::NoTableOpen,
                               "The table of work area " + std::to_string(workArea) + " cannot be opened.");
}

void loadRecordValues(int workArea, double recordNumber)
{
    openRecordArea(workArea);
    rt::WorkArea& w = rt::workAreas().at(workArea);
    // The range is checked before the cast, because converting a negative double to an unsigned
    // number is undefined. In a table of 10 records, 0 or 11 moves nothing, and the record the
    // area already stands on is loaded.
    if (recordNumber >= 1 && recordNumber <= w.reccount())
        w.go(static_cast<uint32_t>(recordNumber));
    rt::scatterMemvar(w, core::programRuntime().globals, false, false);
}

void loadCurrentValues(int workArea)
{
    openRecordArea(workArea);
    rt::scatterMemvar(rt::workAreas().at(workArea), core::programRuntime().globals, false, false);
}

// Call it once per form, as Qt does not accept a second layout on the same widget. The body takes
// the spare height, and the stretch put first in the foot pushes the buttons to the right.
FormFrame frameForm(QWidget* form)
{
    auto* outer = new QVBoxLayout(form);
    FormFrame f;
    f.body = new QVBoxLayout;
    outer->addLayout(f.body, 1);
    f.foot = new QHBoxLayout;
    f.foot->addStretch(1);
    outer->addLayout(f.foot);
    return f;
}

void addFootButton(QBoxLayout* row, cmd_base* button, const char* name)
{
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(96, 32);
    row->addWidget(button);
}

} // namespace kw::classes
