#pragma once
// The Ui of the program, over Qt Widgets: real dialogs, a frameless wait
// window near the top right of the main window, the status bar of the main
// window, and an application-wide filter that gives keys to the bindings
// and the menu shortcuts whatever has the focus, and hands the keyboard
// buffer to the focused control key by key.
#include "runtime/ui/ui.h"

#include <QPointer>
#include <memory>

class QLabel;
class QMainWindow;
class QMenu;
class QStatusBar;
class QWidget;

namespace kw::rt {

class QtKeyFilter;
class QtMenuBar;

class QtUi : public Ui {
public:
    QtUi();
    ~QtUi() override;

    // The program's window: parent of the boxes, anchor of the wait window;
    // its status bar shows the status line and its menu bar the system menu.
    void setMainWindow(QMainWindow* window);
    QMainWindow* mainWindow() const;

    int showMessageBox(const MessageBoxRequest& request) override;
    void waitWindow(const WaitWindowRequest& request) override;
    using Ui::waitWindow;
    void clearWaitWindow() override;
    std::string waitWindowText() const override;
    // The wait window's widget (objectName "WaitWindow"), or null.
    QWidget* waitWindowWidget() const;
    void setStatus(const std::string& text) override;
    std::string status() const override { return status_; }
    void beep() override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> folderDialog(const FolderDialogRequest& request) override;
    std::optional<std::string> inputBox(const InputBoxRequest& request) override;
    int popupMenu(const std::vector<PopupItem>& items) override;
    void closePopupMenu() override;
    int inkey(std::optional<double> timeoutSeconds) override;

private:
    friend class QtKeyFilter;
    QWidget* dialogParent() const;
    void placeWaitWindow();

    QPointer<QMainWindow> main_;
    QPointer<QWidget> wait_;
    QPointer<QLabel> waitLabel_;
    QPointer<QMenu> popup_;
    std::unique_ptr<QtKeyFilter> filter_;
    std::unique_ptr<QtMenuBar> menuBar_;
    std::string status_;
};

// "Programs (*.exe):EXE" or "XLS;CSV" as a Qt name filter.
QString fileDialogFilter(const std::string& fileTypes);

} // namespace kw::rt
