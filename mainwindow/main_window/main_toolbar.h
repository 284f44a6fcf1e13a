#pragma once
// The main window's toolbar (Create_MainScreen_ToolBar): a strip of the
// main-screen buttons that the everyday work starts from. Other screens
// hide or disable it through go_scr._otoolbar while they have toolbars or
// menus of their own; the main window shows and enables it again at its
// next activation.
#include <QFrame>

namespace kw::mainwindow {

class tbr_mainscreen : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int Height READ height)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    static constexpr int kHeight = 40;

    explicit tbr_mainscreen(QWidget* parent = nullptr);
    // Every button's enable rule for the current customer and order.
    Q_INVOKABLE void Refresh();
};

// The buttons the toolbar holds, by class name, in order.
const std::vector<const char*>& mainToolbarButtons();

} // namespace kw::mainwindow
