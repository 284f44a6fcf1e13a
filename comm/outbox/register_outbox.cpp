/*
 * Binds the outbox routines and the screen for placing data to the names under which the program
 * calls them at run time.
 */
#include "comm/outbox/register_outbox.h"

#include "comm/outbox/frm_xxexport.h"
#include "comm/outbox/place_in_outbox.h"
#include "comm/outbox/update_request.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::comm {

void registerOutboxProcedures(rt::ProcedureRegistry& registry)
{
    registry.addTyped("PLACE_IN_OUTBOX", [] { place_in_outbox(); });
    registry.addTyped("EXPORT9", [](rt::TextArg listId, rt::WholeArg kind) { export9(listId, kind); });
    // The parameter types of the lambda set what a call may pass: the folder can be left out, the
    // list id and kind cannot.
    registry.addTyped("EXPORT8", [](rt::TextArg listId, rt::WholeArg kind, rt::OptionalTextArg folder) {
        export8(listId, kind, folder);
    });
    registry.addTyped("UPDAT_FLAG", [] { updat_flag(); });
    registry.addTyped("IMP_023", [] { imp_023(); });
}

void registerOutboxForms(rt::FormRunner& forms)
{
    forms.registerForm(kPlaceDataForm, [] { return new Frm_xxexport; });
}

} // namespace kw::comm
