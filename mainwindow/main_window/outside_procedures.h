#pragma once
// The main window's outside procedures, reached by name: the refill of the
// existing-orders list, the toolbar, and the refresh of one container.
#include <QObject>

#include <string>

namespace kw::mainwindow {

// ExistingOrderRefresh: refills the main window's orders list for the
// current state (unless the window shows the new list view instead) and
// puts the number of open orders into the caption strip's count label.
void ExistingOrderRefresh();
// Create_MainScreen_ToolBar: a new toolbar for the main window.
QObject* Create_MainScreen_ToolBar();
// DataRefresh: refreshes the container of that path below the main window.
void DataRefresh(const std::string& container, const std::string& listId);

// The text of the caption strip's count label for n open orders.
std::string orderCountText(int n);

} // namespace kw::mainwindow
