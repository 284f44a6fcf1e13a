#include "editions/qel/setup_hooks/setup_hooks.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/vendor_setup/vendor_setup.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/setup_hooks/comm_defaults.h"
#include "editions/qel/setup_hooks/vendor_update.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"

#include <array>

namespace kw::editions::qel {

using rt::Value;

namespace {

// The order matters: later tables of the edition relate into earlier ones.
constexpr std::array<int, 13> kExtraTables = {5, 73, 74, 7, 57, 69, 363, 50, 94, 364, 365, 89, 350};

// The first ten name the edition's global lists (xxdiscnts, xxterms,
// xxfreights, xxpricebs, xxordtyall, xxtermsall, xxdiscall, xxcountrys,
// xxdropsall, xxprogsall); the last three name theirs in the definition.
constexpr std::array<const char*, 13> kLists = {
    "_3DY0MNSS0", "_3DY0MNSRZ", "_3ET0R8WI2", "_3GC0Z52JO", "_3DY0MNSPR", "_3DY0MNSPF", "_3DY0MNSS1",
    "_3ET0P3N4T", "_3DY0MNSSQ", "_3GJ1079NY", "_3DY0MNSQ6", "_3DY0MNSRE", "_3HD0SCIZE",
};

} // namespace

void ven_opn()
{
    for (int area : kExtraTables)
        core::xxopen(area);
}

void ven_rel()
{
    // A relation into a table that is not there would fail with no name for
    // what is missing.
    for (int area : {core::kWorkingLinesArea, core::kCatalogLinesArea, core::kSizeScalesArea})
        core::openRequiredTable(area);
    core::xxsr(core::kWorkingLinesArea, "x", core::kCatalogLinesArea, "x");
    core::xxsr(core::kCatalogLinesArea, "z", core::kSizeScalesArea, "z");
}

void ven_arr()
{
    for (const char* id : kLists)
        core::callProcedure("makearray", {Value::character(id)});
}

void open_cst(bool close)
{
    if (close)
        rt::workAreas().close(core::kEditionCustomersArea);
    else
        core::xxopen(core::kEditionCustomersArea);
}

void registerSetupHooks(rt::ProcedureRegistry& r)
{
    // QEL opens nothing before its extra tables.
    addHook(r, "VEN_DRP", [](rt::ProcedureCall&) { return Value::logical(true); });
    addHook(r, "VEN_OPN", rt::adapt([] { ven_opn(); }, "VEN_OPN"));
    addHook(r, "VEN_REL", rt::adapt([] { ven_rel(); }, "VEN_REL"));
    addHook(r, "VEN_ARR", rt::adapt([] { ven_arr(); }, "VEN_ARR"));
    addHook(r, "VEN_UPD", rt::adapt([] { ven_upd(); }, "VEN_UPD"));
    addHook(r, "COMM_DEFA", rt::adapt([] { comm_defa(); }, "COMM_DEFA"));
    addHook(r, "OPEN_CST", rt::adapt([](rt::FlagArg close) { open_cst(close); }, "OPEN_CST"));
    addHook(r, "ORD_CURSOR", [](rt::ProcedureCall& c) { return handOff("xxorcQel", c, 1); });
}

} // namespace kw::editions::qel
