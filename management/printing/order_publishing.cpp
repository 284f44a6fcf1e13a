/*
 * Prints and publishes orders through the edition's print hook and publishing program. For tagged
 * orders the path is the tagging screen, then the tag markers in xxorders, then the o_print flag
 * on the headers, and last the hook; the flags must be written before the hook is called. The
 * other two entry points skip the tagging and only fill a print request. All three reload the
 * current values after the hook step, and publishing, where it applies, comes last.
 */
#include "management/printing/order_publishing.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_calls.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/order_print_hook.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "management/printing/frm_xxt09xxx.h"
#include "runtime/expr/form_launcher.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_trim.h"

#include <set>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kOrdersList = "xxorders";
constexpr const char* kEmailList = "gnemaillist";

void status(const std::string& text)
{
    if (rt::hasUi())
        rt::ui().setStatus(text);
}

void refreshScreen()
{
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

// Trailing blanks are dropped so that padded table values and list keys compare equal. A
// non-character value gives an empty key.
std::string keyText(const Value& v) { return v.isCharacter() ? rt::trimmedRight(v.text()) : std::string(); }

// The marker counts only at the very start of the text.
bool tagged(const Value& f1) { return f1.isCharacter() && f1.text().rfind("->", 0) == 0; }

// The keys (f3) of the rows of the order list that carry the tag marker:
// the list's cursor when it is open, else its array.
std::set<std::string> taggedKeys()
{
    std::set<std::string> keys;
    rt::WorkAreas& areas = rt::workAreas();
    // Area number 0 means that no such cursor is open, and the array is then used.
    if (const int n = areas.areaOf(kOrdersList)) {
        rt::WorkArea& list = areas.at(n);
        for (uint32_t r = 1; r <= list.reccount(); ++r) {
            list.go(r);
            if (!list.deleted() && tagged(list.value("f1")))
                keys.insert(keyText(list.value("f3")));
        }
        // An open cursor settles the matter even when nothing in it is tagged; the array is not
        // consulted as well.
        return keys;
    }
    rt::Globals& g = core::programRuntime().globals;
    if (!g.exists(kOrdersList) || !g.get(kOrdersList).isArray())
        return keys;
    const int rows = g.array(kOrdersList).rows();
    // Array rows and columns count from 1; columns 1 and 3 hold what the cursor calls f1 and f3.
    for (int r = 1; r <= rows; ++r)
        if (tagged(g.element(kOrdersList, r, 1)))
            keys.insert(keyText(g.element(kOrdersList, r, 3)));
    return keys;
}

// The current customer and order values again, the screen refreshed.
void reloadCurrent()
{
    core::callProcedure("publicvals", {Value::numeric(0, 0)});
    refreshScreen();
}

// The closing steps of the two single-call hand-overs. Paths are resolved
// against the program folder whatever a print program does, so there is no
// default folder to put back.
void afterPrint()
{
    reloadCurrent();
    core::callProcedure("scr_ready");
}

} // namespace

std::string publishingProgramName() { return "xxhtm" + core::vendorText("v_id"); }

bool runPublishingProgram()
{
    const std::string name = publishingProgramName();
    // The edition may supply the publisher as a program or as a procedure, and either is enough.
    if (!core::hasProgram(name) && !core::hasProcedure(name)) {
        status("The publishing program " + name + " is not available; nothing was published.");
        return false;
    }
    core::callProcedure(name);
    return true;
}

int markTaggedOrders()
{
    // The keys are collected before the header table is opened and walked.
    const std::set<std::string> keys = taggedKeys();
    rt::WorkAreas& areas = rt::workAreas();
    const rt::SelectionGuard keep(areas);
    core::openRequiredTable(core::kHeaderArea);
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    const uint32_t was = hdr.recno();
    int count = 0;
    for (hdr.goTop(); !hdr.eof(); hdr.skip(1)) {
        // Every header is written, not just the tagged ones, so marks left by an earlier run are
        // cleared. With tagged keys A and B and only A on file, one header gets true and the count
        // is 1.
        const bool on = keys.count(keyText(hdr.value("o_id"))) > 0;
        count += on;
        hdr.replace("o_print", Value::logical(on));
    }
    hdr.flush();
    // The old position may lie outside the table, for instance at end of file or in an empty
    // table, so it is checked before moving back.
    if (was >= 1 && was <= hdr.reccount())
        hdr.go(was);
    return count;
}

void ord_taghtm(bool html)
{
    rt::Globals& g = core::programRuntime().globals;
    // Set before the tagging screen opens, so the flag is already there for whatever runs from
    // here on.
    g.setPublic(kEmailList, Value::logical(html));

    rt::DoFormOptions form;
    form.args = {Value::logical(true)};
    core::programRuntime().forms.doForm(kTagToPrintForm, std::move(form));
    const Value oc = core::globalValue("oc");
    // Only a numeric 1 in oc goes on to print; any other value just refreshes the screen.
    if (!oc.isNumber() || oc.number() != 1) {
        refreshScreen();
        return;
    }

    core::callProcedure("wait_omp");
    // Marking must come before the hook, which is told through tagPrint that the orders were
    // tagged.
    const int marked = markTaggedOrders();
    core::clearWait();
    if (marked == 0) {
        refreshScreen();
        return;
    }

    // An edition without ord_print skips printing, but the steps below still run.
    if (!core::ven_lib("ord_print").empty()) {
        core::setGlobal("printorder", Value::logical(true));
        core::OrderPrintRequest r;
        r.clauses = core::kPrintClauses;
        // The developer flag swaps the print clauses for the preview ones after a message.
        if (core::globalFlag("zz_kwl_dev")) {
            core::waitwin("_01V0JE17B");
            r.clauses = core::kPreviewClauses;
        }
        r.tagPrint = true;
        r.html = html;
        core::runOrderPrintHook(r);
    }
    reloadCurrent();

    // The global is read again instead of the html argument, so its value after the hook decides
    // whether to publish.
    if (core::vendorText("v_id") != "QEF" && core::globalFlag(kEmailList))
        runPublishingProgram();
    while (g.release(kEmailList)) {}
}

void ordhtmprnt(bool print, bool tagPrint, bool sizeScaleSummary, bool html)
{
    core::OrderPrintRequest r;
    r.clauses = print ? core::kPrintClauses : core::kPreviewClauses;
    status("Publishing HTML Orders...");
    r.tagPrint = tagPrint;
    r.sizeScaleSummary = sizeScaleSummary;
    r.html = html;
    core::runOrderPrintHook(r);
    // The screen is brought up to date before publishing, which may find no program and leave its
    // own status text.
    afterPrint();
    if (html)
        runPublishingProgram();
}

void orderhtml(bool print, bool html, bool blankOrder)
{
    // tagPrint and sizeScaleSummary are not set here and keep the request's defaults.
    core::OrderPrintRequest r;
    r.clauses = print ? core::kPrintClauses : core::kPreviewClauses;
    status("Publishing HTML Order...");
    r.html = html;
    r.blankOrder = blankOrder;
    core::runOrderPrintHook(r);
    afterPrint();
}

} // namespace kw::management
