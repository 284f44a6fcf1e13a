/*
 * Holds procedures that work on the main window from outside, looking it up anew at each call.
 * Without a window the two refreshes do nothing.
 */
#include "mainwindow/main_window/outside_procedures.h"

#include "mainwindow/main_window/main_toolbar.h"
#include "mainwindow/orders_list/lst_orders.h"
#include "mainwindow/orders_list/orders_area.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QLabel>

namespace kw::mainwindow {

using rt::Value;

namespace {

// Null when there is no window or the path does not resolve, so callers need only one check.
cnt_exist_orders* ordersArea()
{
    QObject* w = mainWindowObject();
    if (!w)
        return nullptr;
    try {
        return qobject_cast<cnt_exist_orders*>(rt::resolveObjectPath(w, "cntMainBase.cntOrders"));
    } catch (const rt::RuntimeError&) {
        return nullptr;
    }
}

} // namespace

std::string orderCountText(int n) { return n == 1 ? "1 open order" : std::to_string(n) + " open orders"; }

void ExistingOrderRefresh()
{
    cnt_exist_orders* area = ordersArea();
    if (!area || !area->list()->isEnabled())
        return;
    lst_orders* list = area->list();
    // The rows are filled inside withOrderWhere, and the count is read only after that.
    withOrderWhere([list] { list->fillRows(); });
    // An empty array counts as 0 whatever rowCount gives; 1 reads "1 open order", 0 reads "0 open
    // orders".
    area->captionStrip()->count()->setText(rt::toQString(orderCountText(list->arrayIsEmpty() ? 0 : list->rowCount())));
    area->Refresh();
}

QObject* Create_MainScreen_ToolBar()
{
    auto* parent = qobject_cast<QWidget*>(mainWindowObject());
    return new tbr_mainscreen(parent);
}

void DataRefresh(const std::string& container, const std::string& listId)
{
    (void)listId;
    QObject* w = mainWindowObject();
    if (!w)
        return;
    // Unlike in ordersArea, a RuntimeError for a wrong path reaches the caller.
    QObject* target = rt::resolveObjectPath(w, container);
    std::vector<Value> none;
    if (rt::objectHasMethod(target, "Refresh"))
        rt::callObjectMethod(target, "Refresh", none);
}

} // namespace kw::mainwindow
