/*
 * Connects the names used by the rest of the program to the calendar's code. Each form name gets a
 * factory that makes a new form per call, and each procedure name gets a lambda that forwards to a
 * C++ routine. Nothing is opened or built here: the work starts when a registered name is called.
 */
#include "management/calendar/register_calendar.h"

#include "core/startup/startup_runtime.h"
#include "management/calendar/amd.h"
#include "management/calendar/conscreen.h"
#include "management/calendar/frm_schedule.h"
#include "management/calendar/frm_xxecmxxx.h"
#include "management/calendar/frm_xxeditcm.h"
#include "management/calendar/frm_xxpickcm.h"
#include "management/calendar/schedule_library.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

using rt::Value;

void registerCalendar(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    forms.registerForm(kCalendarForm, [] { return new frmSchedule; });
    forms.registerForm(kCalendarItemForm, [] { return new frm_xxecmxxx; });
    forms.registerForm(kItemEditorForm, [] { return new frm_xxeditcm; });
    forms.registerForm(kContactPickForm, [] { return new frm_xxpickcm; });

    // The launchers of the item editor and the pick list: the editor's one
    // argument, the from-calendar flag, is passed on only when given.
    r.addTyped("xxeditcm", [](rt::ProcedureCall& c) {
        rt::DoFormOptions o;
        if (c.passed() >= 1)
            o.args.push_back(c.arg(0));
        // Hands doForm's result back as the result of the procedure.
        return core::programRuntime().forms.doForm(kItemEditorForm, std::move(o));
    });
    // Works on an editor that openItemEditor finds; when it returns null the call does nothing.
    r.addTyped("empty_save", [] {
        if (frm_xxeditcm* editor = openItemEditor())
            editor->empty_save();
    });
    r.addTyped("xxpickcm", [] { return core::programRuntime().forms.doForm(kContactPickForm); });
    r.addTyped("conscreen", [](rt::WholeArg kind) { conscreen(kind); });
    r.addTyped("amd", [](rt::WholeArg kind) { amd(kind); });
    r.addTyped("amds", [] { amds(); });

    // The code goes through as an unchecked Value because the routines choose their own fallback:
    // schedmaker takes 40 for anything but a number, scheddates the kept tframe.
    r.addTyped("schedmaker", [](const Value& code) { schedmaker(code); });
    r.addTyped("schedarray", [] { schedarray(); });
    r.addTyped("scheddates", [](const Value& code) { scheddates(code); });
    r.addTyped("schedelems", [] { schedelems(); });
    r.addTyped("schedtime", [](const Value& code) { schedtime(code); });
    r.addTyped("scheduler", [] { scheduler(); });
    r.addTyped("schedaoff", [] { return schedaoff(); });
}

} // namespace kw::management
