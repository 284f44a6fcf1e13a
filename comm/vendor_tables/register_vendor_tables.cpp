/*
 * Makes the module's C++ functions callable by name through the procedure registry. Each entry is
 * a thin lambda that converts its arguments and passes on the result where there is one; the work
 * stays in the functions themselves. Registering runs none of them, so the state of tables and
 * globals matters at the time of the call, not here.
 */
#include "comm/vendor_tables/register_vendor_tables.h"

#include "comm/vendor_tables/backup_stop.h"
#include "comm/vendor_tables/code_defaults.h"
#include "comm/vendor_tables/exit_shutdown.h"
#include "comm/vendor_tables/screen_bars.h"
#include "comm/vendor_tables/vendor_screens.h"
#include "comm/vendor_tables/vendor_setup.h"
#include "comm/vendor_tables/vendor_tables.h"
#include "runtime/expr/registry.h"

namespace kw::comm {

using rt::Value;

void registerVendorTableProcedures(rt::ProcedureRegistry& r)
{
    r.addTyped("zz_kwl_dev", [] { return zz_kwl_dev(); });
    r.addTyped("venclose", [] { venclose(); });
    r.addTyped("kwlopendbf", [] { kwlopendbf(); });
    r.addTyped("envreset", [] { envreset(); });
    r.addTyped("field_find", [](const std::string& name) { return field_find(name); });
    // An argument left out, or not a text, takes its default.
    r.addTyped("venscreen", [](const Value& kind, const Value& type, const Value& letter) {
        // A number given as the type becomes "S", for instance, while an empty text passes through
        // unchanged; venscreen replaces that by the same defaults itself.
        const auto text = [](const Value& v, const char* otherwise) {
            return v.isCharacter() ? v.text() : std::string(otherwise);
        };
        return venscreen(text(kind, "SCR"), text(type, "S"), text(letter, "l"));
    });
    r.addTyped("kwlsetup", [] { kwlsetup(); });
    r.addTyped("vrs_number", [] { vrs_number(); });
    r.addTyped("wait_omp", [] { wait_omp(); });
    r.addTyped("backup_ini", [] { return backup_ini(); });
    r.addTyped("backup_stp", [] { backup_stp(); });
    r.addTyped("exitkwanta", [] { exitkwanta(); });
    // The start-up passes true when the operating system is shutting down.
    r.addTyped("onshutdown", [](rt::FlagArg systemShutdown) { onshutdown(systemShutdown); });
    r.addTyped("pushmnuclr", [](rt::FlagArg clear) { pushmnuclr(clear); });
    r.addTyped("pab_tbr", [] { return pab_tbr(); });
    r.addTyped("parm_defa",
               [](rt::TextArg name, rt::OptionalTextArg defaultText) { parm_defa(name.value, defaultText.value); });
}

} // namespace kw::comm
