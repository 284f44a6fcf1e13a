/*
 * Ties the active customer to one cross-vendor row and one contact-link row, adding either when a
 * scan finds none. The u_id found or made in the first table is the search key for the second, so
 * the two steps have to run in this order. Both tables are opened on demand and stay open for
 * later calls.
 */
#include "orders/customers/cross_vendor_customer.h"

#include "core/keys/key_counter.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"

#include <functional>

namespace kw::orders {

using rt::Value;

namespace {

std::string trimmedText(const Value& v) { return v.isCharacter() ? core::trimmed(v.text()) : std::string{}; }
std::string global(const char* name) { return trimmedText(core::globalValue(name)); }

rt::WorkArea& openTable(int area)
{
    if (!rt::workAreas().used(area))
        core::openRequiredTable(area);
    return rt::workAreas().at(area);
}

// The first visible row the test accepts; the table stands on it.
bool findRow(rt::WorkArea& w, const std::function<bool()>& matches)
{
    // After a miss the table stands past its last row, so the caller must append before it writes.
    for (w.goTop(); !w.eof(); w.skip(1))
        if (matches())
            return true;
    return false;
}

// The text, or the other one when it is empty.
Value either(const char* first, const char* otherwise)
{
    const std::string a = global(first);
    return Value::character(a.empty() ? global(otherwise) : a);
}

void addUnique(rt::WorkArea& unq, const std::string& vendor, const std::string& customer)
{
    const std::string key = core::xxbase36(false);
    unq.appendBlank();
    unq.replace("vn_id", Value::character(vendor));
    unq.replace("n_id", Value::character(customer));
    unq.replace("u_id", Value::character(key));
    // For a ship-to vendor the row's nsname column receives a street, nsstreet1 or else nxstreet1,
    // while nxname receives the name. Otherwise nsname stays as appended.
    const Value shipTo = core::vendorField("vnshipto");
    if (shipTo.isLogical() && shipTo.logical()) {
        unq.replace("nxname", either("nsname", "nxname"));
        unq.replace("nsname", either("nsstreet1", "nxstreet1"));
    } else {
        unq.replace("nxname", Value::character(global("nxname")));
    }
    unq.flush();
}

} // namespace

void findunique()
{
    const std::string vendor = core::vendorText("vn_id");
    const std::string customer = global("an_id");
    rt::WorkArea& unq = openTable(core::kUniqueCustomersArea);
    // Found or added, the row is the current one of unq afterwards, which is why u_id can be read
    // from it next.
    if (!findRow(unq, [&] {
            return trimmedText(unq.value("vn_id")) == vendor && trimmedText(unq.value("n_id")) == customer;
        }))
        addUnique(unq, vendor, customer);
    const Value key = unq.value("u_id");
    core::setGlobal("u_id", key);

    rt::WorkArea& uni = openTable(core::kContactLinksArea);
    const std::string wanted = trimmedText(key);
    // Keys are compared trimmed, so the padding of the column does not matter.
    if (!findRow(uni, [&] { return trimmedText(uni.value("u_id")) == wanted; })) {
        uni.appendBlank();
        uni.replace("u_id", key);
        uni.flush();
    }
    rt::scatterMemvar(uni, core::programRuntime().globals, true, false);
    rt::workAreas().select(core::kContactLinksArea);
}

} // namespace kw::orders
