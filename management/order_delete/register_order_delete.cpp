/*
 * Puts the order deleting and orphan procedures into the registry and the orphans form into the
 * form runner. The names ord_delete and xxd09xxx both run the same function.
 */
#include "management/order_delete/register_order_delete.h"

#include "management/order_delete/ord_delete.h"
#include "management/order_delete/order_removal.h"
#include "management/order_delete/purge_by_date.h"
#include "management/orphans/frm_o09xxx.h"
#include "management/orphans/orph_asign.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"
#include "runtime/value/error.h"

namespace kw::management {

using rt::Value;

void registerOrderDelete(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    forms.registerForm(kOrphansForm, [] { return new frm_o09xxx; });
    r.addTyped("ord_delete", [] { ord_delete(); });
    r.addTyped("xxd09xxx", [] { ord_delete(); });
    r.addTyped("del_recs", [](rt::WholeArg area) { del_recs(area); });
    r.addTyped("orph_asign", [] { orph_asign(); });
    r.addTyped("deletedate", [] { deletedate(); });
    // The cut-off date comes from the caller.
    r.addTyped("DeleteOrdersByDate", [](const Value& cutoff) {
        // Checked here because DeleteOrdersByDate takes a bare day number and does not test it.
        // The number of purged orders goes back to the caller.
        if (!cutoff.isDate() || cutoff.julianDay() == 0)
            throw rt::RuntimeError(11, "DeleteOrdersByDate needs the cut-off date.");
        return DeleteOrdersByDate(cutoff.julianDay());
    });
}

} // namespace kw::management
