/*
 * Turns a row number or a key text into the current order. The key leads to a header record, and
 * that record's n_id leads to a customer record. Both record numbers are published before
 * publicvals and activecust run, since those are called without them. The lookups move the record
 * pointers of both areas, while the selected area is put back.
 */
#include "mainwindow/orders_list/set_header_vars.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "mainwindow/orders_list/lst_orders.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"

namespace kw::mainwindow {

using rt::Value;

namespace {

// The record of the area whose field holds the key, 0 when none does.
uint32_t recordOf(int area, std::string_view field, const std::string& key)
{
    core::xxopen(area);
    rt::WorkArea* w = rt::workAreas().find(area);
    // An empty key ends here, so it cannot match a record whose field is blank.
    if (!w || key.empty())
        return 0;
    for (w->goTop(); !w->eof(); w->skip(1)) {
        // The field is trimmed but the key is not, so callers must pass a key without padding.
        const Value v = w->value(field);
        if (v.isCharacter() && core::trimmed(v.text()) == key)
            return w->recno();
    }
    return 0;
}

lst_orders* mainOrdersList()
{
    QObject* w = mainWindowObject();
    if (!w)
        return nullptr;
    try {
        return qobject_cast<lst_orders*>(rt::resolveObjectPath(w, "cntMainBase.cntOrders.LstOrders"));
    } catch (const rt::RuntimeError&) {
        return nullptr;
    }
}

} // namespace

bool makeOrderCurrent(const std::string& orderKey)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    const uint32_t order = recordOf(core::kHeaderArea, "o_id", orderKey);
    if (order == 0) {
        areas.select(selected);
        return false;
    }
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    hdr.go(order);
    const Value n = hdr.value("n_id");
    const std::string customerKey = n.isCharacter() ? core::trimmed(n.text()) : std::string{};
    const uint32_t customer = recordOf(core::kCustomerArea, "n_id", customerKey);
    // The caller's area is selected again before the outside routines run, so they start from it.
    areas.select(selected);
    core::setPublic("orecno", Value::numeric(order, 0));
    // A customer that was not found is published as 0; the order still becomes current and just
    // activecust is skipped.
    core::setPublic("nrecno", Value::numeric(customer, 0));
    callOutside("publicvals", {Value::numeric(0, 0)});
    if (customer != 0)
        callOutside("activecust");
    return true;
}

bool SetHeaderVars(const Value& rowOrKey)
{
    if (rowOrKey.isCharacter())
        return makeOrderCurrent(core::trimmed(rowOrKey.text()));
    if (!rowOrKey.isNumber())
        return false;
    lst_orders* list = mainOrdersList();
    if (!list || list->arrayIsEmpty())
        return false;
    // The column count doubles as the index of the last column, and a fraction in the row number
    // is cut, so 2.9 reads row 2.
    const QString key = list->arrayText(static_cast<int>(rowOrKey.number()), list->arrayColumns());
    return !key.isEmpty() && makeOrderCurrent(rt::fromQString(key));
}

} // namespace kw::mainwindow
