/*
 * Chooses the caption for a message key and rewrites its access-key marks for Qt.
 */
#include "classes/base_form/captions.h"

#include "core/messages/messages.h"
#include "core/utilities/utilities_text.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

namespace kw::classes {

std::string captionByKey(std::string_view key, std::string_view designCaption)
{
    const std::string id = rt::trimmed(key);
    if (id.empty())
        return std::string(designCaption);
    const core::Message m = core::get_messag(id);
    if (!m.found) {
        // Only a key without a row is noted; a row whose text and title are both blank falls
        // through to the design caption silently.
        core::noteMissingMessage(id);
        return std::string(designCaption);
    }
    if (std::string text = rt::trimmed(m.text); !text.empty())
        return text;
    if (std::string title = rt::trimmed(m.title); !title.empty())
        return title;
    return std::string(designCaption);
}

QString mnemonicText(std::string_view caption)
{
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Example: "\<Save & Go" becomes "&Save && Go". A backslash without "<" after it, also at
        // the very end, is copied unchanged.
        if (caption[i] == '\\' && i + 1 < caption.size() && caption[i + 1] == '<') {
            out += '&';
            ++i;
        } else if (caption[i] == '&') {
            out += "&&";
        } else {
            out += caption[i];
        }
    }
    return rt::toQString(out);
}

QString plainText(std::string_view caption)
{
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Drops both characters of the mark; "&" stays single here, so "\<Save & Go" gives "Save &
        // Go".
        if (caption[i] == '\\' && i + 1 < caption.size() && caption[i + 1] == '<')
            ++i;
        else
            out += caption[i];
    }
    return rt::toQString(out);
}

} // namespace kw::classes
