/*
 * Lists orders without a customer and lets the user pick a customer for them or delete the tagged
 * ones. orphansDesign configures the shared list screen, buildList renews the orphan marks ahead
 * of each build, and act either opens xxp08xxx or calls deleteTagged. onInit remembers the order
 * and customer that were current, and closing hands them back.
 */
#include "management/orphans/frm_o09xxx.h"

#include "classes/base_controls/lst_base.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_setup.h"
#include "lists/tagging/current_list.h"
#include "management/order_lists/list_rows.h"
#include "management/order_lists/sort_bars.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_trim.h"

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kNoMore = "No More Orphaned Orders...";

frm_list_screen::Design orphansDesign()
{
    frm_list_screen::Design d;
    d.screenName = kOrphansForm;
    d.caption = "Assign Orphaned Orders";
    d.captionKey = "_SAP0RROT1";
    d.listName = "lstXxo";
    d.definitionId = "varr_o09";
    d.definitionInVendorRow = true;
    d.tagList = true;
    d.findMask = "1";
    // The order matters to act(), which takes button 0 as the pick and anything else as the
    // delete.
    d.actions = {{"cmdPickCust", "\\<Pick a Customer", "_SAR0NSWXL"}, {"cmdDelete", "\\<Delete", "_SAR0M5BKG"}};
    d.closeCaption = "\\<Close";
    d.closeKey = "_SAQ0GAK8A";
    return d;
}

} // namespace

frm_o09xxx::frm_o09xxx(QWidget* parent) : frm_list_screen(orphansDesign(), parent) { setModal(false); }

void frm_o09xxx::loadMenus()
{
    core::get_menu("o09", true);
    addSortBars("#o");
}

bool frm_o09xxx::onInit(std::vector<Value>& args)
{
    customer_ = lists::globalWhole("nrecno");
    const int order = lists::globalWhole("orecno");
    if (order > 0) {
        core::openArea(9);
        rt::WorkArea& hdr = rt::workAreas().at(9);
        // A record number past the end of the table is ignored, and orderKey_ then keeps its
        // initial value.
        if (static_cast<uint32_t>(order) <= hdr.reccount()) {
            hdr.go(static_cast<uint32_t>(order));
            orderKey_ = rt::trimmed(hdr.value("o_id").text());
        }
    }
    return frm_list_screen::onInit(args);
}

void frm_o09xxx::buildList()
{
    if (core::hasProcedure("wait_omp"))
        core::callProcedure("wait_omp");
    core::markOrphanedOrders();
    frm_list_screen::buildList();
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

void frm_o09xxx::makeorphs()
{
    buildList();
    if (listBox())
        listBox()->Requery();
    Refresh();
}

void frm_o09xxx::del_recs(int area) { management::del_recs(area); }

void frm_o09xxx::act(int button)
{
    if (button == 0) {
        rt::DoFormOptions o;
        o.args = {Value::logical(false), Value::logical(false), Value::character("O")};
        core::programRuntime().forms.doForm("xxp08xxx", std::move(o));
    } else {
        deleteTagged();
    }
    if (!isReleased())
        Refresh();
}

void frm_o09xxx::deleteTagged()
{
    core::callProcedure("openarray", {Value::character(definitionId())});
    // A negative answer leaves the list, its count and its pointer as they were.
    if (deleteTaggedOrders(warnings_) < 0)
        return;
    // The tagged rows leave the list.
    rt::WorkArea& list = lists::listCursor("xxorders");
    const lists::Marker m = lists::currentMarker();
    int removed = 0;
    for (uint32_t r = 1; r <= list.reccount(); ++r) {
        list.go(r);
        const Value f1 = list.value("f1");
        if (!list.deleted() && f1.isCharacter() && lists::isTagged(f1.text(), m)) {
            // Rows are only marked here and removed by pack() after the loop; removing them inside
            // it would shift the record numbers still to be visited.
            list.setDeleted(true);
            ++removed;
        }
    }
    list.pack();
    const std::string countName = lists::currentCountName();
    // With 12 rows counted and 3 removed, 9 remain. The floor of 0 covers a stored count smaller
    // than the number of rows removed.
    const int left = std::max(0, lists::globalWhole(countName) - removed);
    lists::setGlobalValue(countName, Value::numeric(left, 0));
    if (left == 0) {
        // An emptied list gets one row of text and its box is disabled, so that row cannot be
        // chosen; the stored count stays 0 although the cursor holds a record.
        list.appendBlank();
        list.replace("f1", Value::character(kNoMore));
        listBox()->setEnabled(false);
    }
    // The old position may lie beyond the end of the shortened list, so the pointer returns to the
    // first row.
    lists::setGlobalValue(lists::currentPointerName(), Value::numeric(1, 0));
    endSearch();
    listBox()->Requery();
}

void frm_o09xxx::closing()
{
    // Warnings from the deletes are kept in warnings_ and shown here, when the screen closes, not
    // after each delete.
    warnings_.show();
    putBackCurrent(orderKey_, customer_);
}

} // namespace kw::management
