/*
 * Deletes orders by marking the header row and its child rows, finding them by key.
 * deleteTaggedOrders drives the work: it collects the tagged keys, asks, offers the outbox
 * removal, then looks up each header, notes it for the warnings and marks it with its children.
 * These steps share the record position of the header area, so note and deleteOrderWithChildren
 * act on the row last gone to. putBackCurrent comes after the deleting and sets the globals nrecno
 * and orecno again.
 */
#include "management/order_delete/order_removal.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kOrderList = "xxorders";

void stopBox(const std::string& title, const std::string& what, const std::string& where,
             const std::vector<std::string>& numbers)
{
    std::string text = what + "\r\r" + where + "\r\r" +
                       "You will have to call HQ and have them delete these orders in THEIR system!\r\r";
    for (size_t i = 0; i < numbers.size(); ++i)
        text += (i ? "\r\n" : "") + numbers[i];
    rt::MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.boxType = 16; // stop icon, OK only
    rt::ui().showMessageBox(box);
}

void setPublic(const char* name, const Value& v) { core::programRuntime().globals.setPublic(name, v); }

} // namespace

// Walks the whole area in record order and so loses its record position; a caller that needs its
// place must keep it.
void deleteChildRows(int area, const std::string& key)
{
    rt::WorkArea* wa = rt::workAreas().find(area);
    if (!wa)
        return;
    const std::string wanted = rt::trimmed(key);
    // A blank key would match every row whose o_id is blank, so it deletes nothing.
    if (wanted.empty())
        return;
    for (uint32_t r = 1; r <= wa->reccount(); ++r) {
        wa->go(r);
        if (!wa->deleted() && rt::trimmed(wa->value("o_id").text()) == wanted)
            wa->setDeleted(true);
    }
    wa->flush();
}

void del_recs(int area)
{
    rt::WorkArea& list = lists::listCursor(kOrderList);
    if (list.eof() || list.bof())
        return;
    deleteChildRows(area, list.value("f3").text());
}

void deleteOrderWithChildren()
{
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    const std::string key = hdr.value("o_id").text();
    hdr.setDeleted(true);
    hdr.flush();
    for (const ChildTable& child : kOrderChildTables) {
        const rt::WorkArea* wa = rt::workAreas().find(child.area);
        // The area number alone does not prove which table is open there. If area 360 holds a
        // table under another alias than dts, its rows are left alone even when an o_id matches.
        if (wa && rt::upperAscii(wa->alias()) == rt::upperAscii(child.alias))
            deleteChildRows(child.area, key);
    }
}

// Reads the flags of the positioned header. The two tests are independent: an order with o_outbox
// true and o_notsent false is named in both boxes, one with o_outbox false and o_notsent true in
// neither.
void DeletionWarnings::note()
{
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    const std::string number = rt::trimmed(hdr.value("oxnumber").text());
    if (hdr.value("o_outbox").logical())
        outbox_.push_back(number);
    if (!hdr.value("o_notsent").logical())
        notOpen_.push_back(number);
}

void DeletionWarnings::show() const
{
    if (!outbox_.empty())
        stopBox("DELETED ORDERS IN OUTBOX!!!", "You deleted orders that were already in your OUTBOX!!!",
                "THESE ORDERS WILL BE SENT TO HQ BECAUSE THEY ARE ALREADY IN YOUR OUTBOX!!", outbox_);
    if (!notOpen_.empty())
        stopBox("DELETED SENT ORDERS!!!", "You deleted orders that were already SENT!!!",
                "THESE ORDERS ARE ALREADY AT HQ BECAUSE THEY HAVE BEEN SENT!!", notOpen_);
}

// Scans from record 1 and stops at the first visible match, leaving the header area positioned on
// it. After a miss the position means nothing, so callers test for 0 first.
uint32_t headerOf(const std::string& key)
{
    core::openArea(core::kHeaderArea);
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    const std::string wanted = rt::trimmed(key);
    if (wanted.empty())
        return 0;
    for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
        hdr.go(r);
        if (!hdr.deleted() && rt::trimmed(hdr.value("o_id").text()) == wanted)
            return r;
    }
    return 0;
}

std::vector<std::string> taggedOrderKeys()
{
    std::vector<std::string> keys;
    rt::WorkArea& c = lists::listCursor(kOrderList);
    const lists::Marker m = lists::currentMarker();
    for (uint32_t r = 1; r <= c.reccount(); ++r) {
        c.go(r);
        if (c.deleted())
            continue;
        const Value f1 = c.value("f1");
        if (f1.isCharacter() && lists::isTagged(f1.text(), m))
            keys.push_back(rt::trimmed(c.value("f3").text()));
    }
    return keys;
}

void offerOutboxRemoval(const std::vector<std::string>& keys)
{
    std::string waiting;
    int count = 0;
    for (const std::string& key : keys) {
        const uint32_t record = headerOf(key);
        if (record == 0)
            continue;
        rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
        hdr.go(record);
        if (hdr.value("o_outbox").logical()) {
            // The comma goes only between keys: A1 and B2 give A1,B2 with a count of 2.
            waiting += (count ? "," : "") + key;
            ++count;
        }
    }
    if (count == 0)
        return;
    // The count is public only around the message box and is released right after it.
    setPublic("gcthismessage", Value::numeric(count, 0));
    const int answer = core::messbox("_KWDELOBOX");
    while (core::programRuntime().globals.release("gcthismessage")) {}
    // 6 is Yes. After any other answer the outbox is left as it is, and the caller deletes the
    // orders all the same.
    if (answer == 6)
        core::callProcedure("outbox_remove_orders", {Value::character(waiting)});
}

int deleteTaggedOrders(DeletionWarnings& warnings)
{
    const std::vector<std::string> keys = taggedOrderKeys();
    // Keys typed ahead are dropped so that they cannot answer the question below.
    rt::keyboard().clearTypeahead();
    setPublic("no_tagged", Value::numeric(static_cast<double>(keys.size()), 0));
    setPublic("noo", Value::numeric(lists::globalWhole(lists::currentCountName()), 0));
    if (core::messbox("_0240OCJFU") != 6) {
        lists::setGlobalValue("oc", Value::numeric(2, 0));
        return -1;
    }
    lists::setGlobalValue("oc", Value::numeric(1, 0));
    offerOutboxRemoval(keys);
    if (core::hasProcedure("wait_omp"))
        core::callProcedure("wait_omp");
    // Goes down for every key, found or not, while deleted counts only headers that were found.
    // With three orders tagged and one of them missing, no_tagged runs 3, 2, 1, 0 and the answer
    // is 2.
    int toDo = static_cast<int>(keys.size());
    int deleted = 0;
    for (const std::string& key : keys) {
        setPublic("no_tagged", Value::numeric(toDo, 0));
        core::setmess("_0240OFTAC");
        if (const uint32_t record = headerOf(key)) {
            rt::workAreas().at(core::kHeaderArea).go(record);
            warnings.note();
            deleteOrderWithChildren();
            ++deleted;
        }
        --toDo;
    }
    setPublic("no_tagged", Value::numeric(toDo, 0));
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    return deleted;
}

// A key that is no longer found gives orecno 0 and a call of publicvals on the header area.
// Without a current order beforehand orecno is 0 too, but publicvals is not called. The customer
// is put back in either case.
void putBackCurrent(const std::string& orderKey, int customer)
{
    const uint32_t order = orderKey.empty() ? 0 : headerOf(orderKey);
    lists::setGlobalValue("nrecno", Value::numeric(customer, 0));
    lists::setGlobalValue("orecno", Value::numeric(order, 0));
    if (order == 0 && !orderKey.empty())
        core::callProcedure("publicvals", {Value::numeric(core::kHeaderArea, 0)});
}

} // namespace kw::management
