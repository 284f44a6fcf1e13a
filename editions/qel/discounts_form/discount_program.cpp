/*
 * Keeps a discount being edited in two globals, separate from the working line, until it is saved.
 * Opening copies the line's code and percent into those globals and into two properties of the
 * form, picking from the list changes the percent global, and SAVE is the one step that writes to
 * the line. REFRESH and CANCEL restore the globals from the form's properties, so they depend on
 * FormInit having run with the same form. Scripts reach all this through the registered program
 * and its three library entries.
 */
#include "editions/qel/discounts_form/discount_program.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/built_lists.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kDiscounts = "_3GK0YDJJP";

// Makes the comparisons below indifferent to case and outer blanks: " save " matches "SAVE".
std::string word(std::string_view w) { return rt::upperAscii(rt::trimmed(w)); }

// Gives nullptr for a value that isn't a form, so each caller checks before using it.
rt::Form* formOf(const Value& v) { return qobject_cast<rt::Form*>(rt::toQObject(v)); }

// The current working line, or nullptr when the table is not open or at its end.
rt::WorkArea* currentLine()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kWorkingLinesArea))
        return nullptr;
    rt::WorkArea& itt = areas.at(core::kWorkingLinesArea);
    return itt.eof() ? nullptr : &itt;
}

// A value that isn't a number counts as 0 percent.
Value percentOf(const Value& v) { return Value::numeric(v.isNumber() ? v.number() : 0.0, 2); }

void backToOpening(const Value& passed)
{
    rt::Form* form = formOf(passed);
    if (!form)
        return;
    const Value code = rt::objectProperty(form, "orig_dcode");
    core::setGlobal("dtl_dcode", code.isCharacter() ? code : Value::character(""));
    core::setGlobal("dtl_dpcnt", percentOf(rt::objectProperty(form, "orig_dpcnt")));
}

} // namespace

void discountFormInit(const Value& passed)
{
    // Without a current line these blanks are still stored, so values of a previously edited line
    // don't linger in the globals.
    Value code = Value::character(""), percent = Value::numeric(0, 2);
    if (rt::WorkArea* itt = currentLine()) {
        code = Value::character(fieldText(*itt, "DTL_DCODE"));
        percent = percentOf(fieldValue(*itt, "DTL_DPCNT"));
    }
    core::setGlobal("dtl_dcode", code);
    core::setGlobal("dtl_dpcnt", percent);
    if (rt::Form* form = formOf(passed)) {
        rt::setObjectProperty(form, "orig_dcode", code);
        rt::setObjectProperty(form, "orig_dpcnt", percent);
    }
}

bool discountEnabled(std::string_view code)
{
    // Tested before the order and the line, so the user can leave the form whatever their state.
    if (word(code) == "CANCEL")
        return true;
    return core::globalFlag("o_notsent") && currentLine() != nullptr;
}

bool discountAddValues(std::string_view w)
{
    if (word(w) != "DTLDISCS")
        return false;
    const BuiltList list = builtList(kDiscounts);
    const int row = currentRow(list);
    if (row < 1)
        return false;
    // The percent stands in column 4 of the built list. With no current row the function has
    // already returned, and the earlier percent stays.
    core::setGlobal("dtl_dpcnt", percentOf(listCell(list, row, 4)));
    return true;
}

void discountFormSave(std::string_view code, const Value& passed)
{
    const std::string w = word(code);
    if (w == "SAVE") {
        rt::WorkArea* itt = currentLine();
        // The same conditions as for the enabled state are tested again, because FormSave can be
        // called without the button. If they fail, the line is untouched and the form stays open.
        if (!itt || !core::globalFlag("o_notsent"))
            return;
        setField(*itt, "DTL_DCODE", Value::character(rt::trimmed(core::globalText("dtl_dcode"))));
        setField(*itt, "DTL_DPCNT", percentOf(core::globalValue("dtl_dpcnt")));
        itt->flush();
        core::setGlobal("saveitemt", Value::logical(true));
        if (rt::Form* form = formOf(passed))
            form->Release();
        return;
    }
    // Only globals are restored, as the line hasn't been written. REFRESH also redraws the form,
    // while CANCEL leaves the closing to its caller.
    if (w == "REFRESH" || w == "CANCEL") {
        backToOpening(passed);
        if (w == "REFRESH")
            if (rt::Form* form = formOf(passed))
                form->Refresh();
    }
}

void registerDiscountProgram(rt::ProcedureRegistry& r)
{
    // An argument that isn't text becomes an empty word, which matches none of the known codes.
    const auto text = [](const Value& v) { return v.isCharacter() ? v.text() : std::string{}; };
    // The calls are read as given, never grown (a missing argument is false).
    r.addProgram("xxDtrQel", [text](rt::ProcedureCall& c) {
        const rt::ProcedureCall& call = c;
        // The code is the second argument here, after the form, but the first in FormSave.
        return Value::logical(discountEnabled(text(call.arg(1))));
    });
    r.addToLibrary("xxDtrQel", "FormInit", [](rt::ProcedureCall& c) {
        discountFormInit(c.arg(0));
        return Value::logical(true);
    });
    r.addToLibrary("xxDtrQel", "FormSave", [text](rt::ProcedureCall& c) {
        const rt::ProcedureCall& call = c;
        discountFormSave(text(call.arg(0)), call.arg(1));
        return Value::logical(true);
    });
    r.addToLibrary("xxDtrQel", "DTLGETADDVALS",
                   [text](rt::ProcedureCall& c) { return Value::logical(discountAddValues(text(c.arg(0)))); });
}

} // namespace kw::editions::qel
