/*
 * Shows the orders of the current customer, or all orders, and opens the one under the list
 * pointer. allOrders_ holds the view in force and decides which list definitionId() names;
 * onInit() sets it from nrecno, and switchView() changes it and rebuilds the list. A choice goes
 * through pending values: qspickor() and closing() pass the row's key to takeOrder(), but only
 * closing() goes on to openTakenOrder(). When no order is opened, closing() ends in
 * cancelOpening(), which reloads the current values.
 */
#include "management/existing_orders/frm_p09xxx.h"

#include "classes/base_controls/lst_base.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/customer_rows.h"
#include "management/existing_orders/open_order.h"
#include "management/order_lists/list_rows.h"
#include "management/order_lists/order_sort.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace kw::management {

using rt::Value;

namespace {

frm_list_screen::Design existingDesign()
{
    frm_list_screen::Design d;
    d.screenName = kExistingOrdersForm;
    d.caption = "Existing Orders";
    d.captionKey = "_SAP0S6JM4";
    d.listName = "lstXxo";
    d.tagList = false;
    d.sortCode = "p09";
    d.descending = true;
    d.sortMenuKind = "sob";
    d.okCancel = true;
    d.actions = {{"cmd_oc_ok", "\\<OK", "_SAP15PBBL"}};
    d.closeCaption = "\\<Cancel";
    d.closeKey = "_SAP15HBZ2";
    return d;
}

// A message's text, else its title.
std::string messageWords(const char* key)
{
    const core::Message m = core::get_messag(key);
    return m.text.empty() ? m.title : m.text;
}

void waitWindow()
{
    if (core::hasProcedure("wait_omp"))
        core::callProcedure("wait_omp");
}

void clearWaitWindow()
{
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

} // namespace

frm_p09xxx::frm_p09xxx(QWidget* parent) : frm_list_screen(existingDesign(), parent) {}

std::string frm_p09xxx::definitionId() const { return vendorFieldText(allOrders_ ? "varr_a09" : "varr_c09"); }

void frm_p09xxx::createControls()
{
    frm_list_screen::createControls();
    showAll_ = new classes::cmd_base(this, "cmdShowAll");
    showAll_->setCaption(QStringLiteral("Show \\<All Orders"));
    showAll_->setCaption_id(QStringLiteral("_02I0LGFXQ"));
    showAll_->setInstanceClick([this] { showAllOrders(); });
    customerOrders_ = new classes::cmd_base(this, "cmdCustOrders");
    customerOrders_->setCaption(QStringLiteral("\\<Orders "));
    customerOrders_->setCaption_id(QStringLiteral("_05E0PLFVN"));
    customerOrders_->setInstanceClick([this] { showCustomerOrders(); });
    auto* row = new QHBoxLayout;
    row->addWidget(customerOrders_);
    row->addWidget(showAll_);
    row->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addLayout(row, 4, 0, 1, 2);
}

bool frm_p09xxx::onInit(std::vector<Value>& args)
{
    waitWindow();
    core::callProcedure("openarray", {Value::character(vendorFieldText("varr_p08"))});
    // Read right after the varr_p08 list is opened, since the name belongs to the list current at
    // that moment; actionAllowed() later reads the count through it.
    customerCount_ = lists::currentCountName();
    // With nrecno 0 there is no current customer; the form then starts on all orders and both
    // switch buttons stay hidden.
    allOrders_ = lists::globalWhole("nrecno") == 0;
    if (!frm_list_screen::onInit(args))
        return false;
    const bool customer = !allOrders_;
    showAll_->setVisible(customer);
    customerOrders_->setVisible(customer);
    if (customer) {
        const std::string name = core::globalText("nxname");
        customerOrders_->setCaption(rt::toQString(name + messageWords("_0240SWEXB")));
        // The caption now carries the customer's name, which the id of the fixed caption from
        // createControls() no longer fits.
        customerOrders_->setCaption_id(QString());
    }
    showAll_->setEnabled(customer);
    customerOrders_->setEnabled(false);
    clearWaitWindow();
    return true;
}

QString frm_p09xxx::hdrPrompt() const { return rt::toQString(rt::trimmedRight(core::globalText("arr_prompt"))); }

void frm_p09xxx::titleWindow()
{
    // A sab_prefer above 0 wins over the stored preference of "p09": with sab_prefer 3 the title
    // takes vsob_col3, with 0 and a stored 2 it takes vsob_col2.
    const int column = lists::globalWhole("sab_prefer");
    const int shown = column > 0 ? column : lists::globalWhole(sortPreferenceName("p09"));
    std::string words = messageWords("_0240T9VHD");
    if (!words.empty() && words.back() != ' ')
        words += ' ';
    setCaption(rt::toQString(words + vendorFieldText("vsob_col" + std::to_string(shown))));
}

void frm_p09xxx::onActivate()
{
    frm_list_screen::onActivate();
    if (!isReleased())
        titleWindow();
}

void frm_p09xxx::onRefresh()
{
    frm_list_screen::onRefresh();
    // showAll_ is null until createControls() has made it, so an earlier refresh leaves the title
    // alone.
    if (!isReleased() && showAll_)
        titleWindow();
}

// The answer is the same for each button. Without a count name the number of customers is not
// checked.
bool frm_p09xxx::actionAllowed(int) const { return customerCount_.empty() || lists::globalWhole(customerCount_) > 0; }

std::string frm_p09xxx::pointerKey() const
{
    const int pointer = lists::globalWhole(pointerName());
    // A pointer outside 1 to count() has no row; the empty key then keeps qspickor() and closing()
    // from taking an order.
    if (pointer < 1 || pointer > count())
        return {};
    return customerRow(listName(), listBox()->isCursorList(), pointer).key;
}

void frm_p09xxx::qspickor()
{
    const std::string key = pointerKey();
    if (!key.empty())
        takeOrder(key);
}

void frm_p09xxx::findHit(bool again)
{
    qspickor();
    if (again)
        if (QWidget* ok = actionButton(0))
            ok->setFocus();
}

void frm_p09xxx::findMissed(bool) { core::callProcedure("onkeynone"); }

void frm_p09xxx::switchView(bool allOrders)
{
    waitWindow();
    {
        rt::PaintLock lock(this);
        endSearch();
        core::callProcedure("onkeynone");
        // Must change before definitionId() is called below, which picks the list to build by it.
        allOrders_ = allOrders;
        core::callProcedure("makearray", {Value::character(definitionId()), Value::logical(false)});
        // Only the list of all orders is sorted here, and before Requery() so that the list box
        // reads the sorted rows.
        if (allOrders)
            ordarrsort(0, false, false, listBox()->isCursorList());
        listBox()->Requery();
        showAll_->setEnabled(!allOrders);
        customerOrders_->setEnabled(allOrders);
        Refresh();
    }
    listBox()->setListIndex(lists::globalWhole(pointerName()));
    listBox()->setFocus();
    clearWaitWindow();
}

void frm_p09xxx::showAllOrders()
{
    // The button is hidden without a current customer, so a direct call changes nothing then.
    if (!isReleased() && showAll_->isVisible())
        switchView(true);
}

void frm_p09xxx::showCustomerOrders()
{
    if (!isReleased() && customerOrders_->isVisible())
        switchView(false);
}

void frm_p09xxx::closing()
{
    // The order is taken by its key; one that went meanwhile opens nothing.
    if (lists::globalWhole("oc") == 1) {
        // takeOrder() must succeed first, because openTakenOrder() copies the record numbers it
        // leaves in orecnotemp and nrecnotemp. The return keeps cancelOpening() for the other
        // cases.
        const std::string key = pointerKey();
        if (!key.empty() && takeOrder(key)) {
            openTakenOrder(false);
            return;
        }
    }
    cancelOpening();
}

} // namespace kw::management
