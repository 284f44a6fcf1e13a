#pragma once
// The Ui of tests: records every box, wait window, dialog and menu shown,
// answers from a queue of expected answers, else from defaults. In strict
// mode anything shown that the queue did not expect is a failure, so a test
// notices a box it did not plan for.
#include "runtime/ui/ui.h"

#include <deque>
#include <functional>
#include <stdexcept>

namespace kw::rt {

// Thrown on a failure when the test installed no failure handler.
class UnexpectedUi : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedUi : public Ui {
public:
    enum class Kind { MessageBox, OpenFile, SaveFile, Folder, Input, Menu };

    struct Shown {
        Kind kind;
        std::string text;  // box text, dialog prompt or title, input prompt
        std::string title; // box and input-box title; for file dialogs the
                           // file types (open) or proposed name (save), for
                           // the folder dialog its start folder
        int boxType = 0;
        int timeoutMs = 0;
        std::vector<PopupItem> items; // menus
        int answer = 0;               // what the script answered
        std::optional<std::string> textAnswer;
    };

    // The next box must be a message box (whose text contains the
    // fragment, when one is given) and is answered with `answer`; the
    // answer must be one of its buttons, or -1 for a box with a time-out.
    void expectBox(int answer, std::string textFragment = {});
    // The next dialog of this kind answers this text; nothing = cancelled.
    void expectDialog(Kind kind, std::optional<std::string> answer, std::string textFragment = {});
    // The next shortcut menu: the 1-based row chosen, 0 for none.
    void expectMenu(int row, std::string promptFragment = {});
    size_t pendingExpectations() const { return expected_.size(); }

    // Strict: nothing may be shown without an expectation. Otherwise a box
    // takes its default button, dialogs are cancelled, menus choose nothing.
    void setStrict(bool strict) { strict_ = strict; }
    // How failures are told; without a handler an UnexpectedUi is thrown.
    void setFailureHandler(std::function<void(const std::string&)> fn) { onFailure_ = std::move(fn); }

    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<WaitWindowRequest>& waitWindows() const { return waits_; }
    const std::vector<std::string>& statusHistory() const { return statuses_; }
    int beeps() const { return beeps_; }
    std::vector<std::optional<double>> inkeyCalls() const { return inkeys_; }

    int showMessageBox(const MessageBoxRequest& request) override;
    void waitWindow(const WaitWindowRequest& request) override;
    using Ui::waitWindow;
    void clearWaitWindow() override { waitText_.clear(); }
    std::string waitWindowText() const override { return waitText_; }
    void setStatus(const std::string& text) override;
    std::string status() const override { return status_; }
    void beep() override { ++beeps_; }
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> folderDialog(const FolderDialogRequest& request) override;
    std::optional<std::string> inputBox(const InputBoxRequest& request) override;
    int popupMenu(const std::vector<PopupItem>& items) override;
    void closePopupMenu() override {}
    // Takes the next key of the keyboard buffer; never waits.
    int inkey(std::optional<double> timeoutSeconds) override;

private:
    struct Expected {
        Kind kind;
        int answer = 0;
        std::optional<std::string> text;
        std::string fragment;
    };

    void fail(const std::string& what);
    std::optional<Expected> next(Kind kind, const std::string& shownText);
    std::optional<std::string> dialog(Kind kind, const std::string& prompt, const std::string& title);

    std::deque<Expected> expected_;
    std::vector<Shown> shown_;
    std::vector<WaitWindowRequest> waits_;
    std::vector<std::string> statuses_;
    std::vector<std::optional<double>> inkeys_;
    std::string waitText_;
    std::string status_;
    int beeps_ = 0;
    bool strict_ = false;
    std::function<void(const std::string&)> onFailure_;
};

const char* kindName(ScriptedUi::Kind kind);

} // namespace kw::rt
