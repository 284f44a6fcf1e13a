/*
 * Creates, saves, stamps and deletes the header row of the current order. The order's values live
 * in globals, and orecno links them to their row: ordermknew sets it, ordersave and orderdelet go
 * back to it, and 0 stands for no row. Values are set first and gather_mvm is called after them,
 * so a value the row must carry has to be in its global before that call.
 */
#include "orders/life_cycle/order_records.h"

#include "core/keys/key_counter.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "orders/current_values/publicvals.h"
#include "orders/life_cycle/order_numbers.h"
#include "orders/settings/guarded_write.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"

namespace kw::orders {

using rt::Value;

namespace {

// Selects the header area besides returning it, so every call moves the current work area.
rt::WorkArea& headers()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kHeaderArea))
        core::openRequiredTable(core::kHeaderArea);
    areas.select(core::kHeaderArea);
    return areas.at(core::kHeaderArea);
}

// Gives 0 for a missing, non-numeric or negative value and drops fractions: 12.7 becomes 12.
// Callers take 0 as no row, since rows count from 1.
uint32_t wholeGlobal(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isNumber() && v.number() > 0 ? static_cast<uint32_t>(v.number()) : 0;
}

// The child table of the work area, opened through the dictionary when
// the dictionary names one; nullptr when the edition has none.
rt::WorkArea* childTable(int area)
{
    // A failed open is swallowed and the table then counts as absent. The selected area is put
    // back either way.
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(area)) {
        const int was = areas.selected();
        try {
            core::callProcedure("xxopen", {Value::numeric(area, 0)});
        } catch (const rt::RuntimeError&) {
        }
        areas.select(was);
    }
    rt::WorkArea* w = areas.find(area);
    // Without an o_id field no row could be matched to the order, so such a table is passed over.
    return w && w->table().fieldIndex("o_id") >= 0 ? w : nullptr;
}

void refreshScreen()
{
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

} // namespace

// Sets the global only; the header row is not written by this function itself.
void orderstamp()
{
    core::setGlobal("o_bykwl", Value::logical(true));
    core::runVendorHook("hdr_stamp");
}

// Needs a successful ordnumget before it, because ordnuminc saves and releases the vonlast
// declared there.
void ordermknew(bool clone)
{
    ordnuminc();
    // Must come before publicvals, which makes the customer at nrecno current.
    core::setGlobal("nrecno", core::globalValue("nrecnotemp"));
    publicvals(core::kCustomerArea);
    core::callProcedure("activecust");
    core::setGlobal("o_id", Value::character(core::xxbase36(true)));
    core::setGlobal("o_bykwl", Value::logical(true));
    core::setGlobal("o_clone", Value::logical(clone));
    core::setGlobal("o_vrsion", core::globalValue("vrs_number"));
    core::setGlobal("o_notsent", Value::logical(true));
    core::setGlobal("o_avupdate", Value::logical(true));
    const Value limit = core::globalValue("prfavlimit");
    core::setGlobal("oxavlimit", limit.isNumber() ? limit : Value::numeric(1, 0));
    if (core::vendorText("vp_id") == "QUB")
        core::setGlobal("onclassno", core::callProcedure("classnum", {core::globalValue("oxpcode")}));
    rt::WorkArea& hdr = headers();
    // The row must exist and orecno must point at it before the values are gathered into it.
    const uint32_t row = hdr.appendBlank();
    core::setGlobal("orecno", Value::numeric(row, 0));
    gather_mvm("ORDERMKNEW");
}

void ordersave()
{
    rt::WorkArea& hdr = headers();
    const uint32_t row = wholeGlobal("orecno");
    if (row >= 1 && row <= hdr.reccount())
        hdr.go(row);
    core::setGlobal("o_vrsion", core::globalValue("vrs_number"));
    gather_mvm("ORDERSAVE");
    // Cleared only after the write, so an error thrown by it leaves the order marked as new.
    core::setGlobal("new", Value::logical(false));
}

void orderdelet()
{
    if (core::messbox("_01V0T795E") != 6)
        return;
    rt::WorkAreas& areas = rt::workAreas();
    // Kept now, because publicvals(0) below leaves no current order.
    const Value key = core::globalValue("o_id");
    for (const int area : kOrderChildAreas) {
        rt::WorkArea* child = childTable(area);
        if (!child)
            continue;
        const int field = child->fieldIndex("o_id");
        const int width = child->table().fieldDef(field).width;
        // The key is filled with spaces to the width of this table's field: a key of 6 characters
        // for a field of 10 gets 4.
        std::string padded = key.isCharacter() ? key.text() : std::string();
        if (static_cast<int>(padded.size()) < width)
            padded.resize(static_cast<size_t>(width), ' ');
        rt::deleteRows(*child, rt::ScanScope::all(rt::BoundExpr::equals("o_id", Value::character(padded))));
        child->flush();
    }
    // Both steps run while orecno is still set and the header row not yet marked deleted.
    itemtzap();
    core::runVendorHook("ord_delete");
    rt::WorkArea& hdr = headers();
    const uint32_t row = wholeGlobal("orecno");
    if (row >= 1 && row <= hdr.reccount()) {
        hdr.go(row);
        hdr.setDeleted(true);
        hdr.flush();
    }
    core::setGlobal("orecno", Value::numeric(0, 0));
    publicvals(0);
    refreshScreen();
    const Value screen = core::globalValue("go_scr");
    // The screen object may be gone already. The property is only tested for; the call that
    // follows is activate.
    if (screen.isObject() && screen.objectRef() && screen.objectRef()->alive() &&
        screen.objectRef()->hasProperty("_ReMakeExistingOrders")) {
        std::vector<Value> none;
        if (screen.objectRef()->hasMethod("activate"))
            screen.objectRef()->call("activate", none);
    }
    // The refresh and activate calls may have selected another area.
    areas.select(core::kHeaderArea);
}

} // namespace kw::orders
