/*
 * Runs the outbox screen: an alert text and two buttons that show how many customers and orders
 * their list filters select and open the matching list. recount is the centre: it counts through
 * both filters, publishes them as for8clause and for9clause, puts two tables back on their records
 * and refreshes the buttons. It runs at init and again after each list returns. A count is -1 when
 * unknown and 0 when there is nothing to place. closeDown undoes the pushed menu and the published
 * filters.
 */
#include "comm/outbox/frm_xxexport.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/built/list_build_kinds.h"
#include "lists/built/list_definition.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kCustomerArea = 8;
constexpr int kHeaderArea = 9;
constexpr int kExclamation = 48;

// A message's text, else its title.
std::string textOrTitle(const char* key)
{
    const core::Message m = core::get_messag(key);
    return m.text.empty() ? m.title : m.text;
}

// A count of 12 adds " - 12", an unknown count of -1 adds " - ?", and 0 leaves the caption bare.
QString countCaption(const char* key, int count)
{
    std::string caption = textOrTitle(key);
    if (count < 0)
        caption += " - ?";
    else if (count > 0)
        caption += " - " + std::to_string(count);
    return rt::toQString(caption);
}

// Moves the area back to the record number held in the named global. Without a positive number, or
// with the area closed, the record pointer stays where it is.
void backTo(int area, const char* recnoName)
{
    rt::WorkAreas& areas = rt::workAreas();
    const Value n = core::globalValue(recnoName);
    if (n.isNumber() && n.number() > 0 && areas.used(area))
        areas.at(area).go(static_cast<uint32_t>(n.number()));
}

} // namespace

std::optional<int> countListFilter(const std::string& definitionId, std::string& filter)
{
    filter.clear();
    if (definitionId.empty())
        return 0;
    // Opening the definition and counting may select other work areas; the guard restores the
    // selection. Record positions are a separate matter, which recount handles through backTo.
    rt::SelectionGuard keep(rt::workAreas());
    try {
        const lists::ListDefinition d = lists::openarray(definitionId);
        if (!d.found)
            return 0;
        filter = d.where;
        return lists::countScannedRows(d);
    } catch (const rt::RuntimeError&) {
        // No value means the count failed, as opposed to 0 for no definition or no rows. If only
        // the counting failed, filter already holds the definition's clause and recount still
        // publishes it.
        return std::nullopt;
    }
}

Frm_xxexport::Frm_xxexport(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("xxexport"));
    setCaption(QStringLiteral("Place Data in Outbox"));
    setCaption_id(QStringLiteral("_02F0IMIK8"));
    resize(460, 300);
}

Frm_xxexport::~Frm_xxexport()
{
    // closeDown needs the interface runtime and the program's globals, so it is skipped when the
    // form is destroyed after either has gone.
    if (rt::Runtime::currentOrNull() && core::hasProgramRuntime())
        closeDown();
}

bool Frm_xxexport::onLoad()
{
    if (!frm_inside_screen::onLoad())
        return false;
    core::callProcedure("pushmnuclr", {Value::logical(true)});
    // Set only after the push has returned, so closeDown never pops a menu this form did not push.
    menuPushed_ = true;
    rt::ui().setStatus(textOrTitle("_02F0IVOX3"));
    return true;
}

void Frm_xxexport::createControls()
{
    auto label = [this](const char* name, const char* key, const char* design, int y) {
        auto* l = new QLabel(classes::plainText(classes::captionByKey(key, design)), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(16, y, 428, 20);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    label("lblHeadsUp", "_02F0INDN5", "HEADS UP!", 12);
    alert_ = new QPlainTextEdit(this);
    alert_->setObjectName(QStringLiteral("edtHeadsUp"));
    alert_->setReadOnly(true);
    alert_->setGeometry(16, 34, 428, 96);
    label("lblExportData", "_02F0INWDO", "EXPORT DATA", 142);
    auto button = [this](const char* name, int y) {
        auto* b = new classes::cmd_base(this, name);
        b->setGeometry(16, y, 428, 32);
        return b;
    };
    customersButton_ = button("cmdCustomers", 166);
    ordersButton_ = button("cmdOrders", 204);
    close_ = new classes::cmd_base(this, "cmdClose");
    close_->setCaption(QStringLiteral("\\<Close"));
    close_->setCaption_id(QStringLiteral("_SAQ0GAK8A"));
    close_->setGeometry(344, 254, 100, 32);
    customersButton_->setInstanceClick([this] { openList("xxe08xxx"); });
    ordersButton_->setInstanceClick([this] { openList("xxe09xxx"); });
    close_->setInstanceClick([this] { Release(); });
    // Escape goes through the button's Click, so both ways of closing take the same path.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { close_->Click(); });
}

bool Frm_xxexport::onInit(std::vector<rt::Value>& args)
{
    // Kept for openList, which hands the format on to the list screen. Without a numeric first
    // argument the member keeps its initial value.
    if (!args.empty() && args[0].isNumber())
        format_ = static_cast<int>(args[0].number());
    if (!frm_inside_screen::onInit(args))
        return false;
    core::setPublic("ven_vname", Value::character(core::vendorText("vnames")));
    alert_->setPlainText(rt::toQString(textOrTitle("_RZW0NTHEY")));
    recount();
    return true;
}

void Frm_xxexport::recount()
{
    core::callProcedure("wait_omp");
    // One string serves both counts: countListFilter empties it on entry, so the customer clause
    // cannot end up in for9clause when the order list has none.
    std::string filter;
    const std::optional<int> customers = countListFilter(core::vendorText("varr_e08"), filter);
    core::setPublic("for8clause", Value::character(filter));
    // The whole order filter, with the customer relation set: its customer
    // part is never cut off by position.
    const std::optional<int> orders = countListFilter(core::vendorText("varr_e09"), filter);
    core::setPublic("for9clause", Value::character(filter));
    // A failed count becomes -1, which shows as "?" and leaves the button usable, since only 0
    // counts as nothing to place.
    customers_ = customers.value_or(-1);
    orders_ = orders.value_or(-1);
    // Counting can leave these tables on other records, so both return to their saved numbers
    // before the refresh runs the vendor hook.
    backTo(kHeaderArea, "orecno");
    backTo(kCustomerArea, "nrecno");
    rt::ui().setStatus(textOrTitle("_02F0IVOX3"));
    Refresh();
    rt::ui().clearWaitWindow();
}

void Frm_xxexport::onRefresh()
{
    frm_inside_screen::onRefresh();
    // Until createControls has made the buttons there is nothing to caption or enable.
    if (!customersButton_)
        return;
    customersButton_->setCaption(countCaption("_02F0IT2S1", customers_));
    customersButton_->setEnabled(customers_ != 0);

    // Reset to true before each run of the hook, so a refusal from an earlier refresh does not
    // linger and a hook that leaves the value alone permits orders.
    core::setPublic("pl_enable_ord_exp", Value::logical(true));
    try {
        core::runVendorHook("exp_ordini");
    } catch (const rt::RuntimeError& e) {
        rt::ui().messageBox(e.what(), kExclamation, "exp_ordini");
    }
    const Value allowed = core::globalValue("pl_enable_ord_exp");
    // Only a logical false refuses; a value of any other kind counts as permission.
    const bool enable = !allowed.isLogical() || allowed.logical();
    // Refreshes recur, after each list for one, so the flag keeps the notice from coming up every
    // time.
    if (!enable && !recvdMsg_) {
        recvdMsg_ = true;
        const core::Message m = core::get_messag("_RZF0NYK54");
        rt::ui().messageBox(m.text, kExclamation, m.title);
    }
    ordersButton_->setCaption(countCaption("_02F0IQMEY", orders_));
    // Orders need both the hook's permission and a count other than 0; the customers button
    // depends on its count alone.
    ordersButton_->setEnabled(enable && orders_ != 0);
}

void Frm_xxexport::openList(const char* screen)
{
    try {
        core::callProcedure(screen, {Value::numeric(format_, 0)});
    } catch (const rt::RuntimeError& e) {
        rt::ui().clearWaitWindow();
        rt::ui().messageBox(e.what(), kExclamation, screen);
    }
    // Also runs after a screen that failed, so the captions and the published filters follow
    // whatever was changed before the error.
    recount();
}

void Frm_xxexport::onDestroy()
{
    frm_inside_screen::onDestroy();
    closeDown();
}

void Frm_xxexport::closeDown()
{
    // Both onDestroy and the destructor come here. The flag is set before any work, so a second
    // call does nothing and the menu is popped once.
    if (closed_)
        return;
    closed_ = true;
    // An error here is swallowed so that the filters are still released and the menu still popped.
    try {
        core::callProcedure("publicvals", {Value::numeric(kHeaderArea, 0)});
    } catch (const rt::RuntimeError&) {
        // Without order values there is nothing to reload.
    }
    rt::Globals& g = core::programRuntime().globals;
    g.release("for8clause");
    g.release("for9clause");
    if (menuPushed_) {
        menuPushed_ = false;
        rt::menus().popMenu();
    }
    try {
        core::callProcedure("show_gets");
    } catch (const rt::RuntimeError&) {
        // No main window to refresh.
    }
}

} // namespace kw::comm
