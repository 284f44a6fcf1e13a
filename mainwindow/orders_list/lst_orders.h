#pragma once
// The orders list of the main window: a double click makes the row's order
// current; a right click runs the hook texts stored commands hang on the
// list (_OnItemRClick_Override, _OnItemRClick_Before, _OnItemRClick in
// place of the menu, _OnItemRClick_After) or shows the order menu. Every
// command first makes the row's order current (SetHeaderVars, by name) and
// acts only when that answered true; on an empty list none does anything.
#include "mainwindow/orders_list/ole_outlookbblistview.h"

namespace kw::mainwindow {

// The definition of the orders list when the pane table names none.
inline constexpr const char* kOrdersListDefinition = "_20V0N789K";
// The order filter the stored definition reads while the list is built.
inline constexpr const char* kOrderWhere = "!eof_cst AND o_notsent";

class lst_orders : public ole_outlookbblistview {
    Q_OBJECT

public:
    explicit lst_orders(QWidget* parent = nullptr);

    // Creation: gcOrderWhere for the build, the definition from the pane
    // table's "INITORDER" row, then the list's own creation.
    void onInit() override;
    Q_INVOKABLE void Refresh() {}

    Q_INVOKABLE void _editheader(int row, int column, bool onText, bool onPicture);
    Q_INVOKABLE void _gotolineitems(int row, int column, bool onText, bool onPicture);
    Q_INVOKABLE void _gotosizerun(int row, int column, bool onText, bool onPicture);
    Q_INVOKABLE void _printorder(int row, int column, bool onText, bool onPicture, bool print, bool tagPrint,
                                 bool makeHtml, bool blankOrder);
    Q_INVOKABLE void _cloneorder(int row, int column, bool onText, bool onPicture);

    // The order menu's entries, in order.
    static const std::vector<std::string>& menuPrompts();

protected:
    void listEvent(const rt::ListViewEvent& e) override;

private:
    bool makeCurrent(int row, int column, bool onText, bool onPicture);
    void rightClick(const rt::ListViewEvent& e);
};

// Runs fn with gcOrderWhere declared for the build of the orders list.
void withOrderWhere(const std::function<void()>& fn);

} // namespace kw::mainwindow
