/*
 * Reads three installation settings, trims each one and publishes it as a character global. Vendor
 * set-up calls this on every run, so the globals are set again each time.
 */
#include "core/vendor_setup/representative.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/store/ini_file.h"

namespace kw::core {

void loadRepresentative()
{
    const auto setting = [](const char* key) {
        return rt::Value::character(trimmed(rt::readIniValue(kInstallationSettings, kRepresentativeSection, key)));
    };
    setPublic("vrepnum", setting("Number"));
    setPublic("vrepname", setting("Name"));
    setPublic("vrepcpu", setting("ComputerCode"));
}

} // namespace kw::core
