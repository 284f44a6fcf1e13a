#pragma once
// The current-customer and current-order panes of the main window: pages
// made afresh from the vendor's templates (data\<v_id>\currentcustomer.htm,
// currentOrder.htm) over the current values, written to yycurrentcustomer.htm
// and yycurrentOrder.htm beside them, unless the edition's hook (MakeCurCst,
// MakeCurOrd) makes the page itself. Without a template the pane shows its
// fallback page, a setting (key "<window key>\Panes", values CustomerPage
// and OrderPage); without one either it says so instead of showing an old
// page.
#include <string>

class QWidget;

namespace kw::rt {
class HtmlPane;
}

namespace kw::mainwindow {

struct PaneKind {
    const char* hook;         // the edition's hook that may make the page
    const char* templateName; // in data\<v_id>
    const char* pageName;     // written beside it
    const char* fallbackName; // the setting's value name
};

const PaneKind& customerPane();
const PaneKind& orderPane();

// Makes and shows the pane's page; the window's painting is held meanwhile.
void refreshPane(rt::HtmlPane& web, const PaneKind& kind, QWidget* window);

// The page for a template text over the current values.
std::string makePage(const std::string& templateText);

} // namespace kw::mainwindow
