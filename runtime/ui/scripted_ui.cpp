/*
 * Stands in for the user in tests: what is to be shown is queued beforehand, and each box, dialog
 * or menu then takes the front entry as its answer. Entries are used strictly in the order they
 * were queued, across all kinds. An entry that is missing, of another kind or with other text
 * leads to a failure or to the default answer, and what was shown is recorded together with the
 * answer given. Wait windows, status texts and key reads bypass the queue and are only logged.
 */
#include "runtime/ui/scripted_ui.h"

#include "runtime/ui/keyboard.h"

#include <algorithm>

namespace kw::rt {

// The names are worded to follow "a" or "unexpected" in the failure messages. A value outside the
// enumeration gives "?".
const char* kindName(ScriptedUi::Kind kind)
{
    switch (kind) {
    case ScriptedUi::Kind::MessageBox: return "message box";
    case ScriptedUi::Kind::OpenFile: return "file-open dialog";
    case ScriptedUi::Kind::SaveFile: return "file-save dialog";
    case ScriptedUi::Kind::Folder: return "folder dialog";
    case ScriptedUi::Kind::Input: return "input box";
    case ScriptedUi::Kind::Menu: return "shortcut menu";
    }
    return "?";
}

// The answer is not checked here, because the buttons are known only once the box is shown;
// showMessageBox tests it then.
void ScriptedUi::expectBox(int answer, std::string textFragment)
{
    expected_.push_back({Kind::MessageBox, answer, std::nullopt, std::move(textFragment)});
}

// An empty string is still an answer; only nullopt means cancelled.
void ScriptedUi::expectDialog(Kind kind, std::optional<std::string> answer, std::string textFragment)
{
    expected_.push_back({kind, 0, std::move(answer), std::move(textFragment)});
}

void ScriptedUi::expectMenu(int row, std::string promptFragment)
{
    expected_.push_back({Kind::Menu, row, std::nullopt, std::move(promptFragment)});
}

// A handler may return, so code after a call to fail must still be able to go on with a default.
// Without a handler the exception leaves the calling show method at once, before it records
// anything in shown_.
void ScriptedUi::fail(const std::string& what)
{
    if (onFailure_)
        onFailure_(what);
    else
        throw UnexpectedUi(what);
}

// Returns the matching entry, or nullopt when the caller must use its default. An empty queue
// counts as a failure only in strict mode; a wrong kind or wrong text fails in either mode.
std::optional<ScriptedUi::Expected> ScriptedUi::next(Kind kind, const std::string& shownText)
{
    if (expected_.empty()) {
        if (strict_)
            fail(std::string("unexpected ") + kindName(kind) + ": \"" + shownText + "\"");
        return std::nullopt;
    }
    // The entry is taken off before it is checked, so a mismatch uses it up and the next thing
    // shown is compared with the entry after it.
    Expected e = expected_.front();
    expected_.pop_front();
    if (e.kind != kind) {
        fail(std::string("expected a ") + kindName(e.kind) + ", got a " + kindName(kind) + ": \"" + shownText + "\"");
        return std::nullopt;
    }
    // The fragment may stand anywhere in the text and is matched with case: "Save" fits "Save
    // changes?", "save" does not. An empty fragment fits any text.
    if (!e.fragment.empty() && shownText.find(e.fragment) == std::string::npos) {
        fail(std::string("expected a ") + kindName(kind) + " with \"" + e.fragment + "\", got \"" + shownText + "\"");
        return std::nullopt;
    }
    return e;
}

int ScriptedUi::showMessageBox(const MessageBoxRequest& request)
{
    const BoxType type = decodeBoxType(request.boxType);
    // The default stands unless a matching entry brings a valid answer, so a failure told to a
    // handler still gives the program a usable result.
    int answer = type.defaultAnswer();
    if (auto e = next(Kind::MessageBox, request.text)) {
        const auto buttons = type.buttons();
        // The timed-out answer belongs to no button, so it is accepted separately, and only when
        // the request has a time-out above 0.
        const bool valid = (e->answer == answer::TimedOut && request.timeoutMs > 0) ||
                           std::find(buttons.begin(), buttons.end(), e->answer) != buttons.end();
        if (!valid)
            fail("the box \"" + request.text + "\" cannot answer " + answerName(e->answer));
        else
            answer = e->answer;
    }
    // Recorded last so that the entry holds the final answer, including a default used in place of
    // a refused one.
    shown_.push_back(
        {Kind::MessageBox, request.text, request.title, request.boxType, request.timeoutMs, {}, answer, std::nullopt});
    return answer;
}

void ScriptedUi::waitWindow(const WaitWindowRequest& request)
{
    waits_.push_back(request);
    // A wait window that waits is taken as answered at once; it stays up
    // only when told not to clear, or when the program did not wait.
    waitText_ = (request.noWait || request.noClear) ? request.text : std::string();
}

void ScriptedUi::setStatus(const std::string& text)
{
    status_ = text;
    // Each call adds an entry, even when the text is the same as before.
    statuses_.push_back(text);
}

// Shared by the four dialogs. A scripted cancel and a failed or absent expectation both come back
// as nullopt; the failure handler is what tells them apart.
std::optional<std::string> ScriptedUi::dialog(Kind kind, const std::string& prompt, const std::string& title)
{
    std::optional<std::string> answer;
    if (auto e = next(kind, prompt))
        answer = e->text;
    shown_.push_back({kind, prompt, title, 0, 0, {}, 0, answer});
    return answer;
}

std::optional<std::string> ScriptedUi::openFileDialog(const FileDialogRequest& r)
{
    return dialog(Kind::OpenFile, r.prompt, r.fileTypes);
}

std::optional<std::string> ScriptedUi::saveFileDialog(const FileDialogRequest& r)
{
    return dialog(Kind::SaveFile, r.prompt, r.fileName);
}

std::optional<std::string> ScriptedUi::folderDialog(const FolderDialogRequest& r)
{
    return dialog(Kind::Folder, r.title, r.folder);
}

std::optional<std::string> ScriptedUi::inputBox(const InputBoxRequest& r)
{
    return dialog(Kind::Input, r.prompt, r.title);
}

int ScriptedUi::popupMenu(const std::vector<PopupItem>& items)
{
    // The whole menu is matched as one text, its prompts joined in order, such as
    // "Cut|Copy|Paste", so a fragment can span neighbouring rows.
    std::string prompts;
    for (const auto& i : items)
        prompts += (prompts.empty() ? "" : "|") + i.prompt;
    int row = 0;
    if (auto e = next(Kind::Menu, prompts)) {
        // Row 0 means nothing chosen and fits any menu. Otherwise the range is tested before items
        // is indexed: with three items, row 3 reads items[2] and row 4 is refused. Disabled rows
        // and separators are refused too, as a user could not pick them.
        const bool valid = e->answer == 0 || (e->answer > 0 && static_cast<size_t>(e->answer) <= items.size() &&
                                              items[static_cast<size_t>(e->answer) - 1].enabled &&
                                              !items[static_cast<size_t>(e->answer) - 1].separator);
        if (!valid)
            fail("row " + std::to_string(e->answer) + " of the menu \"" + prompts + "\" cannot be chosen");
        else
            row = e->answer;
    }
    shown_.push_back({Kind::Menu, prompts, {}, 0, 0, items, row, std::nullopt});
    return row;
}

int ScriptedUi::inkey(std::optional<double> timeoutSeconds)
{
    inkeys_.push_back(timeoutSeconds);
    // A queued key is also passed to noteKey before its code is returned. The call was logged
    // above whether or not a key is found.
    if (auto s = keyboard().takeNext()) {
        keyboard().noteKey(*s);
        return keyCode(*s);
    }
    // With no key queued, only a time-out of exactly 0 fails in strict mode; nullopt or a value
    // such as 2.5 gives 0, meaning no key.
    if (strict_ && timeoutSeconds && *timeoutSeconds == 0)
        fail("a key is read without a time-out and the keyboard buffer is empty");
    return 0;
}

} // namespace kw::rt
