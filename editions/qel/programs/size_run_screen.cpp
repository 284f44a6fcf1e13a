#include "editions/qel/programs/size_run_screen.h"

#include "core/startup/startup_runtime.h"
#include "orders/size_run/size_run_browse.h"
#include "orders/working_lines/line_frame.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/registry.h"

namespace kw::editions::qel {

void sizeRunScreen()
{
    // Frame rows left behind by an earlier step would be framed twice.
    orders::itemtstrip();
    // Lines added since the order was loaded (the catalog screen's) have no
    // unit price yet: the row prices the grid keeps as units are typed, and
    // the totals stored at the close, need it, as after a load.
    if (core::globalFlag("o_notsent"))
        orders::itemttotal();
    orders::itemtmakeb();
    try {
        orders::itemtbrow();
    } catch (...) {
        // A broken-off grid still leaves only the order's item rows.
        orders::itemtstrip();
        throw;
    }
    if (core::globalFlag("o_notsent"))
        // Lines, totals and header together, so the stored header always
        // matches the stored lines.
        orders::itemtsave(false, true, true);
    else
        orders::itemtstrip();
    orders::selectWorkingLines();
}

void registerSizeRunScreen(rt::ProcedureRegistry& r)
{
    // The from-main-screen flag changes nothing here: every caller refreshes
    // its own screen afterwards.
    r.addProgram("xxIteQel", [](rt::ProcedureCall&) {
        sizeRunScreen();
        return rt::Value::logical(true);
    });
}

} // namespace kw::editions::qel
