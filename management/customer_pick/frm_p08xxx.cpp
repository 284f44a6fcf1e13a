/*
 * Shows the customer list for a pick and carries out what follows from it when the form closes.
 * onInit takes the flags and the mode, runs the base class and then highlights the current
 * customer. The highlighted row lives in the global named by pointerName(), which the buttons, the
 * sorting and closing read back. When oc is 1, closing makes the customer active. It then hands
 * the row to the order assignment in modes R and O, or goes on with the clone.
 */
#include "management/customer_pick/frm_p08xxx.h"
#include "runtime/value/text_trim.h"

#include "classes/base_controls/lst_base.h"
#include "classes/base_form/cmd_base.h"
#include "core/messages/menu_names.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "core/vendor_setup/customer_list_id.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/assign_orders.h"
#include "management/customer_pick/customer_rows.h"
#include "management/customer_pick/main_screen.h"
#include "management/order_lists/list_rows.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

namespace kw::management {

using rt::Value;

namespace {

Value whole(int n) { return Value::numeric(n, 0); }

frm_list_screen::Design pickDesign()
{
    frm_list_screen::Design d;
    d.screenName = kCustomerPickForm;
    d.caption = "Pick a Customer";
    d.captionKey = "_05E0TLWIG";
    d.listName = "lstXxn";
    d.tagList = false;
    d.customerScreen = true;
    d.okCancel = true;
    // The positions are the button numbers that act and actionAllowed receive: 0 is OK, 1 is New
    // Order.
    d.actions = {{"cmd_oc_ok", "\\<OK", "_SAP15PBBL"}, {"cmdNewOrder", "\\<New Order", ""}};
    d.closeCaption = "\\<Cancel";
    d.closeKey = "_SAP15HBZ2";
    return d;
}

struct SortOrder {
    std::string name;   // codename: the menu prompt
    std::string listId; // codevar: the list definition in that order
};

// The customer list's sort orders: the codes of type "#%", in table order.
std::vector<SortOrder> sortOrders()
{
    std::vector<SortOrder> orders;
    core::openArea(core::kCodesArea);
    rt::WorkArea& cdv = rt::workAreas().at(core::kCodesArea);
    for (uint32_t r = 1; r <= cdv.reccount(); ++r) {
        cdv.go(r);
        if (cdv.deleted() || rt::trimmed(cdv.value("codetype").text()) != "#%")
            continue;
        // Both texts are trimmed so that they compare equal to plain ones, as buildList does with
        // "Recent" and the current list id.
        orders.push_back(
            {rt::trimmed(cdv.value("codename").text()), rt::trimmed(cdv.value("codevar").text())});
    }
    return orders;
}

} // namespace

frm_p08xxx::frm_p08xxx(QWidget* parent) : frm_list_screen(pickDesign(), parent) {}

std::string frm_p08xxx::definitionId() const { return core::customerListId(); }

bool frm_p08xxx::plainPick() const
{
    // Case and outer blanks do not count, so " r " is mode R. Any text other than R and O, the
    // empty one included, leaves a plain pick unless cloning.
    const QString mode = mode_.trimmed().toUpper();
    return !cloning_ && mode != QLatin1String("R") && mode != QLatin1String("O");
}

bool frm_p08xxx::onInit(std::vector<Value>& args)
{
    // The two flags are assigned even when their argument is missing, so a value set earlier
    // through the properties does not last. mode_ keeps its value when there is no third text
    // argument.
    creditCheck_ = !args.empty() && args[0].isLogical() && args[0].logical();
    cloning_ = args.size() >= 2 && args[1].isLogical() && args[1].logical();
    if (args.size() >= 3 && args[2].isCharacter())
        mode_ = rt::toQString(rt::trimmed(args[2].text()));
    core::callProcedure("wait_omp");
    core::setmess("_01U0TAQWB");
    // Runs after the flags are set, so that overrides reached from the base class, such as
    // buildList with creditCheck_, find them ready.
    if (!frm_list_screen::onInit(args))
        return false;
    highlightCurrentCustomer();
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    return true;
}

void frm_p08xxx::buildList()
{
    const std::string id = definitionId();
    // The most-recently-used order changes with every pick: built anew.
    for (const SortOrder& o : sortOrders())
        if (o.name == "Recent" && o.listId == id)
            core::callProcedure("makearray", {Value::character(id), Value::logical(false)});
    if (creditCheck_) {
        // Kept in the member because removeCreditMarks later tells from it whether a credit check
        // was run for this list.
        checkLib_ = rt::toQString(core::ven_lib("cst_checka"));
        if (!checkLib_.isEmpty()) {
            std::vector<Value> none;
            core::runHookAnswer(rt::fromQString(checkLib_), none);
        }
    }
    core::callProcedure("openarray", {Value::character(id)});
}

void frm_p08xxx::highlightCurrentCustomer()
{
    const int record = lists::globalWhole("nrecno");
    if (record == 0)
        return;
    const int row = rowOfCustomerRecord(listName(), core::globalFlag("intocursor"), record);
    // The current customer need not be in the list. The pointer and the highlight then stay where
    // they are.
    if (row == 0)
        return;
    // The pointer and the list box are set together, because the buttons and closing go by the
    // pointer and not by the list box.
    lists::setGlobalValue(pointerName(), whole(row));
    listBox()->setListIndex(row);
}

void frm_p08xxx::onActivate()
{
    frm_list_screen::onActivate();
    // A form can be activated many times, and barsAdded_ keeps the sort entries from being added
    // again. The release test comes first because the base class has just run.
    if (isReleased() || barsAdded_)
        return;
    const std::optional<Value> columns = vendorFieldValue("varr_ancol");
    // The sort entries need a number above 0 in this vendor field. Without it barsAdded_ stays
    // false and the field is read again at the next activation.
    if (!columns || !columns->isNumber() || columns->number() <= 0)
        return;
    barsAdded_ = true;
    core::get_menu("P08", true);
    addSortBars();
    core::get_menu("editap");
}

void frm_p08xxx::addSortBars()
{
    rt::MenuSystem& menus = rt::menus();
    if (!menus.hasPopup("sortcustom"))
        menus.definePopup("sortcustom");
    // Numbering goes on after the bars already in the popup: with 3 present, the first sort order
    // becomes bar 4.
    int bar = static_cast<int>(menus.popup("sortcustom").bars.size());
    // The menu may outlive the form. The QPointer turns null when the form is destroyed, and the
    // action then does nothing. The id is captured by value because the loop's copy is gone by the
    // time the bar is chosen.
    QPointer<frm_p08xxx> self(this);
    for (const SortOrder& o : sortOrders()) {
        menus.defineBar("sortcustom", ++bar, "\\<" + o.name);
        const QString id = rt::toQString(o.listId);
        menus.onSelectionBar("sortcustom", bar, rt::UiAction(std::function<void()>([self, id] {
                                 if (self && !self->isReleased())
                                     self->sort_cust(id);
                             })));
    }
}

bool frm_p08xxx::actionAllowed(int button) const
{
    // The row is read as a cursor row when either the global flag or the list box says so. A
    // pointer outside the list gives an empty row, which turns both buttons off.
    const CustomerRow row = customerRow(listName(), core::globalFlag("intocursor") || listBox()->isCursorList(),
                                        lists::globalWhole(pointerName()));
    if (!row.pickable())
        return false;
    // OK needs no more than a pickable row. New Order stays off while cloning and in modes R and
    // O.
    return button == 0 || plainPick();
}

void frm_p08xxx::crcheck() { Refresh(); }

void frm_p08xxx::chooseRefused()
{
    rt::MessageBoxRequest box;
    box.text = "Invalid Customer.";
    box.title = "Kwanta";
    rt::ui().showMessageBox(box);
}

void frm_p08xxx::act(int button)
{
    // Noted before the base class acts, since that may already close the form. closing sends the
    // request only if oc is 1.
    if (button == 1)
        newOrder_ = true;
    frm_list_screen::act(button);
}

void frm_p08xxx::sort_cust(const QString& listId)
{
    core::callProcedure("wait_omp");
    const bool cursor = listBox()->isCursorList();
    const int pointer = lists::globalWhole(pointerName());
    const int rows = count();
    // Row numbers change with the order, so the customer is remembered by key before the list is
    // built anew. A pointer outside the list gives an empty key, for which the search below
    // answers 0 and leaves the pointer alone.
    const std::string key = pointer >= 1 && pointer <= rows ? customerRow(listName(), cursor, pointer).key : "";

    // The order outlives the screen as the vendor's preference.
    const std::string id = rt::trimmed(rt::fromQString(listId));
    lists::setGlobalValue(core::kCustomerListPreference, Value::character(id));
    core::callProcedure("makememvar", {Value::logical(true), Value::character("prf*"), Value::logical(false)});
    core::callProcedure("makearray", {Value::character(id), Value::logical(false)});

    // Held to the end of the method, so that the requery and the move of the pointer are covered
    // together.
    rt::PaintLock lock(this);
    listBox()->Requery();
    const int row = rowOfCustomerKey(listName(), cursor, key);
    if (row > 0)
        lists::setGlobalValue(pointerName(), whole(row));
    endSearch();
    core::callProcedure("onkeynone");
    Refresh();
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

void frm_p08xxx::ord_reasign()
{
    const bool cursor = listBox()->isCursorList();
    // The namespace is needed here: inside the class the bare name means this method and not the
    // function that does the work.
    management::ord_reasign(customerRow(listName(), cursor, lists::globalWhole(pointerName())));
}

void frm_p08xxx::orphasign()
{
    const bool cursor = listBox()->isCursorList();
    management::orphasign(customerRow(listName(), cursor, lists::globalWhole(pointerName())));
}

void frm_p08xxx::closing()
{
    const bool cursor = listBox()->isCursorList();
    const int pointer = lists::globalWhole(pointerName());
    // Copied before the procedures below run, because they may move the cursor, and the copy is
    // still needed for modes R and O.
    const CustomerRow picked = customerRow(listName(), cursor, pointer);
    if (lists::globalWhole("oc") == 1 && pointer > 0) {
        rt::PaintLock lock(this);
        // The record numbers are set before the calls that follow, which are passed only an area.
        // orecno is 0 by the time the header area's turn comes, so no order is current.
        if (!cloning_) {
            lists::setGlobalValue("orecno", whole(0));
            lists::setGlobalValue("nrecno", Value::numeric(picked.record, 0));
        }
        core::callProcedure("publicvals", {whole(core::kCustomerArea)});
        core::callProcedure("activecust");
        core::callProcedure("publicvals", {whole(core::kHeaderArea)});
        core::callProcedure("logoclean", {whole(1), whole(6)});
    }
    const QString mode = mode_.trimmed().toUpper();
    // Called whatever oc is: both functions test it themselves and also bring their screens up to
    // date after Cancel.
    if (mode == QLatin1String("R"))
        management::ord_reasign(picked);
    else if (mode == QLatin1String("O"))
        management::orphasign(picked);

    removeCreditMarks();
    // Not tied to oc, so these steps run at the end of a cancelled clone as well.
    if (cloning_) {
        core::callProcedure("ordget3");
        core::callProcedure("orderge3");
    }
    if (core::programRuntime().globals.exists("glplancloning"))
        lists::setGlobalValue("glplancloning", Value::logical(false));
    // The main window comes last, when the current customer and order are settled.
    if (newOrder_ && lists::globalWhole("oc") == 1)
        requestNewOrder();
    refreshMainScreen();
}

void frm_p08xxx::removeCreditMarks()
{
    // Without a credit check nothing was marked by one, so a "\" that the list has of its own
    // stays in place.
    if (!creditCheck_ || checkLib_.isEmpty() || count() == 0)
        return;
    core::callProcedure("wait_omp");
    // The pointer is read before the walk and written back after it, so the highlight ends where
    // it was.
    const int pointer = lists::globalWhole(pointerName());
    if (listBox()->isCursorList()) {
        rt::WorkArea& c = lists::listCursor(listName());
        for (uint32_t r = 1; r <= c.reccount(); ++r) {
            c.go(r);
            const std::string text = c.value("f1").text();
            // "\North" becomes "North". Only one character is cut, so a second "\" would remain.
            if (!text.empty() && text.front() == '\\')
                c.replace("f1", Value::character(text.substr(1)));
        }
    } else {
        rt::ArrayValue& a = lists::listArray(listName());
        for (int r = 1; r <= a.rows(); ++r) {
            // A reference into the array, so the assignment below changes the list itself.
            Value& cell = lists::arrayCell(a, r, 1);
            if (cell.isCharacter() && !cell.text().empty() && cell.text().front() == '\\')
                cell = Value::character(cell.text().substr(1));
        }
    }
    lists::setGlobalValue(pointerName(), whole(pointer));
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

} // namespace kw::management
