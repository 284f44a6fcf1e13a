/*
 * Connects routine names to C++ functions and turns loosely typed call arguments into plain ones.
 * registerOrderLists adds the routines to the registry; flag, whole and text supply a default
 * where a value has another type, so such an argument does not stop the call.
 */
#include "management/order_lists/register_order_lists.h"

#include "management/customers/cst_update.h"
#include "management/customers/customer_fields.h"
#include "management/customers/po_box.h"
#include "management/order_lists/dollarfin2.h"
#include "management/order_lists/order_sort.h"
#include "management/order_lists/scrpickarr.h"
#include "runtime/expr/registry.h"

namespace kw::management {

using rt::Value;

namespace {

bool flag(const Value& v) { return v.isLogical() && v.logical(); }
// Drops any fraction. The 0 for a non-number has a meaning of its own in ordarrsort, where column
// 0 is the stored preference.
int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
std::string text(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }

} // namespace

void registerOrderLists(rt::ProcedureRegistry& r)
{
    // Without arguments (a screen closing) the sort state goes.
    r.addTyped("ordarrmenu", [](rt::ProcedureCall& c) {
        if (c.passed() == 0) {
            ordarrmenuRelease();
            return;
        }
        // The direction may come as a number or a logical: 1 and true sort descending, while 0 or
        // 2 sorts ascending.
        ordarrmenu(text(c.arg(0)), whole(c.arg(1)) == 1 || flag(c.arg(1)), text(c.arg(2)), flag(c.arg(3)));
    });
    r.addTyped("ordarrsort", [](rt::ProcedureCall& c) {
        ordarrsort(whole(c.arg(0)), flag(c.arg(1)), flag(c.arg(2)), flag(c.arg(3)));
    });
    r.addTyped("ordarrmake", [](rt::TextArg code) { return ordarrmake(code.value); });
    r.addTyped("dollarfin2", [](rt::TextArg cursor, const Value& search, rt::OptionalTextArg mask, Value& lastHit) {
        // lastHit goes both ways: a non-numeric value is passed on as row 0, and the row is
        // written back whether or not a match was found.
        int row = whole(lastHit);
        const bool found = dollarfin2(cursor.value, search, mask.value, row);
        lastHit = Value::numeric(row, 0);
        return found;
    });
    r.addTyped("scrpickarr", [](rt::WholeArg wa) { scrpickarr(wa); });

    r.addTyped("cst_fields", [] { cst_fields(); });
    r.addTyped("cst_sx", [](rt::TextArg base) { return cst_sx(base.value); });
    r.addTyped("cst_update", [](rt::FlagArg isNew) { cst_update(isNew); });
    r.addTyped("po_box", [](rt::TextArg line) { return po_box(line.value); });
}

} // namespace kw::management
