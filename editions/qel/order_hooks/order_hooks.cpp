/*
 * Ties each QEL order hook name to its work: a function of this library, a form opened through
 * doForm, or a hand-off that passes the call to another edition program. The steps pass data to
 * each other mainly through program globals such as nrecno, new and oxvln_name rather than through
 * return values. The order in which a step sets them and runs the next program therefore matters.
 */
#include "editions/qel/order_hooks/order_hooks.h"

#include "core/errors/error_log.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/header_save/header_save.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/order_hooks/customization_summary.h"
#include "editions/qel/order_hooks/note_tagging.h"
#include "editions/qel/order_hooks/order_number.h"
#include "editions/qel/order_hooks/order_print.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

void status(const std::string& text)
{
    if (rt::hasUi())
        rt::ui().setStatus(text);
}

Value doForm(const char* form, std::vector<Value> args)
{
    args.insert(args.begin(), Value::character(form));
    return core::callProcedure("do_form", std::move(args));
}

// A hook that runs its program with its own arguments, by reference.
void addHandOff(rt::ProcedureRegistry& r, const char* hook, const char* program, int arguments)
{
    // The lambda keeps the program pointer itself, not a copy of the text, so the name must
    // outlive the registry, as the string literals below do.
    addHook(r, hook, [program, arguments](rt::ProcedureCall& c) { return handOff(program, c, arguments); });
}

} // namespace

void refreshMainScreen()
{
    // The cast gives null when go_scr holds no form, and the refresh is then skipped.
    if (auto* screen = qobject_cast<rt::Form*>(rt::toQObject(core::globalValue("go_scr"))))
        screen->Refresh();
}

void ord_get1()
{
    // The address entered while the new order had no key is stored now.
    storeDropShip();
    callHook("LIN_PICK");
    // Read only after LIN_PICK has run, so a name set by the pick counts here; a name of blanks
    // counts as none.
    if (!core::trimmed(core::globalText("oxvln_name")).empty()) {
        std::vector<Value> none;
        // The entry is looked up inside xxHsvQel, and a null result is turned into an error before
        // it could be called.
        const rt::ProcedureFn* entry = core::programRuntime().registry.findIn("xxHsvQel", "savelist");
        if (!entry)
            rt::throwNotAvailable("The entry savelist of xxHsvQel");
        rt::ProcedureCall call(core::programRuntime().interpreter.evaluator(), none, {});
        (*entry)(call);
    }
}

void ord_get3()
{
    rt::Globals& g = core::programRuntime().globals;
    // Whatever the clone leaves in these goes when the hook returns.
    g.setPrivate("onclassold", Value::logical(false));
    g.setPrivate("onclassovr", Value::logical(false));
    // cosn chooses the road: when set, ordget3 and then orderge3 run and the customer pick is left
    // out; otherwise only pick_a_cust runs from here.
    if (core::globalFlag("cosn")) {
        // Set before the two programs run, so nrecnotemp holds nrecno as it stood at the start of
        // the clone.
        core::setGlobal("nrecnotemp", core::globalValue("nrecno"));
        runByName("ordget3");
        runByName("orderge3");
        return;
    }
    std::vector<Value> flags = {Value::logical(true), Value::logical(true), Value::logical(false)};
    runByName("pick_a_cust", flags);
}

void cst_edit(const Value& firstField, bool newCustomer, const Value& button)
{
    core::setGlobal("src", Value::numeric(0, 0));
    core::xxopen(core::kCustomerArea);
    if (newCustomer) {
        status("Add a Customer...");
        core::public123(core::kCustomerArea, 3, false);
        core::setGlobal("nxbillto", Value::character("99999999"));
        core::setGlobal("nxshipto", Value::character("999"));
        core::setGlobal("nxnumber", Value::character("99999999999"));
        core::setGlobal("nxacodate", Value::date(core::todayJulian()));
    } else {
        status("Edit Customer Information...");
        const Value at = core::globalValue("nrecno");
        rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
        // Only a record number inside the table moves the row: with 50 customers, 0 or 51 leaves
        // the customer area where it was. The test also has to come before the cast, since casting
        // a negative or too large double to an unsigned integer is undefined.
        if (at.isNumber() && at.number() >= 1 && at.number() <= cst.table().recordCount())
            cst.go(static_cast<uint32_t>(at.number()));
    }
    core::setGlobal("new", Value::logical(newCustomer));
    // Takes new back to false also when the form or cst_update throws. Its own errors are
    // swallowed because an exception leaving a destructor during unwinding would end the program.
    struct NotNew {
        ~NotNew()
        {
            try {
                core::setGlobal("new", Value::logical(false));
            } catch (...) {
            }
        }
    } notNew;
    doForm("xxbtoqel", {firstField, button});
    std::vector<Value> asNew = {Value::logical(newCustomer)};
    runByName("cst_update", asNew);
    // Lowered here and not left to the guard, which acts only at the end of the function: the main
    // screen would otherwise refresh with new still true.
    core::setGlobal("new", Value::logical(false));
    refreshMainScreen();
}

void registerOrderHooks(rt::ProcedureRegistry& r)
{
    addHook(r, "ORD_NUM", [](rt::ProcedureCall& c) {
        const Value counter = core::globalValue("vonlast");
        // The type is tested here and the range in ord_num: a counter holding text ends as
        // variable not found, one of 100000 as invalid argument.
        if (!counter.isNumber())
            throw rt::RuntimeError(rt::err::VariableNotFound, "The order counter vonlast is not set.");
        c.arg(0) = Value::character(ord_num(core::globalText("vrepcpu"), counter.number()));
        return Value::logical(true);
    });
    addHook(r, "ORD_GET1", rt::adapt([] { ord_get1(); }, "ORD_GET1"));
    addHandOff(r, "ORD_GET2", "xxog2qel", 0);
    addHook(r, "ORD_GET3", rt::adapt([] { ord_get3(); }, "ORD_GET3"));
    addHandOff(r, "ORDGET3", "xxClnQel", 0);
    addHandOff(r, "HDR_EDIT", "xxHdeQel", 2);
    addHook(r, "HDR_FORM", [](rt::ProcedureCall& c) { return doForm("xxhdrqel", {c.arg(0)}); });
    addHandOff(r, "HDR_PROTCT", "xxphvQel", 1);
    addHandOff(r, "HDR_STAMP", "XXHDSQel", 0);
    addHandOff(r, "HDR_DISCNT", "xxdchQel", 1);
    addHandOff(r, "CST_CHECK", "xxcckQel", 1);
    // A third argument that is not logical counts as false, so the current customer is edited and
    // none is added.
    addHook(r, "CST_EDIT", [](rt::ProcedureCall& c) {
        // The second argument (focus back on a button of the main screen)
        // has nothing to act on: the QEL main screen has no such buttons.
        cst_edit(c.arg(0), c.arg(2).isLogical() && c.arg(2).logical(), c.arg(3));
        return Value::logical(true);
    });
    addHandOff(r, "ORD_PRINT", "xxorpQel", 4);
    addHook(r, "ORD_PRINTO", rt::adapt([](rt::OptionalTextArg clauses) { ord_printo(clauses.value); }, "ORD_PRINTO"));
    addHook(r, "TAGPREPS", rt::adapt([](rt::TextArg id) { tagpreps(id.value); }, "TAGPREPS"));
    addHook(r, "TAG_EMBNTS", rt::adapt([](rt::TextArg id) { tag_embnts(id.value); }, "TAG_EMBNTS"));
    addHandOff(r, "EXPORTXX", "xxExpQel", 0);
    addHandOff(r, "E09_DIVORD", "xxDivQel", 0);
    addHook(r, "EMB_FORM", [](rt::ProcedureCall& c) { return doForm("xxembqel", {c.arg(0)}); });
    addHook(r, "SCR_EMB",
            rt::adapt([](rt::NumberArg n) { return Value::character(scr_emb(static_cast<int>(n.value))); }, "SCR_EMB"));
}

} // namespace kw::editions::qel
