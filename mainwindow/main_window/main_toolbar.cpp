/*
 * Builds the toolbar as a row of main-screen buttons made from a list of class names, whose order
 * is the order on screen. Refresh finds the buttons again as child widgets, so no second list has
 * to be kept in step.
 */
#include "mainwindow/main_window/main_toolbar.h"

#include "mainwindow/main_screen/main_screen_buttons.h"

#include <QHBoxLayout>

namespace kw::mainwindow {

const std::vector<const char*>& mainToolbarButtons()
{
    static const std::vector<const char*> names = {
        "cmd_cst_pick",       "cmd_cst_address",  "cmd_ord_new",   "cmd_ord_pick", "cmd_ord_header",
        "cmd_ord_line_items", "cmd_ord_size_run", "cmd_ord_print", "cmd_sch_all",  "cmd_exit"};
    return names;
}

tbr_mainscreen::tbr_mainscreen(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("tbr_mainscreen"));
    setFixedHeight(kHeight);
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(3);
    for (const char* name : mainToolbarButtons()) {
        cmd_main_screen* b = makeMainScreenButton(name, this);
        b->setMinimumWidth(96);
        // Gives 40 - 8 = 32, which fits between the margins of 3 above and below.
        b->setFixedHeight(kHeight - 8);
        b->onInit();
        row->addWidget(b);
    }
    // Takes up the spare width, keeping the buttons at the left.
    row->addStretch(1);
}

void tbr_mainscreen::Refresh()
{
    for (cmd_main_screen* b : findChildren<cmd_main_screen*>())
        b->onRefresh();
}

} // namespace kw::mainwindow
