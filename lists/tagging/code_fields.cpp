/*
 * Carries a code field through editing by means of global values. On entry the present values are
 * saved; on leaving, the code is compared with the saved one, and how it was settled is put in the
 * global oc. arr_p_shw then reads oc and the list's pointer to fill in or restore the fields, so
 * both must be set before it runs.
 */
#include "lists/tagging/code_fields.h"

#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/store/globals.h"
#include "runtime/value/compare.h"
#include "runtime/value/text_trim.h"

namespace kw::lists {

using rt::Value;

namespace {

const Value& value(const std::string& name) { return listGlobals().get(name); }

void copyValue(const std::string& from, const std::string& to) { setGlobalValue(to, value(from)); }

// Trailing blanks aside; values of different kinds differ.
bool changed(const Value& now, const Value& before)
{
    // An error raised by the comparison counts as a change, so the code is looked up instead of
    // the error reaching the screen.
    try {
        return !rt::equalValues(now, before, rt::TextMatch::Padded);
    } catch (const rt::RuntimeError&) {
        return true;
    }
}

int outcome()
{
    // A missing or non-numeric oc reads as 0, which arr_p_shw treats like 3: the code stays and
    // the description is emptied.
    const rt::Globals::Cell* oc = listGlobals().find("oc");
    return oc && oc->value.isNumber() ? rt::wholeNumber(oc->value.number()) : 0;
}

} // namespace

void arr_w_fld(const CodeField& first, const std::optional<CodeField>& second)
{
    for (const CodeField* f : {&first, second ? &*second : nullptr}) {
        if (!f)
            continue;
        copyValue("ox" + f->suffix, "oy" + f->suffix);
        if (f->copyDescription)
            copyValue("cx" + f->suffix, "cy" + f->suffix);
    }
    callRoutine("datekeys", {Value::character("")});
}

void arr_v_fld(int pickScreen, const std::string& title, const std::string& definitionId, const CodeColumns& code,
               const std::optional<SecondCode>& second, bool keepBlanks)
{
    callRoutine("openarray", {Value::character(definitionId)});
    const std::string ox = "ox" + code.suffix;
    // The trimmed text is written back to the global because findxxline and the pick screen are
    // handed the global's name, not its value.
    if (!keepBlanks && value(ox).isCharacter())
        setGlobalValue(ox, Value::character(rt::trimmed(value(ox).text())));
    // An unchanged code leaves oc, the description and the screen as they are.
    if (!changed(value(ox), value("oy" + code.suffix)))
        return;
    if (value(ox).isCharacter() && rt::trimmed(value(ox).text()).empty()) {
        setGlobalValue("oc", Value::numeric(3, 0));
    } else {
        callRoutine("findxxline",
                    {Value::character(definitionId), Value::character(ox), Value::numeric(0, 0), Value::numeric(0, 0)});
        // The search answers through the list's pointer: 0 means that no row has the code, and the
        // pick screen must settle it.
        if (globalWhole(currentPointerName()) == 0)
            callRoutine("xxpickx" + std::to_string(pickScreen),
                        {Value::character(definitionId), Value::character(title), Value::character(ox)});
        else
            setGlobalValue("oc", Value::numeric(1, 0));
    }
    arr_p_shw(definitionId, code, second);
}

void arr_p_shw(const std::string& definitionId, const CodeColumns& code, const std::optional<SecondCode>& second)
{
    callRoutine("openarray", {Value::character(definitionId)});
    const int oc = outcome();
    const std::string& s = code.suffix;
    // The names are read at each call, after openarray has made the definition current. With the
    // pointer at 4, a list column of 1 and a description column of 2, ox takes element (4,1) and
    // cx element (4,2).
    auto cell = [](int column) -> Value {
        rt::ArrayValue& a = listArray(currentListName());
        return arrayCell(a, globalWhole(currentPointerName()), column);
    };
    if (oc == 1) {
        setGlobalValue("ox" + s, cell(code.listColumn));
        // A description column of 0 means the list has none, and cx is left alone.
        if (code.descriptionColumn > 0)
            setGlobalValue("cx" + s, cell(code.descriptionColumn));
    } else if (oc == 2) {
        copyValue("oy" + s, "ox" + s);
        copyValue("cy" + s, "cx" + s);
    } else {
        setGlobalValue("cx" + s, Value::character(""));
    }
    // The second code follows a pick or a return to the old values; with any other outcome it
    // keeps what it holds.
    if (second) {
        if (oc == 1)
            setGlobalValue("ox" + second->suffix, cell(second->listColumn));
        else if (oc == 2)
            copyValue("oy" + second->suffix, "ox" + second->suffix);
    }
    callRoutine("show_gets");
}

} // namespace kw::lists
