#include "core/startup/comm_routines.h"

#include "core/startup/startup_runtime.h"

namespace kw::core {

bool zz_kwl_dev()
{
    const rt::Value on = callProcedure("zz_kwl_dev");
    return on.isLogical() && on.logical();
}

void vrs_number() { callProcedure("vrs_number"); }

void kwlsetup() { callProcedure("kwlsetup"); }

void onshutdown(bool systemShutdown) { callProcedure("onshutdown", {rt::Value::logical(systemShutdown)}); }

} // namespace kw::core
