/*
 * Lets the user pick a vendor and makes that row the only active one. ven_pick builds the list,
 * shows it and reads the outcome from globals: oc for the button, xxav for the row and xxvendora
 * for the list. The record number found there goes to activateVendor, which checks it, rewrites
 * the marks and leaves the table on the chosen row.
 */
#include "core/vendor_setup/vendor_pick.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"

#include <vector>

namespace kw::core {

using rt::Value;

namespace {

Value whole(int n) { return Value::integer(n); }

// A global that holds no number reads as 0, which is neither an OK answer nor a valid list row.
int wholeGlobal(const char* name)
{
    const Value v = globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

// Column 2 of the chosen row of the vendor list: its record number.
uint32_t chosenRecord()
{
    rt::Globals& g = programRuntime().globals;
    const rt::Globals::Cell* list = g.find("xxvendora");
    const int row = wholeGlobal("xxav");
    if (!list || !list->value.isArray() || row < 1 || row > list->value.arrayRef()->rows())
        throw rt::RuntimeError(rt::err::InvalidSubscript, "The vendor list holds no row " + std::to_string(row) + ".");
    const Value recno = list->value.arrayRef()->at(row, 2);
    // Zero stands for an unusable record number; activateVendor refuses it.
    return recno.isNumber() && recno.number() > 0 ? static_cast<uint32_t>(recno.number()) : 0;
}

} // namespace

void activateVendor(uint32_t record)
{
    openArea(kVendorArea);
    rt::WorkArea& ven = rt::workAreas().at(kVendorArea);
    const uint32_t rows = ven.reccount();
    if (record >= 1 && record <= rows) {
        ven.go(record);
        if (ven.deleted())
            record = 0;
    } else {
        record = 0;
    }
    if (record == 0)
        throw rt::RuntimeError(rt::err::RecordOutOfRange,
                               "The vendor chosen is not a row of the vendor table: the active vendor stays.");
    const int active = ven.fieldIndex("VACTIVE");
    const auto isActive = [&] { return ven.value(active).isLogical() && ven.value(active).logical(); };
    // Taken before any write, so that the marks can be put back if a write fails.
    std::vector<bool> before;
    for (uint32_t r = 1; r <= rows; ++r) {
        ven.go(r);
        before.push_back(isActive());
    }
    // Writes only the rows whose mark differs from the one wanted.
    const auto mark = [&](const std::vector<bool>& wanted) {
        for (uint32_t r = 1; r <= rows; ++r) {
            ven.go(r);
            if (isActive() != wanted[r - 1])
                ven.replace(active, Value::logical(wanted[r - 1]));
        }
        ven.flush();
    };
    std::vector<bool> after(rows, false);
    // Records count from 1 and the vector from 0: record 3 of 5 sets index 2 and leaves the other
    // four false.
    after[record - 1] = true;
    try {
        mark(after);
    } catch (const rt::RuntimeError&) {
        try {
            mark(before);
        } catch (const rt::RuntimeError&) {
            // The first error says what went wrong.
        }
        // Rethrows the error from the first marking, even when putting the marks back failed too.
        throw;
    }
    // Marking moved the table to its last row, so the chosen one is made current again.
    ven.go(record);
}

void ven_pick()
{
    setmess("_01U0N2OK6");
    callProcedure("makearray", {Value::character(kVendorListId)});
    callProcedure("pick_xxx", {Value::character(kVendorListId), Value::character("Pick a Vendor"), Value::character(""),
                               whole(0), whole(0), Value::character(""), whole(0), whole(0), whole(0)});
    if (wholeGlobal("oc") != 1)
        return;
    // Comes before venclose and the global flag: if the vendor is refused, the exception leaves
    // the tables open and the main screen in place.
    activateVendor(chosenRecord());
    callProcedure("venclose");
    setPublic("gl_pick_a_vendor", Value::logical(true));
    // The cast gives null when go_scr holds no form, and then nothing is released.
    if (auto* screen = qobject_cast<rt::Form*>(rt::toQObject(globalValue("go_scr"))))
        screen->Release();
}

void wait_com() { messbox("_SAP0Z9DTZ"); }

} // namespace kw::core
