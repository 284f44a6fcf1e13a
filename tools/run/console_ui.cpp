/*
 * Answers the interface requests of a run with nobody at the screen and logs message boxes, wait
 * windows, dialogs and menus through line(). Message boxes use up the queue given to setAnswers
 * from the front and fall back to the default button once it is empty. Dialogs come back with no
 * value and menus with 0, while key reads take only what the keyboard buffer already holds.
 */
#include "tools/run/console_ui.h"

#include "runtime/ui/box_type.h"
#include "runtime/ui/keyboard.h"
#include "runtime/value/codepage.h"

namespace kw::tools {

namespace {

// A text on one line: its line breaks written as \n.
std::string oneLine(const std::string& text)
{
    // A CR LF pair counts as one break, so it gives a single \n; LF followed by CR gives two.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

void ConsoleUi::line(const std::string& text)
{
    if (beforeLine_)
        beforeLine_();
    // Callers pass Windows-1252 text; text already in UTF-8 would be converted twice and garbled.
    const std::string utf8 = rt::cp1252ToUtf8(text) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), out_);
    std::fflush(out_);
}

int ConsoleUi::showMessageBox(const rt::MessageBoxRequest& request)
{
    const rt::BoxType type = rt::decodeBoxType(request.boxType);
    const std::vector<int> buttons = type.buttons();
    std::string list;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The printed numbers are the ones setAnswers takes, and the star marks the default
        // answer.
        list += (i ? ", " : "") + std::to_string(i + 1) + " " + rt::answerName(buttons[i]);
        if (buttons[i] == type.defaultAnswer())
            list += '*';
    }
    const std::string shown = "box" + (request.title.empty() ? std::string() : " \"" + oneLine(request.title) + "\"") +
                              ": " + oneLine(request.text) + " [" + list + "]";
    int answer = type.defaultAnswer();
    if (!answers_.empty()) {
        const int n = answers_.front();
        answers_.pop_front();
        // With two buttons, 1 and 2 pass while 0 and 3 throw. Zero must stop here, as n - 1 would
        // wrap to a huge index below.
        if (n < 1 || static_cast<size_t>(n) > buttons.size()) {
            // Logged without an answer before the throw, so the output still shows which box ended
            // the run.
            line(shown);
            // The message bypasses line(), so its texts are converted to UTF-8 here.
            throw AnswerMismatch("answer " + std::to_string(n) + " is not a button of the box \"" +
                                 rt::cp1252ToUtf8(oneLine(request.text)) + "\" [" + rt::cp1252ToUtf8(list) + "]");
        }
        answer = buttons[static_cast<size_t>(n) - 1];
    }
    line(shown + " -> " + rt::answerName(answer));
    return answer;
}

void ConsoleUi::waitWindow(const rt::WaitWindowRequest& request)
{
    line("wait: " + oneLine(request.text));
    // Nobody is there to press a key: a window that waits is gone at once.
    waitText_ = (request.noWait || request.noClear) ? request.text : std::string();
}

std::optional<std::string> ConsoleUi::openFileDialog(const rt::FileDialogRequest& request)
{
    line("file dialog: " + oneLine(request.prompt) + " -> cancelled");
    return std::nullopt;
}

std::optional<std::string> ConsoleUi::saveFileDialog(const rt::FileDialogRequest& request)
{
    line("file dialog: " + oneLine(request.prompt) + " -> cancelled");
    return std::nullopt;
}

std::optional<std::string> ConsoleUi::folderDialog(const rt::FolderDialogRequest& request)
{
    line("folder dialog: " + oneLine(request.title) + " -> cancelled");
    return std::nullopt;
}

std::optional<std::string> ConsoleUi::inputBox(const rt::InputBoxRequest& request)
{
    line("input box: " + oneLine(request.prompt) + " -> cancelled");
    return std::nullopt;
}

int ConsoleUi::popupMenu(const std::vector<rt::PopupItem>& items)
{
    std::string prompts;
    for (const rt::PopupItem& i : items)
        if (!i.separator)
            prompts += (prompts.empty() ? "" : " | ") + i.prompt;
    line("menu: " + oneLine(prompts) + " -> nothing chosen");
    return 0;
}

// The timeout is ignored: an empty buffer gives 0 at once instead of waiting.
int ConsoleUi::inkey(std::optional<double>)
{
    if (auto s = rt::keyboard().takeNext()) {
        rt::keyboard().noteKey(*s);
        return rt::keyCode(*s);
    }
    return 0;
}

} // namespace kw::tools
