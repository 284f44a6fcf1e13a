// The table-opening step of vendor set-up.
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"

namespace kw::core {

namespace {

rt::WorkAreas& areas() { return rt::workAreas(); }

// Names the table for an error message. Without a dictionary row for area 9 the message reads "The
// table of work area 9 is missing."
std::string tableFile(int workArea)
{
    DictionaryRow row;
    if (!dictionaryRow(workArea, row))
        return "of work area " + std::to_string(workArea);
    return xxdbpath(row.dl, row.db) + ".dbf";
}

void openPacked(int workArea)
{
    openRequiredTable(workArea);
    areas().at(workArea).pack();
}

} // namespace

void openRequiredTable(int workArea)
{
    xxopen(workArea);
    // xxopen can leave the area empty without an error, so the result is checked before the area
    // is selected.
    if (!areas().used(workArea))
        throw rt::RuntimeError(rt::err::FileNotFound, "The table " + tableFile(workArea) + " is missing.");
    areas().select(workArea);
}

void markOrphanedOrders()
{
    // Ties the customer table to the headers by key, so each move in the headers also positions
    // the customers.
    xxsr(kHeaderArea, "n", kCustomerArea, "n");
    rt::WorkArea& hdr = areas().at(kHeaderArea);
    const rt::WorkArea& cst = areas().at(kCustomerArea);
    const int orphan = hdr.fieldIndex("EOF_CST");
    for (hdr.goTop(); !hdr.eof(); hdr.skip(1)) {
        // The loop never moves the customer table itself; end of file there means that this
        // header's key found no customer.
        const bool missing = cst.eof();
        const rt::Value now = hdr.value(orphan);
        // Only a differing mark is written. A value that is not logical counts as differing.
        if (!now.isLogical() || now.logical() != missing)
            hdr.replace(orphan, rt::Value::logical(missing));
    }
    hdr.flush();
    // Without this, later moves in the headers would go on moving the customer table.
    hdr.clearRelations();
}

void ven_opndbf()
{
    setmess("_01U0N17V2");
    openRequiredTable(kCustomerArea);
    public123(kCustomerArea, 1, false);
    callProcedure("cst_fields");
    openPacked(kHeaderArea);
    public123(kHeaderArea, 1, false);
    openPacked(kOrderLinesArea);
    // Needs customers and headers open, and runs before the hooks so that they see current marks.
    markOrphanedOrders();
    runVendorHook("ven_drp");
    runVendorHook("ven_opn");
    // Opened without the missing-table check, so set-up goes on if the area stays empty.
    xxopen(kFieldRightsArea);
    // The panes belong to the vendor code's folder, never a company's.
    if (rt::fileExists("data\\" + vendorText("v_id") + "\\xxmaintv.dbf"))
        xxopen(kMainScreenPanesArea);
}

} // namespace kw::core
