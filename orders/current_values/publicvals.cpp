#include "orders/current_values/publicvals.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_order.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"

namespace kw::orders {

using rt::Value;

namespace {

rt::WorkAreas& areas() { return rt::workAreas(); }
rt::Globals& globals() { return core::programRuntime().globals; }

uint32_t record(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() && v.number() > 0 ? static_cast<uint32_t>(v.number()) : 0;
}

// The table of the work area, opened when needed, selected.
rt::WorkArea& selectTable(int area)
{
    if (!areas().used(area))
        core::openRequiredTable(area);
    areas().select(area);
    return areas().at(area);
}

// The record number held in the global `name`, checked against its table:
// one that no longer points at a row (a received update packed or replaced
// the table) is set to 0 and the user told, so the values are blanked.
uint32_t checkedRecord(const char* name, rt::WorkArea& w)
{
    const uint32_t n = record(name);
    if (n == 0)
        return 0;
    if (n <= w.reccount()) {
        w.go(n);
        if (!w.deleted())
            return n;
    }
    core::setGlobal(name, Value::numeric(0, 0));
    core::messbox("_KWA0RECGN");
    return 0;
}

void load(rt::WorkArea& w, uint32_t row)
{
    w.go(row);
    rt::scatterMemvar(w, globals(), true, false);
}

void blank(rt::WorkArea& w, bool memos) { rt::scatterMemvar(w, globals(), memos, true); }

bool vendorFlag(const char* field)
{
    const rt::WorkArea* ven = areas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return false;
    const Value v = core::vendorField(field);
    return v.isLogical() && v.logical();
}

// An edition program of the active vendor, run when the edition has it.
void editionProgram(const std::string& stem, std::vector<Value> args = {})
{
    const std::string name = stem + core::vendorText("v_id");
    if (core::hasProgram(name))
        core::callProcedure(name, std::move(args));
}

void loadCustomer()
{
    const std::string hook = core::ven_lib("public_cst");
    rt::WorkArea& cst = selectTable(core::kCustomerArea);
    std::vector<Value> args;
    if (const uint32_t n = checkedRecord("nrecno", cst)) {
        load(cst, n);
    } else {
        blank(cst, true);
        args.push_back(Value::logical(true));
    }
    if (!hook.empty())
        core::runHookAnswer(hook, args);
}

void loadDropShip(bool blankOrder, const Value& orderKey)
{
    rt::WorkArea* drp = areas().find(core::kDropShipArea);
    if (!drp || drp->alias() != "DRP")
        return;
    areas().select(core::kDropShipArea);
    core::setorderto("o_id");
    if (blankOrder) {
        blank(*drp, false);
        // Consumers tell an order without a drop-ship row by the table
        // standing past its last row.
        if (drp->seek(Value::character(kNoDropShipKey)) || !drp->eof())
            drp->goEof();
    } else if (drp->seek(orderKey)) {
        load(*drp, drp->recno());
    } else {
        blank(*drp, false);
    }
}

void loadOrder()
{
    const Value customerKey = core::globalValue("n_id");
    rt::WorkArea& hdr = selectTable(core::kHeaderArea);
    const uint32_t n = checkedRecord("orecno", hdr);
    if (n == 0) {
        blank(hdr, true);
        if (record("nrecno") != 0)
            globals().assign("n_id", customerKey);
        editionProgram("xxcia");
    } else {
        load(hdr, n);
        if (vendorFlag("VONCLASSNO"))
            globals().assign("onclassno", core::callProcedure("classnum", {core::globalValue("oxpcode")}));
        core::callProcedure("ivdiscount", {core::globalValue("o_price")});
    }
    const Value orderKey = core::globalValue("o_id");
    loadDropShip(n == 0, orderKey);
    globals().assign("o_id", orderKey);
}

} // namespace

void publicvals(int wan)
{
    if (wan == 0 || wan == core::kCustomerArea)
        loadCustomer();
    if (wan == 0 || wan == core::kHeaderArea)
        loadOrder();
    editionProgram("xxcur", {core::globalValue("nxcurcode")});
}

} // namespace kw::orders
