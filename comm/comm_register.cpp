#include "comm/comm_register.h"

#include "comm/boxes/register_boxes.h"
#include "comm/date_keys/register_date_keys.h"
#include "comm/dialup/register_dialup.h"
#include "comm/export/register_export.h"
#include "comm/import/register_import.h"
#include "comm/lookups/list_lookups.h"
#include "comm/lookups/register_code_rows.h"
#include "comm/outbox/register_outbox.h"
#include "comm/session/register_session.h"
#include "comm/session_start/register_session_start.h"
#include "comm/user_info/frm_xxrepxxx.h"
#include "comm/vendor_tables/register_vendor_tables.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::comm {

using rt::Value;

namespace {

int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
std::string text(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }

} // namespace

void registerComm(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    // The row to take when the code is absent is 1 unless passed; a fifth
    // argument names the list's code column.
    // The count is read before any argument: reading one past the end pads the call.
    r.addTyped("findxxline", [](rt::ProcedureCall& c) {
        const int start = c.passed() >= 4 ? whole(c.arg(3)) : 1;
        findxxline(text(c.arg(0)), text(c.arg(1)), whole(c.arg(2)), start, whole(c.arg(4)));
    });
    r.addTyped("findcodnm2", [](rt::ProcedureCall& c) {
        const int start = c.passed() >= 4 ? whole(c.arg(3)) : 1;
        return findcodnm2(text(c.arg(0)), c.arg(1), whole(c.arg(2)), start);
    });
    // Vendor tables, start-up and exit; date keys; code names and list rows.
    registerVendorTableProcedures(r);
    registerDateKeyProcedures(r);
    registerCodeRowProcedures(r);

    // Export to the outbox: file names, outbox files, memo exports, the
    // export message, the sorted folder listing and the session-log export.
    registerExportProcedures(r);
    // The inbox import.
    registerImportProcedures(r);
    // Placing orders in the outbox, the update request, the layout reset.
    registerOutboxProcedures(r);
    registerOutboxForms(forms);
    registerSessionForms(forms);
    registerDialUp(r, forms);
    // The outbox, inbox and document-box browsers.
    registerBoxBrowsers(r, forms);
    // Starting a session and looking back at past ones.
    registerSessionStart(r);
    // The representative's own contact details.
    forms.registerForm(kUserInfoForm, [] { return new frm_xxrepxxx; });
}

} // namespace kw::comm
