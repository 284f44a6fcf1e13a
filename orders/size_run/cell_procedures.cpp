/*
 * Steers the cursor after a size cell, switches price override and ratio entry, and totals,
 * filters or rewrites the working lines behind the size-run grid. The functions share the record
 * pointer and filter stack of the working-lines area, plus globals such as altp, altu and oc.
 * itemtaltp and itemtavlim note the row before walking or leaving the table and return to it;
 * itemscodes, ord_nztu0 and siz_dist leave the pointer elsewhere, so a caller that needs its row
 * must keep it. Screen changes go through typed arrow keys or refreshGrid, and a vendor hook can
 * replace the built-in step in itemleft and itemtaltp.
 */
#include "orders/size_run/cell_procedures.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_calls.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/filter_expr.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/ui.h"

#include <cctype>
#include <cstdlib>
#include <functional>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kUpKey = 5;
constexpr int kDownKey = 24;

// A vendor area that is not open, a column this vendor table lacks and a non-logical value all
// read as false, so a permission has to be present and set to count.
bool vendorFlag(const char* field)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return false;
    const Value v = core::vendorField(field);
    return v.isLogical() && v.logical();
}

std::string vendorMark(const char* field)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return {};
    return textOf(core::vendorField(field));
}

// The number a text begins with, blanks skipped; 0 when none.
double leadingNumber(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    // The digit test comes before atof because atof would also take a sign: "-5" has to give 0
    // here, not -5.
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
        return 0;
    return std::atof(s.c_str() + i);
}

// osizerun may hold no object, or one whose screen has already closed, so both are tested before
// the call.
void refreshGrid()
{
    const Value grid = core::globalValue("osizerun");
    if (grid.isObject() && grid.objectRef() && grid.objectRef()->alive()) {
        std::vector<Value> none;
        grid.objectRef()->call("refresh", none);
    }
}

} // namespace

// Looks to the right of the finished cell for one that holds neither the no-size nor the
// not-available mark; the first such cell ends the work with no key typed. With column equal to
// last there is nothing to scan, and the arrow or the hook follows at once, which is how the
// single-column validations use it.
void itemleft(int column, int last)
{
    rt::WorkArea& itt = workingLines();
    if (column < last && !itt.eof()) {
        const std::string noSize = vendorMark("vnosize"), notAvailable = vendorMark("vnotavl");
        for (int j = column + 1; j <= last; ++j) {
            // A row table may carry fewer size columns than last says; the first missing one ends
            // the scan.
            if (itt.table().fieldIndex(sizeCell(j)) < 0)
                break;
            const std::string cell = textOf(itt.value(sizeCell(j)));
            if (cell != noSize && cell != notAvailable)
                return;
        }
    }
    // Up and Down already take the cursor to another row, so an extra Left would shift it there.
    const int key = rt::keyboard().lastKey();
    if (key == kUpKey || key == kDownKey)
        return;
    if (!core::runVendorHook("item_left"))
        rt::keyboard().type("{LEFTARROW}");
}

void itemtaltp()
{
    rt::WorkArea& itt = selectWorkingLines();
    // At end of file there is no current record, so the last one stands in as the row to return
    // to.
    const uint32_t row = itt.eof() ? itt.reccount() : itt.recno();
    if (!itt.eof() && textOf(itt.value("zord")) == "3") {
        core::setGlobal("altu", Value::numeric(3, 0));
        // The code shown in itt_ccode is kept in a public variable because the next line
        // overwrites the cell with the ratio prompt.
        core::setPublic("lccurrent_itt_ccode_value", itt.value("itt_ccode"));
        itt.replace("itt_ccode", Value::character("RATIO->"));
        rt::keyboard().type("{UPARROW}{DNARROW}");
        return;
    }
    if (!vendorFlag("voverride") && !vendorFlag("viclassor")) {
        core::messbox("_SAP0Z9DTH");
        return;
    }
    if (core::runVendorHook("pri_over"))
        return;
    const bool on = !core::globalFlag("altp");
    core::setGlobal("altp", Value::logical(on));
    rt::WorkArea& lines = selectWorkingLines();
    // Walks by record number, so the pointer ends on the last line and has to be set back below.
    // Switching off writes an empty mark to the same rows, which also clears marks there that came
    // from elsewhere.
    for (uint32_t r = 1; r <= lines.reccount(); ++r) {
        lines.go(r);
        if (!lines.deleted() && textOf(lines.value("zord")) == "1")
            lines.replace("pt", Value::character(on ? "^" : ""));
    }
    rt::keyboard().type("{UPARROW}{DNARROW}");
    if (row >= 1 && row <= lines.reccount())
        lines.go(row);
}

void itemtavlim()
{
    rt::WorkArea& itt = selectWorkingLines();
    const uint32_t row = itt.recno();
    const bool atEnd = itt.eof();
    const Value before = core::globalValue("oxavlimit");
    core::callProcedure("DO_FORM", {Value::character("xxavlimt"), Value::logical(true)});
    const Value oc = core::globalValue("oc");
    const Value after = core::globalValue("oxavlimit");
    // Two equal numbers are the one case taken as unchanged; a limit that was not a number before
    // or after the dialog counts as changed.
    const bool changed = !(before.isNumber() && after.isNumber() && before.number() == after.number());
    if (oc.isNumber() && oc.number() == 1 && changed) {
        rt::WorkAreas& areas = rt::workAreas();
        if (!areas.used(core::kHeaderArea))
            core::openArea(core::kHeaderArea);
        rt::WorkArea& hdr = areas.at(core::kHeaderArea);
        const Value order = core::globalValue("orecno");
        // orecno is a record number in the header table, and one outside 1 to reccount leaves the
        // header unwritten, though the marks and the title are still redone.
        if (order.isNumber() && order.number() >= 1 && order.number() <= hdr.reccount()) {
            hdr.go(static_cast<uint32_t>(order.number()));
            hdr.replace("oxavlimit", after);
            hdr.flush();
        }
        core::callProcedure("avitemt", {Value::logical(false)});
        core::callProcedure("MODITITLE", {Value::numeric(1, 0), Value::logical(true)});
    }
    rt::WorkArea& back = selectWorkingLines();
    // The row number is checked again because the table may have become shorter during the calls
    // above.
    if (atEnd || row > back.reccount())
        back.goEof();
    else
        back.go(row);
    core::clearWait();
}

void itemscodes(bool& stripped)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (!stripped) {
        for (uint32_t r = 1; r <= itt.reccount(); ++r) {
            itt.go(r);
            if (textOf(itt.value("zord")) != kItemRow)
                itt.setDeleted(true);
        }
        // Packing waits until the loop is over, since it renumbers the records that r counts
        // through.
        itt.pack();
        stripped = true;
    }
    for (itt.goTop(); !itt.eof(); itt.skip(1))
        itt.replace("scode", Value::character("     " + textOf(itt.value("scode"))));
}

double scl_lintot()
{
    rt::WorkArea& itt = workingLines();
    if (itt.eof())
        return 0;
    double sum = 0;
    const int sizes = sizesOfRow(itt);
    for (int i = 1; i <= sizes; ++i) {
        const Value v = itt.value(sizeCell(i));
        // Cells are text, and one that opens with a mark adds nothing: "12", " 6" and "A5" give 12
        // + 6 + 0 = 18.
        sum += v.isCharacter() ? leadingNumber(v.text()) : 0;
    }
    return sum;
}

std::string scl_status()
{
    rt::WorkArea& itt = workingLines();
    if (itt.eof() || itt.table().fieldIndex("scl_units") < 0)
        return {};
    const Value target = itt.value("scl_units");
    const std::string text = target.isCharacter() ? textOf(target) : std::string();
    // An empty text target means no target was set, which differs from a target of 0 and gives no
    // sign.
    if (target.isCharacter() && text.empty())
        return {};
    const double t = target.isNumber() ? target.number() : std::atof(text.c_str());
    const double units = itt.value("nztu").number();
    // The sign reads from target to units: scl_units 24 against nztu 18 gives ">", so units are
    // still to be spread.
    return t == units ? "=" : t > units ? ">" : "<";
}

void ord_nztu0()
{
    rt::WorkArea& itt = workingLines();
    int count = 0;
    for (itt.goTop(); !itt.eof(); itt.skip(1))
        count += itt.value("nztu").number() == 0;
    // The count is stored before the question is asked, and also when it is 0.
    core::setGlobal("no_nztu0", Value::numeric(count, 0));
    if (count > 0 && core::messbox("_01V0T4SA8") == 6) {
        itt.pushFilter(rt::BoundExpr("nztu > 0"));
        itt.goTop();
    }
}

void siz_dist()
{
    rt::WorkArea& itt = workingLines();
    // Filter depth serves as the on/off state of the view. A filter left by ord_nztu0 therefore
    // counts as on, and the next call removes it along with the others.
    if (itt.filterDepth() == 0) {
        itt.pushFilter(rt::BoundExpr("zord <> '2'"));
        rt::keyBindings().unbind("F2");
    } else {
        while (itt.filterDepth() > 0)
            itt.popFilter();
        rt::keyBindings().bind("F2", rt::UiAction(std::function<void()>([] { itemtaltp(); })));
    }
    itt.goTop();
    refreshGrid();
}

void itt_delete(bool zeros, bool unavailable)
{
    const std::string program = "xxitd" + core::vendorText("v_id");
    // The program name ends in the vendor's v_id, so an edition supplies line deletion by having a
    // program of that name.
    if (core::hasProgram(program)) {
        core::callProcedure(program, {Value::logical(zeros), Value::logical(unavailable)});
        return;
    }
    rt::MessageBoxRequest box;
    box.text = "This feature is not yet available.";
    box.title = "Kwanta";
    box.boxType = 4 + 32;
    rt::ui().showMessageBox(box);
}

} // namespace kw::orders
