/*
 * Shows the timed box for faulty configuration data and puts the faulty value on the clipboard
 * first.
 */
#include "lists/listview_setup/programmer_message.h"

#include "lists/listview_setup/definition_text.h"
#include "runtime/os/desktop.h"
#include "runtime/ui/ui.h"

#include <string>

namespace kw::lists {

void programmer_message(std::string_view text, std::string_view clipboardValue)
{
    std::string shown(text);
    // Tested after trimming, so a blank value leaves the clipboard alone.
    const std::string value = trimmed(clipboardValue);
    if (!value.empty()) {
        rt::setClipboardText(value);
        shown += "\n\n_CLIPBOARD contains:  \"" + value + "\"";
    }
    rt::ui().messageBox(shown, kProgrammerMessageBox, kProgrammerMessageTitle, kProgrammerMessageTimeoutMs);
}

} // namespace kw::lists
