/*
 * Lets the user pick a customer through the tagger and acts on the answer. pick_a_cust builds the
 * list, runs tagger_xxx, takes the key out of the answer's text and looks up its record. A clone
 * asks the vendor hook and can go back to the former customer, an assignment leaves nrecno alone,
 * and a plain pick makes the customer active with a blank order. False means that nothing was
 * picked or found.
 */
#include "management/customer_pick/pick_a_cust.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "core/vendor_setup/customer_list_id.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/tagger/tagger_arguments.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/main_screen.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"

#include <vector>

namespace kw::management {

using rt::Value;

namespace {

Value whole(int n) { return Value::numeric(n, 0); }
// The tagger's arguments: the customer list in pick mode, the chosen row
// marked in the source; OK 1 and 2 off while the list is empty.
std::vector<Value> taggerArguments(const std::string& openCommand, bool assign, bool cloning)
{
    lists::TaggerArguments a;
    a.listName = "CUSTOMERS";
    a.controlSource = "xxclients";
    a.openText = openCommand;
    a.caption = "Pick a Customer";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.pick = true;
    a.returnMarker = true;
    a.disableNoItems[0] = true;
    a.disableNoItems[1] = true;
    // The second OK button is New Order in a plain pick only. Its answer begins with "OK2", which
    // pick_a_cust tests at the end.
    if (!assign && !cloning) {
        a.okCaption[1] = "  \\<New Order";
        a.okPicture[1] = "images\\new_document_16_h.bmp";
        a.disabledPicture[1] = "images\\new_document_16_d.bmp";
    }
    return a.values();
}

// The customer of the key; 0 when no visible customer has it.
uint32_t customerOf(const std::string& key)
{
    core::xxopen(core::kCustomerArea);
    rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
    for (uint32_t r = 1; r <= cst.reccount(); ++r) {
        cst.go(r);
        // Only the field is trimmed here, so the key must arrive trimmed, as pickedKey returns it.
        if (!cst.deleted() && rt::trimmed(cst.value("n_id").text()) == key)
            return r;
    }
    return 0;
}

void makeCurrent(uint32_t record)
{
    // Set before publicvals, which is passed the area but not the record.
    lists::setGlobalValue("nrecno", whole(static_cast<int>(record)));
    core::callProcedure("publicvals", {whole(core::kCustomerArea)});
}

void blankOrder()
{
    core::callProcedure("publicvals", {whole(core::kHeaderArea)});
    core::callProcedure("logoclean", {whole(1), whole(6)});
}

} // namespace

std::string pickedKey(const std::string& result)
{
    // Searching backwards from position 0 tests the beginning only, so "OK", "OK1" and "OK2" all
    // pass.
    if (result.rfind("OK", 0) != 0)
        return {};
    const size_t open = result.find("<pick>");
    if (open == std::string::npos)
        return {};
    // The opening tag is 6 characters long. If it starts at 2 and the closing tag at 14, the key
    // is the six characters from 8, less their blanks.
    const size_t from = open + 6;
    const size_t close = result.find("</pick>", from);
    if (close == std::string::npos)
        return {};
    return rt::trimmed(result.substr(from, close - from));
}

bool pick_a_cust(bool assign, bool cloning, bool planning)
{
    const std::string openCommand = "DO makearray WITH '" + core::customerListId() + "'";
    core::callProcedure("singlelinecommands", {Value::character(openCommand)});
    const Value answer =
        core::callProcedure("tagger_xxx", taggerArguments(openCommand, assign, cloning));
    const std::string result = answer.isCharacter() ? answer.text() : std::string();
    if (result.rfind("OK", 0) != 0)
        return false;

    // The current order goes only once a customer was found.
    const uint32_t record = customerOf(pickedKey(result));
    if (record == 0)
        return false;
    lists::setGlobalValue("orecno", whole(0));

    if (cloning) {
        // Remembered so that a refused clone can return to this customer.
        const int before = lists::globalWhole("nrecno");
        makeCurrent(record);
        std::vector<Value> check{Value::logical(true)};
        core::runVendorHook("cst_check", check);
        // The hook answers through its argument, which starts as true. Only a logical false
        // refuses the customer.
        if (!(check[0].isLogical() && !check[0].logical())) {
            core::callProcedure("activecust");
            if (planning) {
                blankOrder();
            } else {
                core::callProcedure("ordget3");
                core::callProcedure("orderge3");
            }
        } else {
            // This flag marks the refusal, as the function returns true in either case.
            lists::setGlobalValue("ok_clone", Value::logical(false));
            makeCurrent(static_cast<uint32_t>(before));
            core::callProcedure("orderge3");
        }
        return true;
    }
    // An assignment ends here with nrecno unchanged, while orecno is already 0 and the customer
    // table stands on the picked record.
    if (assign)
        return true;
    makeCurrent(record);
    core::callProcedure("activecust");
    blankOrder();
    if (result.rfind("OK2", 0) == 0)
        requestNewOrder();
    else
        refreshMainScreen();
    return true;
}

} // namespace kw::management
