#include "comm/import/register_import.h"

#include "comm/import/import_all.h"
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
}

} // namespace kw::comm
