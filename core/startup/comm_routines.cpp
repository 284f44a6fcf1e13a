/*
 * Passes each call on to the registered procedure of the same name and turns the answers back into
 * plain C++ values.
 */
#include "core/startup/comm_routines.h"

#include "core/startup/startup_runtime.h"

namespace kw::core {

bool zz_kwl_dev()
{
    // An answer that is not logical counts as false.
    const rt::Value on = callProcedure("zz_kwl_dev");
    return on.isLogical() && on.logical();
}

void vrs_number() { callProcedure("vrs_number"); }

void kwlsetup() { callProcedure("kwlsetup"); }

void onshutdown(bool systemShutdown) { callProcedure("onshutdown", {rt::Value::logical(systemShutdown)}); }

std::string backup_ini()
{
    // An answer that is not text gives an empty name.
    const rt::Value file = callProcedure("backup_ini");
    return file.isCharacter() ? file.text() : std::string{};
}

void backup_stp() { callProcedure("backup_stp"); }

void kwlopendbf() { callProcedure("kwlopendbf"); }

} // namespace kw::core
