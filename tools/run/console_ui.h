#pragma once
// The interface services of a run without the screen: every message box and
// wait window is one line on standard error; a box takes its default button,
// or the next of the answers given; dialogs and shortcut menus are
// cancelled, as nobody is there to answer them.
#include "runtime/ui/ui.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <stdexcept>

namespace kw::tools {

// An answer that is not a button of the box it was meant for.
class AnswerMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConsoleUi final : public rt::Ui {
public:
    explicit ConsoleUi(std::FILE* out) : out_(out) {}

    // The answers of the next boxes, in turn: button numbers, 1 the first
    // (leftmost). A number the box has no button for throws AnswerMismatch.
    void setAnswers(std::deque<int> answers) { answers_ = std::move(answers); }
    size_t answersLeft() const { return answers_.size(); }
    // Called before each line is written (the output ends its open line
    // when both go to the same place).
    void setBeforeLine(std::function<void()> fn) { beforeLine_ = std::move(fn); }

    int showMessageBox(const rt::MessageBoxRequest& request) override;
    void waitWindow(const rt::WaitWindowRequest& request) override;
    using rt::Ui::waitWindow;
    void clearWaitWindow() override { waitText_.clear(); }
    std::string waitWindowText() const override { return waitText_; }
    void setStatus(const std::string& text) override { status_ = text; }
    std::string status() const override { return status_; }
    void beep() override {}
    std::optional<std::string> openFileDialog(const rt::FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const rt::FileDialogRequest& request) override;
    std::optional<std::string> folderDialog(const rt::FolderDialogRequest& request) override;
    std::optional<std::string> inputBox(const rt::InputBoxRequest& request) override;
    int popupMenu(const std::vector<rt::PopupItem>& items) override;
    void closePopupMenu() override {}
    // The next key of the keyboard buffer (KEYBOARD); nobody types others.
    int inkey(std::optional<double> timeoutSeconds) override;

private:
    void line(const std::string& text);

    std::FILE* out_;
    std::function<void()> beforeLine_;
    std::deque<int> answers_;
    std::string waitText_;
    std::string status_;
};

} // namespace kw::tools
