/*
 * Puts the size run's hooks into the registry and holds two of the actions behind them. Most
 * entries pass the call to an edition program by name; the others unpack the call's arguments, run
 * a function of the cell or discount code and wrap the result as a Value. siz_sort is the largest
 * action here: it saves the chosen sort order, drops the derived rows, has them rebuilt and
 * repaints the grid.
 */
#include "editions/qel/size_run_hooks/size_run_hooks.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/hook_library/row_values.h"
#include "editions/qel/size_run_hooks/line_discount.h"
#include "editions/qel/size_run_hooks/size_run_cells.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

// The lambda keeps the program pointer, not a copy of its text. The name must therefore live as
// long as the registry, which string literals do.
void addHandOff(rt::ProcedureRegistry& r, const char* hook, const char* program, int arguments)
{
    addHook(r, hook, [program, arguments](rt::ProcedureCall& c) { return handOff(program, c, arguments); });
}

// A hook that runs its program with one fixed flag.
void addFlagged(rt::ProcedureRegistry& r, const char* hook, const char* program, bool flag)
{
    addHook(r, hook, [program, flag](rt::ProcedureCall&) {
        std::vector<Value> args = {Value::logical(flag)};
        return runByName(program, args);
    });
}

// These three turn a wrongly typed argument into 0, false or empty text instead of an error.
// Fractions are cut off, so 2.9 becomes 2.
int wholeOf(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
bool flagOf(const Value& v) { return v.isLogical() && v.logical(); }
std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }

Value run(const std::string& program)
{
    std::vector<Value> none;
    return core::programRuntime().interpreter.runProgram(program, none, "SIZ_SORT");
}

} // namespace

void sku_2many()
{
    plainBox("That quantity exceeds availability.", 48, "Kwanta");
    core::callProcedure("sku_prior");
}

// Expects the working lines to be the selected area. The choice is made public first because the
// SAVE that follows writes that variable to disk.
void siz_sort(const Value& choice)
{
    core::setPublic("gcsorted", choice);
    run("SAVE TO " + core::vc_id_path() + "\\yysorted ALL LIKE gcsorted\r\n");
    rt::WorkArea& lines = rt::workAreas().current();
    // Only item rows survive, the rest being marked as deleted, before itemtmakeb and xxad1Qel
    // run. The flag for xxad1Qel is false here, whereas the ITT_ADD1 hook passes true.
    for (lines.goTop(); !lines.eof(); lines.skip(1))
        if (fieldText(lines, "ZORD") != "2")
            lines.setDeleted(true);
    core::callProcedure("itemtmakeb");
    std::vector<Value> rebuilt = {Value::logical(false)};
    runByName("xxad1Qel", rebuilt);
    // The current area is asked for again, as the programs just run may have selected another one.
    rt::workAreas().current().goTop();
    // If the global holds no widget the cast gives null and the repaint is skipped. update()
    // queues the repaint and returns at once.
    if (auto* grid = qobject_cast<QWidget*>(rt::toQObject(core::globalValue("osizerun"))))
        grid->update();
}

void registerSizeRunHooks(rt::ProcedureRegistry& r)
{
    // The title goes out twice, through the first argument and as the return value, so callers may
    // use either.
    addHook(r, "ITT_TITLE", [](rt::ProcedureCall& c) {
        const Value title = Value::character(itt_title());
        c.arg(0) = title;
        return title;
    });
    addHook(r, "ITT_IVF12", rt::adapt([] { itt_ivf12(); }, "ITT_IVF12"));
    addHook(r, "ITT_IVF89", rt::adapt([] { itt_ivf89(); }, "ITT_IVF89"));
    addHandOff(r, "ITT_SCODE", "xxISCQel", 0);
    addHandOff(r, "ITT_ADD0", "xxitaqel", 5);
    addFlagged(r, "ITT_ADD1", "xxad1Qel", true);
    addFlagged(r, "ITT_ADD3", "xxAd3Qel", true);
    addHandOff(r, "ITT_ADD9", "xxad9qel", 0);
    addHandOff(r, "ITT_ADDEMB", "xxadeqel", 0);
    addHandOff(r, "ITT_FROST", "xxItrQel", 0);
    addHandOff(r, "ITT_PUBLIC", "xxItpQel", 1);
    addHandOff(r, "ITT_FIELDS", "xxItfQel", 1);
    addHandOff(r, "ITT_ONKEY", "xxITOQel", 1);
    addHandOff(r, "ITT_STATUS", "xxItSQel", 3);
    addHandOff(r, "ITT_UPRICE", "xxuprQel", 0);
    // The price is also left in the global bprice, for code that reads it there and not from the
    // hook's result.
    addHook(r, "ITT_BPRICE", [](rt::ProcedureCall&) {
        const Value price = runByName("xxBprQel");
        core::setGlobal("bprice", price);
        return price;
    });
    addHandOff(r, "ITT_EDIT", "xxIteQel", 1);
    addHandOff(r, "ITT_JPEG", "xxijpqel", 1);
    // This calls a named entry inside xxijpqel, not its main program, so it looks the entry up
    // itself on each call. A missing entry raises an error before anything runs.
    addHook(r, "ITT_JPGC", [](rt::ProcedureCall&) {
        const rt::ProcedureFn* entry = core::programRuntime().registry.findIn("xxijpqel", "jpeg_dclick");
        if (!entry)
            rt::throwNotAvailable("The entry jpeg_dclick of xxijpqel");
        std::vector<Value> none;
        rt::ProcedureCall call(core::programRuntime().interpreter.evaluator(), none, {});
        return (*entry)(call);
    });
    // The arguments arrive as tape, placement, colour and permission. A permission that is not
    // logical counts as refused, which shows "N/A" on an item row.
    addHook(r, "ITT_EMB", [](rt::ProcedureCall& c) {
        return Value::character(itt_emb(textOf(c.arg(0)), textOf(c.arg(1)), textOf(c.arg(2)), flagOf(c.arg(3))));
    });
    addHook(r, "IWEMB", [](rt::ProcedureCall& c) { return Value::logical(iwemb(wholeOf(c.arg(0)))); });
    addHook(r, "IWLEG", [](rt::ProcedureCall&) { return Value::logical(iwleg()); });
    addHandOff(r, "IWDATE", "xxIWDQel", 1);
    // The program's own result is dropped and the hook answers true, so the program cannot reject
    // the entry through its return value. IVDATE works the same way.
    addHook(r, "IVEMB", [](rt::ProcedureCall& c) {
        handOff("xxIvEQel", c, 1);
        return Value::logical(true);
    });
    addHook(r, "IVDATE", [](rt::ProcedureCall& c) {
        handOff("xxIvDQel", c, 1);
        return Value::logical(true);
    });
    addHandOff(r, "FKEYEMB", "xxfkeqel", 1);
    addHandOff(r, "FKEYLEG", "xxfklqel", 1);
    addHandOff(r, "FKEYDAT", "xxFKDQel", 1);
    // A key argument that is not a number becomes 0, which matches none of the keys, so nothing is
    // copied or pasted.
    addHook(r, "FKEYIDSC", [](rt::ProcedureCall& c) {
        fkeyidsc(wholeOf(c.arg(0)));
        return Value::logical(true);
    });
    addHook(r, "IVPTPO", rt::adapt([] { ivptpo(); }, "IVPTPO"));
    addHook(r, "IVGRPTP", rt::adapt([] { ivgrptp(); }, "IVGRPTP"));
    addHandOff(r, "ROW_TP", "xxRowQel", 0);
    addHandOff(r, "EMB_TOTAL", "xxEmtQel", 1);
    addHandOff(r, "CFC_TOTAL", "xxcfcqel", 1);
    addHook(r, "SKU_2MANY", rt::adapt([] { sku_2many(); }, "SKU_2MANY"));
    // The choice is passed on as the Value it came in, so gcsorted keeps the caller's type.
    addHook(r, "SIZ_SORT", [](rt::ProcedureCall& c) {
        siz_sort(c.arg(0));
        return Value::logical(true);
    });
}

} // namespace kw::editions::qel
