/*
 * Binds the program's procedure names to the C++ functions that do the work, and form names to
 * factories. registerOrders is the entry point: it registers the forms, then hands the registry to
 * one helper per subject, then adds a few procedures itself. Each binding is a small lambda that
 * runs when a program calls the name; it turns the runtime's arguments into C++ types, calls the
 * function and wraps a result as a runtime value. The helpers flagArg, wholeArg and textArg decide
 * what a left-out or wrongly typed argument becomes. Nothing is computed at registration, and the
 * bindings keep no order data of their own.
 */
#include "orders/orders_register.h"

#include "orders/availability/availability_marks.h"
#include "orders/comm_services/archive_purge.h"
#include "orders/copy_keys/copy_families.h"
#include "orders/copy_keys/ratio_spread.h"
#include "orders/copy_keys/reduce_available.h"
#include "orders/comm_services/exchange_services.h"
#include "orders/current_values/publicvals.h"
#include "orders/catalog_lookups/catalog_lookups.h"
#include "orders/catalog_lookups/distinct_list.h"
#include "orders/customers/cross_vendor_customer.h"
#include "orders/customers/cst_delete.h"
#include "orders/screen_fields/fieldendis.h"
#include "orders/list_dialogs/frm_dtaxxx.h"
#include "orders/export_flags/export_flags.h"
#include "orders/line_search/search_predicate.h"
#include "orders/product_buttons/cmd_long_bar.h"
#include "orders/product_buttons/cnt_line_search.h"
#include "orders/list_dialogs/frm_lsv.h"
#include "orders/item_options/item_options.h"
#include "orders/life_cycle/order_get.h"
#include "orders/line_pickers/backorder_dialog.h"
#include "orders/line_pickers/code_picker.h"
#include "orders/line_entry/line_entry.h"
#include "orders/line_entry/logos.h"
#include "orders/life_cycle/order_numbers.h"
#include "orders/life_cycle/order_records.h"
#include "orders/order_level/order_procedures.h"
#include "orders/recalc/scope_steps.h"
#include "orders/settings/guarded_write.h"
#include "orders/settings/settings_store.h"
#include "orders/size_run/cell_procedures.h"
#include "orders/size_run/cell_validation.h"
#include "orders/size_run/date_keys.h"
#include "orders/size_run/entry_rules.h"
#include "orders/size_run/function_key_map.h"
#include "orders/size_run/old_thread_colours.h"
#include "orders/size_run/size_run_browse.h"
#include "orders/size_run/size_run_toolbars.h"
#include "orders/small_services/order_computations.h"
#include "orders/small_services/order_printing.h"
#include "orders/small_services/vendor_cursors.h"
#include "orders/small_services/vendor_switch.h"
#include "orders/small_services/working_days.h"
#include "orders/totals/order_totals.h"
#include "orders/working_lines/line_frame.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/print_copy.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/object_ref.h"

#include <QWidget>

namespace kw::orders {

namespace {

// An argument left out, or one that is not a logical, counts as false.
bool flagArg(const rt::ProcedureCall& c, size_t i)
{
    // The count is tested first, so an argument that was not passed is not read. A call of
    // itemtsave with a single true argument therefore reaches the function as true, false, false.
    // The callee cannot tell a left-out flag from one given as false.
    return static_cast<int>(i) < c.passed() && c.arg(i).isLogical() && c.arg(i).logical();
}

// The adapters come in three shapes: no parameters, typed parameters such as rt::NumberArg that
// addTyped fills in, and the whole ProcedureCall where an argument may be missing or needs its own
// handling. Choose the last for optional arguments, together with flagArg or its siblings, so that
// older calls with fewer arguments keep their meaning.
void registerWorkingLines(rt::ProcedureRegistry& registry)
{
    registry.addTyped("itemtmake", [] { itemtmake(); });
    registry.addTyped("itemtmakeb", [] { itemtmakeb(); });
    // The five values go through as runtime values, so itt_add sees their types itself. Converting
    // them here would hide from it whether a number, a text or something else was given.
    registry.addTyped("itt_add", [](rt::ProcedureCall& c) {
        return rt::Value::numeric(itt_add(c.arg(0), c.arg(1), c.arg(2), c.arg(3), c.arg(4)), 0);
    });
    registry.addTyped("itemtsave",
                      [](rt::ProcedureCall& c) { itemtsave(flagArg(c, 0), flagArg(c, 1), flagArg(c, 2)); });
    registry.addTyped("itemtstrip", [] { itemtstrip(); });
    registry.addTyped("itemtzap", [] { itemtzap(); });
    registry.addTyped("itemtfrost", [] { itemtfrost(); });
    registry.addTyped("itemttotal", [] { itemttotal(); });
    registry.addTyped("itemtclass", [] { itemtclass(); });
    registry.addTyped("itemttitle", [] { return rt::Value::character(itemttitle()); });
    registry.addTyped("itemupdown", [] { itemupdown(); });
    registry.addTyped("itemtmkqob", [] { itemtmkqob(); });
    registry.addTyped("itemtbp", [](rt::ProcedureCall& c) { itemtbp(flagArg(c, 0)); });

    registry.addTyped("makeccopts", [](rt::ProcedureCall& c) {
        // Applies the rule of textArg, which is declared further down and so cannot be called from
        // here: a missing or non-text argument becomes the empty string.
        makeccopts(c.passed() > 0 && c.arg(0).isCharacter() ? c.arg(0).text() : std::string());
    });
    registry.addTyped("mnfswap", [] { mnfswap(); });
    registry.addTyped("multipleof", [](rt::NumberArg number, rt::NumberArg divisor) {
        return multipleof(number.value, divisor.value);
    });
    registry.addTyped("model_mess", [] { model_mess(); });
    registry.addTyped("noembro", [] { noembro(); });
    registry.addTyped("otp_str", [] { return rt::Value::character(otp_str()); });
}

// Reads a whole number leniently: a missing argument or one that is not a number gives 0, so a
// callee cannot tell these from a real 0. The cast cuts toward zero, so 2.9 gives 2 and -2.9 gives
// -2. The value has to fit an int. Where a wrong type should be an error instead, the bindings use
// rt::WholeArg or check it themselves.
int wholeArg(const rt::ProcedureCall& c, size_t i)
{
    return static_cast<int>(i) < c.passed() && c.arg(i).isNumber() ? static_cast<int>(c.arg(i).number()) : 0;
}

// A new control of the class, placed on the widget passed first (none: no
// parent), for the forms of lower layers that place it by class name.
template <typename Control>
rt::Value placedControl(rt::ProcedureCall& c, std::string_view className)
{
    // Stays null when nothing was passed, which makes a control without a parent.
    QWidget* parent = nullptr;
    if (c.passed() > 0) {
        // The cast gives null for an object that is not a widget. Since an argument was passed at
        // this point, null means a wrong one, and the call ends in an argument error that carries
        // className; without the test the control would quietly be built with no parent.
        parent = qobject_cast<QWidget*>(rt::toQObject(c.arg(0)));
        if (!parent)
            rt::throwArgumentMismatch(className);
    }
    // With a parent, Qt deletes the control along with it. Just the parent is handed over, so the
    // class name the control takes is its constructor's default, not className.
    return rt::objectValue(new Control(parent));
}

// The class name stands twice in each binding, as the name callers use and as the text for the
// argument error, and the two must be kept the same. These go in through add rather than addTyped,
// with lambdas that take the call and return a finished rt::Value.
void registerProductControls(rt::ProcedureRegistry& registry)
{
    registry.add("cmd_long_bar", [](rt::ProcedureCall& c) { return placedControl<cmd_long_bar>(c, "cmd_long_bar"); });
    registry.add("cnt_line_search",
                 [](rt::ProcedureCall& c) { return placedControl<cnt_line_search>(c, "cnt_line_search"); });
}

// The bindings for the order's and the lines' totals. Nearly all of them return nothing, so a
// program that calls one has to look for the outcome in the data the function works on. Numbers
// and flags are read leniently: ivcoltu called with only a column gets false as its second
// argument, and ivscanner called with nothing gets 0.
void registerTotals(rt::ProcedureRegistry& registry)
{
    registry.addTyped("ordertotal", [] { ordertotal(); });
    registry.addTyped("itt_add9", [] { itt_add9(); });
    registry.addTyped("ivtottu", [] { ivtottu(); });
    registry.addTyped("ivtottp", [] { ivtottp(); });
    registry.addTyped("avavx", [] { avavx(); });

    registry.addTyped("ivscanner", [](rt::ProcedureCall& c) { ivscanner(wholeArg(c, 0)); });
    registry.addTyped("ivcoltu", [](rt::ProcedureCall& c) { ivcoltu(wholeArg(c, 0), flagArg(c, 1)); });
    registry.addTyped("ivrowtu", [] { ivrowtu(); });
    registry.addTyped("ivrowtp", [] { ivrowtp(); });
    registry.addTyped("ivsubtu", [](rt::ProcedureCall& c) { ivsubtu(flagArg(c, 0), flagArg(c, 1)); });
    registry.addTyped("ivsubtp", [](rt::ProcedureCall& c) { ivsubtp(flagArg(c, 0)); });
    registry.addTyped("ivuprice", [] { ivuprice(); });
    // Handed on as a runtime value, unlike the arguments of the neighbouring bindings, so
    // ivdiscount can look at its type.
    registry.addTyped("ivdiscount", [](rt::ProcedureCall& c) { ivdiscount(c.arg(0)); });
    registry.addTyped("ivzruns", [] { ivzruns(); });
}

// Bindings that mix strict and lenient reading. Those with rt::WholeArg, rt::TextArg,
// rt::NumberArg or rt::FlagArg leave the conversion to addTyped; those that take the ProcedureCall
// substitute a neutral value for a wrong type. Changing one form to the other changes which calls
// are accepted.
void registerListServices(rt::ProcedureRegistry& registry)
{
    registry.addTyped("expotagged", [] { return rt::Value::numeric(expotagged(), 0); });
    registry.addTyped("expotrue", [] { expotrue(); });
    registry.addTyped("expotrue2", [](rt::WholeArg area) { return rt::Value::logical(expotrue2(area)); });
    registry.addTyped("expoyesno", [](rt::ProcedureCall& c) { expoyesno(wholeArg(c, 0), flagArg(c, 1)); });
    registry.addTyped("barzip", [](rt::TextArg zip) { return rt::Value::character(barzip(zip.value)); });
    registry.addTyped("findgtypes", [](rt::NumberArg n) { return rt::Value::numeric(findgtypes(n), 0); });
    // At most ten positions; anything but a number is passed over.
    const auto groups = [](rt::ProcedureCall& c, bool longNames) {
        std::vector<int> positions;
        // The limit counts arguments looked at, not numbers accepted. With twelve arguments of
        // which the second is a text, the first ten are looked at and nine positions result. They
        // keep the order in which they were passed, and repeated positions stay in.
        for (int i = 0; i < c.passed() && i < 10; ++i)
            if (c.arg(static_cast<size_t>(i)).isNumber())
                positions.push_back(rt::wholeNumber(c.arg(static_cast<size_t>(i)).number()));
        return rt::Value::character(getgroup(positions, longNames));
    };
    // The shared helper is captured by copy because it is a local of this function and is gone by
    // the time a program calls getgroup or getgroupl. The two names differ just in the longNames
    // flag.
    registry.addTyped("getgroup", [groups](rt::ProcedureCall& c) { return groups(c, false); });
    registry.addTyped("getgroupl", [groups](rt::ProcedureCall& c) { return groups(c, true); });
    // The search list's condition: the box's words, held as data.
    registry.addTyped("sherlock_has", [](rt::ProcedureCall& c) {
        // A value that is not text answers false without the active search being asked, because
        // the type test comes first.
        return rt::Value::logical(c.arg(0).isCharacter() && activeSearchMatches(c.arg(0).text()));
    });
    registry.addTyped("makearrayb", [] { return rt::Value::numeric(makearrayb(), 0); });
    registry.addTyped("cst_delete", [] { cst_delete(); });
    registry.addTyped("fieldendis", [](rt::TextArg field, rt::FlagArg defaultState) {
        return rt::Value::logical(fieldendis(field.value, defaultState));
    });
    registry.addTyped("findbprice", [](rt::ProcedureCall& c) {
        // A value that is not text becomes an empty string, so findbprice receives three strings
        // whatever the types were. The helper may capture the call by reference since it is used
        // up before the lambda returns.
        const auto text = [&](size_t i) { return c.arg(i).isCharacter() ? c.arg(i).text() : std::string(); };
        return rt::Value::numeric(findbprice(text(0), text(1), text(2)), 2);
    });
}

// Bindings for the pickers, printing, text cleaning, rounding and cursors. Two need care when
// changed: qscanner gives back two things, a number as its result and a text through its argument,
// and roundup refuses bad arguments where most of its neighbours substitute a neutral value.
void registerSmallServices(rt::ProcedureRegistry& registry)
{
    registry.addTyped("picker", [](rt::WholeArg which) { picker(which); });
    registry.addTyped("orderprint", [](rt::ProcedureCall& c) { orderprint(flagArg(c, 0)); });
    registry.addTyped("ord_tagprn", [] { ord_tagprn(); });
    registry.addTyped("pluralname", [](rt::TextArg name) { return rt::Value::character(pluralname(name.value)); });
    // The text comes back cleaned when it was passed by reference.
    registry.addTyped("qscanner", [](rt::ProcedureCall& c) {
        // qscanner changes the string it is given, so it works on a local copy that is then put
        // back into the argument. An argument that was not text enters as an empty string, and
        // what is written back is text in that case too.
        std::string text = c.arg(0).isCharacter() ? c.arg(0).text() : std::string();
        const int mode = qscanner(text);
        c.arg(0) = rt::Value::character(text);
        return rt::Value::numeric(mode, 0);
    });
    registry.addTyped("schedaoff", [] { return schedaoff(); });
    registry.addTyped("mkxxgr5", [] { mkxxgr5(); });
    registry.addTyped("makecursor", [](rt::ProcedureCall& c) {
        makecursor(wholeArg(c, 0), c.arg(1).isCharacter() ? c.arg(1).text() : std::string(), flagArg(c, 2));
    });
    // The type must be given: a text is read as U, D or nearest.
    registry.addTyped("roundup", [](rt::ProcedureCall& c) {
        // All three arguments are required, and the first two must be numbers. The count is tested
        // before the types, so a short call is refused before its arguments are read.
        if (c.passed() < 3 || !c.arg(0).isNumber() || !c.arg(1).isNumber())
            rt::throwArgumentMismatch("roundup");
        const rt::Value& type = c.arg(2);
        // A text goes through roundupType, while a number is used directly as the type, cut to a
        // whole one, so 2.7 counts as 2. The final 0 merely fills the expression for other types:
        // the test below refuses those before roundup could be called with it.
        const int how = type.isCharacter() ? roundupType(type.text())
                        : type.isNumber()  ? static_cast<int>(type.number())
                                           : 0;
        if (!type.isCharacter() && !type.isNumber())
            rt::throwArgumentMismatch("roundup");
        return rt::Value::numeric(roundup(c.arg(0).number(), c.arg(1).number(), how));
    });
    registry.addTyped("half_cent", [](rt::NumberArg amount) { return rt::Value::numeric(half_cent(amount), 2); });
    registry.addTyped("not_yet", [] { not_yet(); });
    // The name stays callable but does nothing, so programs that still call it run on. Taking the
    // entry out would leave the name without a procedure.
    registry.addTyped("wmftoolbar", [] {});
}

// The text counterpart of flagArg and wholeArg: a missing argument and one of another type both
// give the empty string, so a callee has to treat empty as "not given". The text is returned
// untrimmed.
std::string textArg(const rt::ProcedureCall& c, size_t i)
{
    return static_cast<int>(i) < c.passed() && c.arg(i).isCharacter() ? c.arg(i).text() : std::string();
}

// Bindings for getting, making, saving and numbering orders, and for the order-level procedures.
// Functions whose result is returned bare already give a type addTyped accepts; ints and strings
// that need a definite runtime type are wrapped by rt::Value::numeric or rt::Value::character.
void registerLifeCycle(rt::ProcedureRegistry& registry)
{
    registry.addTyped("orderget", [](rt::WholeArg command) { orderget(command); });
    registry.addTyped("orderge3", [] { orderge3(); });
    registry.addTyped("ordermknew", [](rt::ProcedureCall& c) { ordermknew(flagArg(c, 0)); });
    registry.addTyped("ordersave", [] { ordersave(); });
    registry.addTyped("orderstamp", [] { orderstamp(); });
    registry.addTyped("orderdelet", [] { orderdelet(); });
    registry.addTyped("ordnumget", [] { return ordnumget(); });
    registry.addTyped("ordnuminc", [] { ordnuminc(); });
    registry.addTyped("ordnumlast", [] { return rt::Value::numeric(ordnumlast(), 0); });
    registry.addTyped("orddelimit", [] { return rt::Value::character(orddelimit()); });

    registry.addTyped("ord_missng", [] { ord_missng(); });
    registry.addTyped("sccss_flag", [] { sccss_flag(); });
    registry.addTyped("c_kwl_root", [] { return c_kwl_root(); });
    registry.addTyped("data_wax", [](rt::ProcedureCall& c) { return rt::Value::character(data_wax(flagArg(c, 0))); });
    // Both flags are optional and count as false when left out, so a call without arguments equals
    // one with two false values.
    registry.addTyped("nft_xxprg", [](rt::ProcedureCall& c) { return nft_xxprg(flagArg(c, 0), flagArg(c, 1)); });

    registry.addTyped("classnum", [](rt::ProcedureCall& c) { return rt::Value::numeric(classnum(textArg(c, 0)), 0); });
    registry.addTyped("classorder", [] { classorder(); });
    registry.addTyped("plnnumlast", [] { return rt::Value::numeric(plnnumlast(), 0); });
    registry.addTyped("plnnumget", [] { return rt::Value::character(plnnumget()); });
    registry.addTyped("plnnuminc", [] { plnnuminc(); });
    registry.addTyped("scr_ready", [] { scr_ready(); });
    registry.addTyped("customspr", [](rt::TextArg kind) { customspr(kind.value); });
    registry.addTyped("disp_emb", [] { disp_emb(); });
    registry.addTyped("sitag", [](rt::WholeArg field) { sitag(field); });
    registry.addTyped("tag_prepnts", [](rt::TextArg id) { tag_prepnts(id.value); });
}

// Bindings for the size-run grid. Where the lambda has a return, the function's answer goes back
// to the calling expression, as with iwhen and the cell functions from iwb1 on; dropping the
// return would still compile but leave the caller without an answer. Column and line numbers go
// through wholeArg, so a call without one passes 0.
void registerSizeRun(rt::ProcedureRegistry& registry)
{
    registry.addTyped("onkeylab", [](rt::ProcedureCall& c) { onkeylab(textArg(c, 0), textArg(c, 1)); });
    registry.addTyped("itt_line", [] { itt_line(); });
    registry.addTyped("itt_tbr", [] { return itt_tbr(); });
    registry.addTyped("itemtbrow", [] { itemtbrow(); });
    registry.addTyped("browse_win", [](rt::ProcedureCall& c) { browse_win(flagArg(c, 0)); });
    registry.addTyped("itt_exit", [] { itt_exit(); });
    registry.addTyped("lin_tbr", [] { return lin_tbr(); });
    registry.addTyped("lst_tbr", [] { return lst_tbr(); });
    registry.addTyped("itemleft", [](rt::ProcedureCall& c) { itemleft(wholeArg(c, 0), wholeArg(c, 1)); });
    registry.addTyped("itemtaltp", [] { itemtaltp(); });
    registry.addTyped("itemtavlim", [] { itemtavlim(); });
    // The flag comes back set when it was passed by reference.
    registry.addTyped("itemscodes", [](rt::ProcedureCall& c) {
        // itemscodes takes the flag by reference, so it needs a real variable rather than the
        // result of flagArg. The variable carries the caller's value in and the function's value
        // out.
        bool stripped = flagArg(c, 0);
        itemscodes(stripped);
        c.arg(0) = rt::Value::logical(stripped);
    });
    registry.addTyped("itemoldtc", [] { itemoldtc(); });
    registry.addTyped("scl_lintot", [] { return rt::Value::numeric(scl_lintot(), 0); });
    registry.addTyped("scl_status", [] { return rt::Value::character(scl_status()); });
    registry.addTyped("ord_nztu0", [] { ord_nztu0(); });
    registry.addTyped("siz_dist", [] { siz_dist(); });
    registry.addTyped("itt_delete", [](rt::ProcedureCall& c) { itt_delete(flagArg(c, 0), flagArg(c, 1)); });
    registry.addTyped("dateflds", [](rt::ProcedureCall& c) { dateflds(textArg(c, 0)); });
    registry.addTyped("datefld", [](rt::ProcedureCall& c) { datefld(wholeArg(c, 0)); });
    registry.addTyped("iwstatus", [](rt::ProcedureCall& c) { iwstatus(textArg(c, 0), wholeArg(c, 1), flagArg(c, 2)); });
    registry.addTyped("iwhen", [] { return iwhen(); });
    registry.addTyped("ittpropini", [](rt::ProcedureCall& c) { ittpropini(flagArg(c, 0)); });
    registry.addTyped("avbpropini", [](rt::ProcedureCall& c) { avbpropini(flagArg(c, 0)); });
    registry.addTyped("iwb1", [] { return iwb1(); });
    registry.addTyped("iwcc", [](rt::ProcedureCall& c) { return iwcc(wholeArg(c, 0)); });
    registry.addTyped("iwet", [] { return iwet(); });
    registry.addTyped("iwex", [] { return iwex(); });
    registry.addTyped("iwja", [](rt::ProcedureCall& c) { return iwja(wholeArg(c, 0)); });
    registry.addTyped("iwloca", [](rt::ProcedureCall& c) { return iwloca(wholeArg(c, 0)); });
    registry.addTyped("iwnt", [] { return iwnt(); });
    registry.addTyped("iwpt", [] { return iwpt(); });
    registry.addTyped("iwsz", [](rt::ProcedureCall& c) { return iwsz(wholeArg(c, 0), flagArg(c, 1)); });
    registry.addTyped("iwtant", [] { return iwtant(); });
    registry.addTyped("iwtape", [](rt::ProcedureCall& c) { return iwtape(wholeArg(c, 0)); });
    registry.addTyped("iwtc", [] { return iwtc(); });
    registry.addTyped("iwtc_obr", [](rt::ProcedureCall& c) { return iwtc_obr(wholeArg(c, 0)); });
    registry.addTyped("iwtp", [] { return iwtp(); });
    registry.addTyped("iwtu", [] { return iwtu(); });
    registry.addTyped("iwup", [] { return iwup(); });
}

// The copy keys (each takes the key number 3, 4 or 5), the ratio spread
// and the reduction to available.
void registerCopyKeys(rt::ProcedureRegistry& registry)
{
    // Pairs each name with its function; the functions share the signature void(int), which lets a
    // single loop bind them. A further copy key needs just a row here. The name is typed
    // separately from the function, so a misspelt one compiles and registers the wrong name.
    const struct {
        const char* name;
        void (*fn)(int);
    } families[] = {{"fkeysz", fkeysz},     {"fkeyex", fkeyex}, {"fkeyet", fkeyet},       {"fkeyja", fkeyja},
                    {"fkeycc", fkeycc},     {"fkeytape", fkeytape}, {"fkeytant", fkeytant}, {"fkeytc", fkeytc},
                    {"fkeytp", fkeytp},     {"fkeytu", fkeytu}, {"fkeyup", fkeyup},       {"fkeypt", fkeypt},
                    {"fkeyptqob", fkeyptqob}, {"fkeynt", fkeynt}, {"fkey00", fkey00},     {"fkeydp", fkeydp}};
    for (const auto& f : families) {
        // The pointer is copied out so that the lambda holds its own. The table is a local and is
        // gone once this function returns, so a lambda that kept a reference to f would later read
        // a dead object. A call of fkeysz with 4 thus runs fkeysz(4); one without a number runs it
        // with 0, which is none of the three keys.
        void (*fn)(int) = f.fn;
        registry.addTyped(f.name, [fn](rt::ProcedureCall& c) { fn(wholeArg(c, 0)); });
    }
    registry.addTyped("ratline", [] { ratline(); });
    registry.addTyped("qty_2avl", [](rt::ProcedureCall& c) { qty_2avl(flagArg(c, 0)); });
    registry.addTyped("qty_scan", [] { qty_scan(); });
}

} // namespace

// The availability marks, the cell validations and the logo services.
void registerMarksAndValidation(rt::ProcedureRegistry& registry)
{
    // Wraps a returned string as a runtime value. The lambdas below capture it by copy because
    // they run long after this function has returned. The function itself stands after the unnamed
    // namespace has closed, so unlike the helpers above it has external linkage and its name must
    // be unique in the program.
    const auto text = [](const std::string& s) { return rt::Value::character(s); };
    registry.addTyped("avlimit", [] { return rt::Value::numeric(avlimit(), 0); });
    registry.addTyped("backoname", [text](rt::ProcedureCall& c) { return text(backoname(wholeArg(c, 0), flagArg(c, 1))); });
    registry.addTyped("avtest1", [text] { return text(avtest1()); });
    registry.addTyped("avtest2", [text] { return text(avtest2()); });
    registry.addTyped("avtest3", [text] { return text(avtest3()); });
    registry.addTyped("avtest4", [text] { return text(avtest4()); });
    registry.addTyped("avtest5", [text] { return text(avtest5()); });
    registry.addTyped("avcell", [text](rt::ProcedureCall& c) { return text(avcell(wholeArg(c, 0))); });
    registry.addTyped("avprefix", [](rt::ProcedureCall& c) { avprefix(flagArg(c, 0), wholeArg(c, 1), textArg(c, 2)); });
    registry.addTyped("avitemt", [](rt::ProcedureCall& c) { avitemt(flagArg(c, 0), flagArg(c, 1)); });
    registry.addTyped("avrecord", [] { avrecord(); });
    registry.addTyped("avrecords", [] { avrecords(); });

    registry.addTyped("ivalid", [] { ivalid(); });
    // ivsz, ivpt and iept hand an answer to the caller. ivcc, ivet, ivja, ivtp, ivtu, ivup and
    // ivex hand back none, so a program cannot learn from their result whether a cell was
    // accepted.
    registry.addTyped("ivsz", [](rt::ProcedureCall& c) { return ivsz(wholeArg(c, 0), flagArg(c, 1)); });
    registry.addTyped("ivcc", [](rt::ProcedureCall& c) { ivcc(wholeArg(c, 0)); });
    registry.addTyped("ivet", [] { ivet(); });
    registry.addTyped("ivja", [](rt::ProcedureCall& c) { ivja(wholeArg(c, 0)); });
    registry.addTyped("ivpt", [] { return ivpt(); });
    registry.addTyped("iept", [text] { return text(iept()); });
    registry.addTyped("ivtp", [] { ivtp(); });
    registry.addTyped("ivtu", [] { ivtu(); });
    registry.addTyped("ivup", [] { ivup(); });
    registry.addTyped("ivex", [] { ivex(); });
    registry.addTyped("itt_gone", [] { itt_gone(); });

    registry.addTyped("logoletter", [text](rt::ProcedureCall& c) { return text(logoletter(wholeArg(c, 0))); });
    registry.addTyped("logostring", [text] { return text(logostring()); });
    registry.addTyped("logobox", [text](rt::ProcedureCall& c) { return text(logobox(wholeArg(c, 0))); });
    registry.addTyped("made2order", [] { made2order(); });
    registry.addTyped("lin_edit", [] { lin_edit(); });
    registry.addTyped("logomake", [] { logomake(); });
    registry.addTyped("logoclean", [](rt::ProcedureCall& c) { logoclean(wholeArg(c, 0), wholeArg(c, 1)); });
    registry.addTyped("logosave", [](rt::ProcedureCall& c) { logosave(flagArg(c, 0)); });
    // Both headings come back through the variables passed.
    registry.addTyped("jacqlabels", [text](rt::ProcedureCall& c) {
        // Both headings are worked out whatever was passed, and each is stored just where the
        // caller supplied a place for it. With one argument nothing is stored, with two the short
        // heading, with three both.
        std::string shortHeading, longHeading;
        jacqlabels(wholeArg(c, 0), shortHeading, longHeading);
        if (c.passed() > 1)
            c.arg(1) = text(shortHeading);
        if (c.passed() > 2)
            c.arg(2) = text(longHeading);
    });
}

// Registering only stores the lambdas; none of the bound procedures runs here, so no group relies
// on another having been added before it. A new group needs its call in this function, or its
// names stay unknown to the programs.
void registerOrders(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // The runner is given a function that makes the form, not a form, so no window is built at
    // registration. The names mostly match the class without its frm_ prefix; xxlsvxxx and
    // xxdtaxxx do not, so search for the registered name when tracing a call.
    forms.registerForm("xxpickcc", [] { return new frm_xxpickcc; });
    forms.registerForm("xxpicktp", [] { return new frm_xxpicktp; });
    forms.registerForm("xxpicksi", [] { return new frm_xxpicksi; });
    forms.registerForm("xxavlimt", [] { return new frm_xxavlimt; });
    forms.registerForm("xxlsvxxx", [] { return new frm_lsv; });
    forms.registerForm("xxdtaxxx", [] { return new frm_dtaxxx; });
    registry.addTyped("makememvar", [](rt::FlagArg perVendor, rt::TextArg pattern, rt::FlagArg restore) {
        makememvar(perVendor, pattern.value, restore);
    });
    // The optional argument type lets a program leave the name out, where rt::TextArg, as used for
    // makememvar above, asks for a text.
    registry.addTyped("gather_mvm", [](rt::OptionalTextArg program) { return gather_mvm(program.value); });
    registry.addTyped("okclose", [](rt::WholeArg area, rt::FlagArg close) { okclose(area, close); });
    registerWorkingLines(registry);
    registerTotals(registry);
    registerSmallServices(registry);
    registerListServices(registry);
    registerLifeCycle(registry);
    registerSizeRun(registry);
    registerMarksAndValidation(registry);
    registerCopyKeys(registry);
    registerProductControls(registry);

    // The current customer and order, and the services vendor set-up runs.
    registry.addTyped("publicvals", [](rt::WholeArg wan) { publicvals(wan); });
    registry.addTyped("findunique", [] { findunique(); });
    registry.addTyped("ach_purge", [] { ach_purge(); });
    registry.addTyped("ven_cursor", [] { ven_cursor(); });
    // Arguments left out take their defaults.
    registry.addTyped("skipwkends", [](rt::ProcedureCall& c) {
        // The start must be a date or a date with time, since the calculation works on its Julian
        // day number. Other types are refused here before that number is asked for.
        const rt::Value& start = c.arg(0);
        if (!start.isDate() && !start.isDateTime())
            rt::throwArgumentMismatch("skipwkends");
        // Tells a left-out argument from one given as false or 0, which flagArg and wholeArg
        // cannot do. That matters because the defaults in WorkingDays need not be false or 0.
        const auto given = [&](size_t i) { return static_cast<int>(i) < c.passed(); };
        const auto number = [&](size_t i) { return c.arg(i).isNumber() ? rt::wholeNumber(c.arg(i).number()) : 0; };
        const auto flag = [&](size_t i) { return c.arg(i).isLogical() && c.arg(i).logical(); };
        // Starts from the defaults and replaces just the settings that were passed. A call with
        // four arguments sets the direction and the holiday column and leaves Saturday and Sunday
        // at their defaults. A setting passed with the wrong type does replace its default, with
        // false or 0.
        WorkingDays how;
        if (given(2))
            how.forward = flag(2);
        if (given(3))
            how.holidayColumn = number(3);
        if (given(4))
            how.skipSaturday = flag(4);
        if (given(5))
            how.skipSunday = flag(5);
        // The second argument counts as 0 when it is not a number. The result goes back as a
        // number, not as a date value, so a caller that wants a date has to convert it.
        return rt::Value::numeric(skipwkends(start.julianDay(), number(1), how), 0);
    });
}

} // namespace kw::orders
