#pragma once
// The interface services that logic calls: message boxes, the wait window,
// the status line, dialogs, shortcut menus and reading keys. One Ui is
// current for the whole program: the Qt one (qt_ui.h) in the program, a
// scripted one (scripted_ui.h) in tests.
#include "runtime/ui/box_type.h"
#include "runtime/ui/menu_model.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kw::rt {

struct MessageBoxRequest {
    std::string text;
    int boxType = 0; // buttons + icon + default button, see box_type.h
    std::string title;
    int timeoutMs = 0; // 0: no time-out; when it passes the box answers -1
};

// WAIT WINDOW text [NOWAIT] [NOCLEAR] [TIMEOUT n].
// Without NOWAIT the program waits for a key or a click (or the time-out);
// with NOWAIT it goes on at once. The window is cleared by the key or click
// that ends the wait, or with NOWAIT by the next key or click, unless
// NOCLEAR keeps it up; the next wait window or WAIT CLEAR always clears it.
struct WaitWindowRequest {
    std::string text;
    bool noWait = false;
    bool noClear = false;
    double timeoutSeconds = 0; // 0: none
};

// GETFILE / PUTFILE. File types as the platform writes them: "EXE",
// "XLS;CSV", or "Programs (*.exe):EXE".
struct FileDialogRequest {
    std::string prompt;        // title of the dialog
    std::string buttonCaption; // of the accepting button; empty: the usual one
    std::string fileTypes;
    std::string fileName; // proposed name (save dialogs)
    std::string folder;   // start folder; empty: the current one
};

struct FolderDialogRequest {
    std::string title;
    std::string folder;
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// The look of every message box once a program switches it on.
struct MessageStyle {
    std::string fontName;
    int fontPointSize = 0;
    Rgb textColor;
    Rgb backColor;
    bool onProgramMonitor = false; // opened on the main window's monitor
    friend bool operator==(const MessageStyle&, const MessageStyle&) = default;
};

// The message-box kit's set-up: Tahoma 10, text RGB(64,64,128), solid
// background RGB(150,170,200), on the program window's monitor.
MessageStyle messageKitStyle();

class Ui {
public:
    virtual ~Ui();

    // MESSAGEBOX: returns the answer (box_type.h), -1 after a time-out.
    int messageBox(const std::string& text, int boxType = 0, const std::string& title = {}, int timeoutMs = 0)
    {
        return showMessageBox(MessageBoxRequest{text, boxType, title, timeoutMs});
    }
    virtual int showMessageBox(const MessageBoxRequest& request) = 0;

    virtual void waitWindow(const WaitWindowRequest& request) = 0;
    void waitWindow(const std::string& text) { waitWindow(WaitWindowRequest{text}); }
    // WAIT CLEAR.
    virtual void clearWaitWindow() = 0;
    // The text of the wait window now shown, empty when none is.
    virtual std::string waitWindowText() const = 0;

    // The status-line text.
    virtual void setStatus(const std::string& text) = 0;
    virtual std::string status() const = 0;

    virtual void beep() = 0;

    // Dialogs: the chosen path or text, nothing when cancelled.
    virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> folderDialog(const FolderDialogRequest& request) = 0;
    virtual std::optional<std::string> inputBox(const InputBoxRequest& request) = 0;

    // A shortcut menu at the mouse: returns the 1-based row chosen, 0 when
    // nothing was. Disabled rows and separators cannot be chosen.
    virtual int popupMenu(const std::vector<PopupItem>& items) = 0;
    // Closes a shortcut menu still open (nothing chosen).
    virtual void closePopupMenu() = 0;

    // INKEY: the next key from the keyboard buffer, else the next key
    // pressed. No time-out: no waiting; 0: wait as long as it takes; > 0:
    // wait at most that many seconds. 0 when no key came.
    virtual int inkey(std::optional<double> timeoutSeconds) = 0;

    // Switches the styled message boxes on (or off with nothing).
    void setMessageStyle(std::optional<MessageStyle> style) { style_ = std::move(style); }
    const std::optional<MessageStyle>& messageStyle() const { return style_; }

private:
    std::optional<MessageStyle> style_;
};

// The current Ui. Throws the "not available" error while none is set.
Ui& ui();
bool hasUi();
// Replaces the current Ui; returns the one it replaces.
std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> next);

} // namespace kw::rt
