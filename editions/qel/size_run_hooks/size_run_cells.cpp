/*
 * Supplies what the size run grid asks about its cells: the customization text, whether a cell may
 * be entered, the window title and the FOR conditions for block operations. The entry rules do
 * more than answer: on the way they store the cell's value in a global, report the status and bind
 * the function keys. They read the current working line, so the record pointer must already stand
 * on the row being entered.
 */
#include "editions/qel/size_run_hooks/size_run_cells.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_case.h"

#include <QObject>
#include <QVariant>

#include <cctype>

namespace kw::editions::qel {

using rt::Value;

namespace {

// A field that is not logical counts as switched off.
bool vendorFlag(const char* field)
{
    const Value v = core::vendorField(field);
    return v.isLogical() && v.logical();
}

// The date is formatted by running DTOC in the interpreter on the memory variable of that name, so
// that variable must exist when the title is built.
std::string dateText(const char* name)
{
    std::vector<Value> none;
    const Value v =
        core::programRuntime().interpreter.runProgram("RETURN DTOC(m." + std::string(name) + ")", none, "ITT_TITLE");
    return v.isCharacter() ? v.text() : std::string{};
}

// The function keys of a cell: off on a row of a scale spread (and the
// edition's own keys off), else the edition's keys and the cell's family.
void bindCellKeys(const rt::WorkArea& itt, const char* family)
{
    if (!fieldText(itt, "SCL_ZORD").empty()) {
        for (const char* subset : {"345off", "s45off", "c45off"})
            core::callProcedure("onkeylab", {Value::character("item"), Value::character(subset)});
        std::vector<Value> off = {Value::logical(true)};
        core::runVendorHook("itt_onkey", off);
        return;
    }
    core::runVendorHook("itt_onkey");
    core::callProcedure("onkeylab", {Value::character("item"), Value::character(family)});
}

// A spread row can lose its keys and still be editable: bindCellKeys turns them off for a
// non-empty SCL_ZORD of any value, while this refuses just "2".
bool editableItem(const rt::WorkArea& itt)
{
    return fieldText(itt, "ZORD") == "2" && fieldText(itt, "SCL_ZORD") != "2";
}

} // namespace

// The order changes between input and output: tape "Gold Foil", placement "LEFT" and colour "Up"
// give "gold foil,up,left". A blank colour or placement leaves its comma in place.
std::string itt_emb(std::string_view tape, std::string_view placement, std::string_view colour, bool allowed)
{
    if (!allowed && rt::workAreas().used(12) && fieldText(workingLines(), "ZORD") == "2")
        return "N/A";
    const std::string t = core::trimmed(tape);
    if (t.empty())
        return {};
    // The cut at 20 characters can end on a blank, hence the second trim.
    return rt::lowerAscii(core::trimmed(t.substr(0, 20)) + "," + core::trimmed(colour) + "," + core::trimmed(placement));
}

bool iwemb(int n)
{
    rt::WorkArea& itt = workingLines();
    // Cell 2 reads the field ITT_EMB2. The value on entry is kept in a global so that it is still
    // known once the cell has changed.
    core::setGlobal("emb_when", fieldValue(itt, "ITT_EMB" + std::to_string(n)));
    if (QObject* grid = rt::toQObject(core::globalValue("osizerun")))
        grid->setProperty("itt_emb", QVariant(n));
    core::callProcedure("iwstatus", {Value::character("emb"), Value::numeric(n, 0), Value::logical(true)});
    bindCellKeys(itt, "emb");
    return editableItem(itt);
}

bool iwleg()
{
    rt::WorkArea& itt = workingLines();
    core::setGlobal("leg_when", fieldValue(itt, "LEG"));
    core::callProcedure("iwstatus", {Value::character("leg"), Value::numeric(0, 0), Value::logical(false)});
    bindCellKeys(itt, "leg");
    // The leg cell has one condition more than a customization cell: the row's LEGCHANGE must be
    // true as well.
    return editableItem(itt) && fieldFlag(itt, "LEGCHANGE");
}

std::string itt_title()
{
    if (core::globalFlag("glproductlists"))
        return "Product Lists";
    const std::string shipTo = core::trimmed(core::globalText("nsname"));
    // The ship-to name is used if the vendor asks for it and it is not blank; otherwise the title
    // starts with nxname.
    std::string title = vendorFlag("vnshipto") && !shipTo.empty() ? shipTo : core::trimmed(core::globalText("nxname"));
    if (vendorFlag("vhdrdt_itt"))
        title += " - " + core::trimmed(core::globalText("oxnumber")) + " - " + dateText("oxodate") + " - " +
                 dateText("oxsdate");
    else
        title += " - Size Runs";
    return title;
}

// The conditions are stored as text and read m.zsex, m.g_id and m.z_id when they are evaluated, so
// those variables must describe the intended block by then.
void itt_ivf12()
{
    core::setPublic("forexp1", Value::character("FOR zsex=m.zsex.and.g_id=m.g_id.and.z_id=m.z_id.and.zord='2'"));
    core::setPublic("forexp2", Value::character("FOR zsex=m.zsex.and.g_id=m.g_id.and.z_id=m.z_id.and.zord='3'"));
}

void itt_ivf89()
{
    // The macro &nzf puts in the field named by nzf at evaluation time. Rows whose value there
    // begins with one of the vendor's two marks are left out; condition 9 further demands an empty
    // nzex.
    const std::string enterable = "FOR zsex=m.zsex.and.g_id=m.g_id.and.z_id=m.z_id.and.zord='2'"
                                  ".and.left(&nzf,1)<>ven.vnotavl.and.left(&nzf,1)<>ven.vnosize";
    core::setPublic("forexp8", Value::character(enterable));
    core::setPublic("forexp9", Value::character(enterable + ".and.empty(nzex)"));
}

} // namespace kw::editions::qel
