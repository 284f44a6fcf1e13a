/*
 * Works almost wholly through global values: each program reads the current order and customer
 * from them and writes its results back. Printing many orders is the involved case. The marked
 * headers are first gathered with their customers, then each is made current, its values and
 * working lines are reloaded, and the print hook runs. A guard object brings the former order back
 * however the loop ends.
 */
#include "editions/qel/programs/order_programs.h"

#include "core/errors/error_log.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

#include <cmath>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kNoCustomer = "_QEL0NOCST";

// Empty text, an empty date and a false flag are blank; a number is not, not even 0.
bool blank(const Value& v)
{
    return (v.isCharacter() && core::trimmed(v.text()).empty()) || (v.isDate() && v.julianDay() == 0) ||
           (v.isLogical() && !v.logical());
}

// Halves round away from zero, as std::round does.
double cents(double amount) { return std::round(amount * 100.0) / 100.0; }

// The record of the customer with the key; 0 when there is none.
uint32_t customerRecord(const Value& key)
{
    // A blank key is refused up front, as it would otherwise match a customer record with a blank
    // n_id. The customer table's pointer is restored, so the lookup does not change where it
    // stands.
    if (!key.isCharacter() || core::trimmed(key.text()).empty())
        return 0;
    core::xxopen(core::kCustomerArea);
    rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
    const uint32_t was = cst.recno();
    uint32_t found = 0;
    for (cst.goTop(); !cst.eof() && found == 0; cst.skip(1))
        if (core::trimmed(cst.value("n_id").text()) == core::trimmed(key.text()))
            found = cst.recno();
    if (was >= 1 && was <= cst.reccount())
        cst.go(was);
    return found;
}

} // namespace

bool customerAccepted()
{
    // The current customer is known by its record number, so 0 or a value that is no number means
    // there is none.
    const Value at = core::globalValue("nrecno");
    if (at.isNumber() && at.number() > 0)
        return true;
    core::messbox(kNoCustomer);
    return false;
}

void stampNewHeader()
{
    // Only blank values are filled, so a date or price class already set survives a second run.
    if (blank(core::globalValue("oxsdate")))
        core::setGlobal("oxsdate", Value::date(core::todayJulian()));
    if (blank(core::globalValue("oxpcode"))) {
        // Just the first character of the customer's class is used: "B2" gives "B", and a blank
        // class gives "A".
        const std::string cls = core::trimmed(core::globalText("nxpcode"));
        core::setGlobal("oxpcode", Value::character(cls.empty() ? "A" : cls.substr(0, 1)));
    }
}

void orderDiscount(double totalPrice)
{
    const Value percent = core::globalValue("oxdpercnt");
    // A total of 250.00 at 10 percent gives a discount of 25.00 and an o_priced of 225.00. The
    // price is taken from the already rounded discount, so the two shown amounts add up to a total
    // in whole cents.
    const double discount = cents(totalPrice * (percent.isNumber() ? percent.number() : 0.0) / 100.0);
    core::setGlobal("odiscamnt", Value::numeric(discount, 2));
    core::setGlobal("o_priced", Value::numeric(cents(totalPrice - discount), 2));
}

void printOrders(const Value& how, bool tagged)
{
    // A flag says print (true) or preview (false); a text is the clause.
    std::string clauses;
    if (how.isLogical())
        clauses = how.logical() ? "noconsole to print prompt" : "preview";
    else if (how.isCharacter())
        clauses = how.text();
    // A clause text counts as printing when it contains PRINT in any case; "preview" does not
    // contain it.
    core::setGlobal("printorder", Value::logical(core::upperTrimmed(clauses).find("PRINT") != std::string::npos));
    std::vector<Value> args = {Value::character(clauses)};
    if (!tagged) {
        callHook("ORD_PRINTO", args);
        return;
    }
    // Each tagged order becomes current in turn; the one current before
    // comes back at the end.
    rt::WorkAreas& areas = rt::workAreas();
    core::xxopen(core::kHeaderArea);
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    // Each marked order prints with its own customer, not the current one.
    struct Marked {
        uint32_t order;
        uint32_t customer;
    };
    // The whole header table is walked before anything is printed, so the reloading below cannot
    // disturb the walk.
    std::vector<Marked> marked;
    // Without an O_PRINT field the index is negative, the loop does not start and nothing is
    // printed.
    const int flag = hdr.table().fieldIndex("O_PRINT");
    for (hdr.goTop(); flag >= 0 && !hdr.eof(); hdr.skip(1))
        if (hdr.value(flag).isLogical() && hdr.value(flag).logical())
            marked.push_back({hdr.recno(), customerRecord(hdr.value("n_id"))});
    const Value before = core::globalValue("orecno");
    const Value customerBefore = core::globalValue("nrecno");
    // Runs on normal exit and when an order throws. Errors are swallowed because an exception
    // leaving a destructor, above all during unwinding, would end the program.
    struct Back {
        Value orecno;
        Value nrecno;
        ~Back()
        {
            try {
                core::setGlobal("orecno", orecno);
                core::setGlobal("nrecno", nrecno);
                std::vector<Value> all = {Value::numeric(0, 0)};
                runByName("publicvals", all);
                runByName("itemtmake");
            } catch (...) {
            }
        }
    } back{before, customerBefore};
    for (const Marked& m : marked) {
        core::setGlobal("orecno", Value::numeric(m.order, 0));
        core::setGlobal("nrecno", Value::numeric(m.customer, 0));
        std::vector<Value> all = {Value::numeric(0, 0)};
        // The globals must point at the order and customer first, then the values are loaded, then
        // the lines are made; the hook prints what these steps left.
        runByName("publicvals", all);
        runByName("itemtmake");
        // Each order gets its own copy of the arguments, so a change made to them for one order
        // cannot reach the next.
        std::vector<Value> each = args;
        callHook("ORD_PRINTO", each);
    }
}

void registerOrderPrograms(rt::ProcedureRegistry& r)
{
    r.addProgram("xxcckQel", [](rt::ProcedureCall& c) {
        const bool ok = customerAccepted();
        // The answer goes both into the caller's first argument and into the return value.
        c.arg(0) = Value::logical(ok);
        return Value::logical(ok);
    });
    r.addProgram("XXHDSQel", rt::adapt([] { stampNewHeader(); }, "XXHDSQel"));
    r.addProgram("xxdchQel", rt::adapt([](rt::NumberArg total) { orderDiscount(total.value); }, "xxdchQel"));
    r.addProgram("xxorpQel", [](rt::ProcedureCall& c) {
        if (c.arg(3).isLogical() && c.arg(3).logical())
            rt::throwNotAvailable("HTML output of QEL orders");
        printOrders(c.arg(0), c.arg(1).isLogical() && c.arg(1).logical());
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
