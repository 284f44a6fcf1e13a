#include "comm/import/register_import.h"

#include "comm/import/import_all.h"
#include "comm/import/inbox_steps.h"
#include "runtime/expr/registry.h"

namespace kw::comm {

namespace {

bool flag(const rt::Value& v) { return v.isLogical() && v.logical(); }

} // namespace

void registerImportProcedures(rt::ProcedureRegistry& registry)
{
    registry.addTyped("IMPORTALL", [](const rt::Value& closeVendor, const rt::Value& ask) {
        importall(flag(closeVendor), flag(ask));
    });
    registry.addTyped("IMPORTFILE",
                      [](rt::TextArg name, rt::OptionalWholeArg kind, rt::OptionalWholeArg workArea,
                         rt::OptionalTextArg description) { importfile(name, kind, workArea, description); });
    registry.addTyped("IMPORTPRGS", [] { importprgs(); });
    // The steps of one file, on the file in hand.
    registry.addTyped("IIMOVEFILE", [](rt::WholeArg kind) { iimovefile(kind); });
    registry.addTyped("IIMOVERASE", [] { iimoverase(); });
    registry.addTyped("IICLUELESS", [] { iiclueless(); });
    registry.addTyped("IIAPPEFROM", [] { iiappefrom(); });
    registry.addTyped("IIDFLAG", [](const rt::Value& remove) { iidflag(flag(remove)); });
    registry.addTyped("IIGETRIDOF", [] { iigetridof(); });
}

} // namespace kw::comm
