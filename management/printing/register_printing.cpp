/*
 * Makes the printing screen and its routines callable by name. Each handler turns loosely passed
 * arguments into plain flags or text and calls the C++ routine. The screen has two entries under
 * one name: a factory for the form runner, and a program that opens the form through the runtime
 * it looks up at call time.
 */
#include "management/printing/register_printing.h"

#include "core/startup/startup_runtime.h"
#include "management/printing/frm_xxt09xxx.h"
#include "management/printing/html_clipboard.h"
#include "management/printing/noexcel.h"
#include "management/printing/order_publishing.h"
#include "management/printing/spl2htm.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

using rt::Value;

namespace {

// Flags left out are false.
bool flag(const rt::ProcedureCall& c, int i) { return c.passed() > i && c.arg(i).isLogical() && c.arg(i).logical(); }

} // namespace

void registerPrinting(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    forms.registerForm(kTagToPrintForm, [] { return new frm_xxt09xxx; });
    // The screen program: the form with the e-mail and spreadsheet flags.
    r.addProgram(kTagToPrintForm, [](rt::ProcedureCall& c) {
        rt::DoFormOptions o;
        // The form gets two logicals on every call, since a missing or non-logical argument has
        // already become false.
        o.args = {Value::logical(flag(c, 0)), Value::logical(flag(c, 1))};
        core::programRuntime().forms.doForm(kTagToPrintForm, std::move(o));
        return Value::logical(true);
    });
    r.addTyped("ord_taghtm", [](rt::ProcedureCall& c) { ord_taghtm(flag(c, 0)); });
    r.addTyped("ordhtmprnt", [](rt::ProcedureCall& c) { ordhtmprnt(flag(c, 0), flag(c, 1), flag(c, 2), flag(c, 3)); });
    r.addTyped("orderhtml", [](rt::ProcedureCall& c) { orderhtml(flag(c, 0), flag(c, 1), flag(c, 2)); });
    // The count of converted files is dropped here, so a caller by name does not learn it.
    r.addTyped("spl2htm", [] { spl2htm(); });
    r.addTyped("copy_html_to_clipboard", [](rt::TextArg html) { return copy_html_to_clipboard(html.value); });
    r.addTyped("noexcel", [] { noexcel(); });
}

} // namespace kw::management
