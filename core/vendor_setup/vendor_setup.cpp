/*
 * Runs the vendor set-up as one fixed sequence, in which later steps use the globals and tables
 * that earlier ones leave behind. Hooks extend the relation and array steps, and an edition
 * without them simply goes on. An exception from any step ends the sequence there.
 */
#include "core/vendor_setup/vendor_setup.h"

#include "core/messages/messages.h"
#include "core/size_run/selection_clauses.h"
#include "core/startup/edition_programs.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "core/tables/table_open.h"
#include "core/vendor_setup/customer_list_id.h"
#include "core/vendor_setup/representative.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_updates.h"
#include "runtime/table/work_areas.h"

namespace kw::core {

using rt::Value;

namespace {

Value text(const std::string& s) { return Value::character(s); }
Value flag(bool on) { return Value::logical(on); }

} // namespace

void ven_setup()
{
    // Set first because ven_lib reads this flag whenever a hook is looked up.
    setPublic("zz_kwl_dev", flag(callProcedure("zz_kwl_dev").logical()));
    callProcedure("vrs_number");
    modititle(1);
    // Bare names reach the edition's hooks while it is active.
    programRuntime().registry.setHookLibrary(hookLibraryName());
    // The hook list must exist before ven_update, the first step here that asks for a hook.
    callProcedure("makearray", {text(kHookListId)});
    rt::workAreas().close(kTemporaryArea);
    ven_update();
    loadRepresentative();
    modititle(1);
    ven_updb36();
    callProcedure("ach_purge");
    // Follows both update steps, so the customer and order tables are opened only after a package
    // has upgraded them.
    ven_opndbf();
    ven_relate();
    callProcedure("classmaker");
    ven_initia();
    ven_arrays();
    callProcedure("ven_cursor");
    ivforexp(true);
}

void ven_relate()
{
    setmess("_01U0N4A2P");
    runVendorHook("ven_rel");
}

void ven_initia()
{
    callProcedure("makememvar", {flag(true), text("prf*"), flag(true)});
    callProcedure("makememvar", {flag(true), text("prf*"), flag(false)});
    public123(kContactLinksArea, 1, false);
    runInitialValues(vendorText("v_id"));
    openRequiredTable(kWorkingLinesArea);
    // field_find gets only a field name, so it relies on the working line table having just been
    // selected by openRequiredTable.
    setPublic("glsizescalespreadfieldsexist", flag(callProcedure("field_find", {text("scl_status")}).logical()));
    setPublic("nrecno", Value::integer(0));
    setPublic("orecno", Value::integer(0));
}

void ven_arrays()
{
    setmess("_01U0MWK5Y");
    runVendorHook("ven_arr");
    setmess("_01U0MY4DF");
    callProcedure("makearray", {text(customerListId())});
}

} // namespace kw::core
