/*
 * Deletes the current customer after a question, then brings list, record numbers and screen into
 * line with the deletion. A missing record or any answer but Yes returns early and leaves the
 * table, the list and the record numbers as they were. The order count serves only the warning and
 * never blocks the deletion.
 */
#include "orders/customers/cst_delete.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/list_definition.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/value/text_trim.h"

namespace kw::orders {

using rt::Value;

namespace {

// A value that is no number becomes 0, which the range checks below treat as no record and no row.
int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
std::string trimmedText(const Value& v) { return v.isCharacter() ? rt::trimmed(v.text()) : std::string{}; }

// The empty value of the kind a column holds.
Value blankLike(const Value& v)
{
    if (v.isNumber())
        return Value::numeric(0, 0);
    if (v.isDate())
        return Value::date(0);
    if (v.isCharacter())
        return Value::character(" ");
    return Value::logical(false);
}

// Takes the current row out of the customer list; the last one leaves a
// blank row behind.
void dropCurrentRow()
{
    const lists::ListDefinition d = lists::openarray(core::vendorText("varr_p08"));
    const Value list = core::globalValue(d.name);
    if (!list.isArray())
        return;
    rt::ArrayValue& a = lists::listArray(d.name);
    // The smaller of the stored count and the real row count is used, so a count that is too high
    // cannot lead past the array.
    const int count = std::min(whole(core::globalValue(d.count)), a.rows());
    const int row = whole(core::globalValue(d.pointer));
    if (row < 1 || row > count)
        return;
    const int cols = std::max(a.cols(), 1);
    // Moves each later row up by one. With 5 rows and row 2 dropped, rows 3 to 5 land in 2 to 4,
    // and the doubled row 5 goes when the array is cut to 4.
    for (int r = row; r < a.rows(); ++r)
        for (int c = 1; c <= cols; ++c)
            lists::arrayCell(a, r, c) = lists::arrayCell(a, r + 1, c);
    const int left = count - 1;
    if (left > 0) {
        a.redimension(left, a.cols());
    } else {
        std::vector<Value> kinds;
        // The column kinds are read before the array is redimensioned, so each blank cell keeps
        // the type its column had.
        for (int c = 1; c <= cols; ++c)
            kinds.push_back(blankLike(lists::arrayCell(a, 1, c)));
        a.redimension(1, a.cols());
        for (int c = 1; c <= cols; ++c)
            lists::arrayCell(a, 1, c) = c == 1 ? Value::character(" ") : kinds[static_cast<size_t>(c - 1)];
    }
    lists::setGlobalValue(d.count, Value::numeric(left, 0));
    // Dropping row 5 of 5 moves the pointer to 4. After a drop further up it keeps its number and
    // so names the row that followed.
    if (row > std::max(left, 1))
        lists::setGlobalValue(d.pointer, Value::numeric(std::max(left, 1), 0));
}

} // namespace

int ordersOfCustomer(const std::string& customerKey)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    if (!areas.used(core::kHeaderArea))
        core::xxopen(core::kHeaderArea);
    int orders = 0;
    // An empty key counts nothing; otherwise it would match every order with a blank n_id.
    if (areas.used(core::kHeaderArea) && !customerKey.empty()) {
        rt::WorkArea& hdr = areas.at(core::kHeaderArea);
        const uint32_t at = hdr.recno();
        // Going by record number reaches rows that a filter would hide.
        for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
            hdr.go(n);
            if (!hdr.deleted() && trimmedText(hdr.value("n_id")) == customerKey)
                ++orders;
        }
        if (at >= 1 && at <= hdr.reccount())
            hdr.go(at);
    }
    areas.select(was);
    return orders;
}

void cst_delete()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int recno = whole(core::globalValue("nrecno"));
    core::messbox("_01V0NH4HT");
    rt::WorkArea* cst = areas.used(core::kCustomerArea) ? &areas.at(core::kCustomerArea) : nullptr;
    const bool found = cst && recno >= 1 && static_cast<uint32_t>(recno) <= cst->reccount();
    if (!found) {
        lists::setGlobalValue("oc", Value::numeric(2, 0));
        return;
    }
    cst->go(static_cast<uint32_t>(recno));
    if (ordersOfCustomer(trimmedText(cst->value("n_id"))) > 0)
        core::messbox("_KWA0CSORD");
    const int answer = core::messbox("_01V0NRKHT");
    // Yes is 6 and No is 7, so oc becomes 1 or 2.
    lists::setGlobalValue("oc", Value::numeric(answer - 5, 0));
    if (answer != rt::answer::Yes)
        return;
    core::setmess("_01V0IR634");
    // The order count and the boxes have run since the first go, so the row is set again before it
    // is marked deleted.
    cst->go(static_cast<uint32_t>(recno));
    cst->setDeleted(true);
    cst->flush();
    dropCurrentRow();
    // Both numbers must be 0 before publicvals runs, because it reads them to decide between
    // loading a row and blanking the values.
    lists::setGlobalValue("nrecno", Value::numeric(0, 0));
    lists::setGlobalValue("orecno", Value::numeric(0, 0));
    core::callProcedure("publicvals", {Value::numeric(0, 0)});
    core::callProcedure("show_gets");
}

} // namespace kw::orders
