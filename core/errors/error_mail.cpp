/*
 * Turns error-log rows into an HTML mail and posts it as a web form. The script's address and the
 * recipients are read from the installation settings, the body is built from the sender and the
 * rows, errorMailFields puts body and recipients into the form, and postErrorMail sends it and
 * reduces the outcome to a yes or no. The functions keep no state between them; the caller carries
 * each result to the next.
 */
#include "core/errors/error_mail.h"

#include "core/vendor_setup/representative.h"
#include "runtime/store/ini_file.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::core {

namespace {

constexpr const char* kNbsp = "&nbsp;";

// Label and value go into the markup as they are, so the caller must escape the value first, as
// shown() does.
std::string row(std::string_view label, const std::string& value)
{
    return "<tr><td width=\"77\"><b><font color=\"#000080\">" + std::string(label) + "</font></b></td><td>" +
           value + "</td></tr>";
}

std::string emptyRow() { return "<tr><td>" + std::string(kNbsp) + "</td><td>" + kNbsp + "</td></tr>"; }

std::string shown(std::string_view text) { return htmlEscaped(rt::trimmed(text)); }

// Trimming makes a setting of blanks look the same as an empty one, which the callers test for.
std::string setting(const char* key, std::string_view fallback = {})
{
    return rt::trimmed(rt::readIniValue(kInstallationSettings, kErrorMailSection, key, fallback));
}

} // namespace

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the "&" of an entity just written is not escaped again: "<a&b"
    // becomes "&lt;a&amp;b".
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string errorMailBody(const MailSender& sender, const std::vector<MailedError>& rows)
{
    std::string body;
    for (const MailedError& e : rows) {
        const std::vector<std::string> lines = {
            "<table border=\"1\" width=\"33%\">",
            row("Vendor:", shown(sender.vendor)),
            row("Version:", shown(sender.version)),
            row("CPU #:", shown(sender.computerCode)),
            row("Name:", shown(sender.name)),
            emptyRow(),
            row("Date:", shown(e.date)),
            row("Time:", shown(e.time)),
            emptyRow(),
            row("Error #:", std::to_string(e.number)),
            row("Program:", shown(e.routine)),
            row("Line #:", std::to_string(e.line)),
            row("WA:", std::to_string(e.workArea)),
            row("Error:", shown(e.message)),
            row("Line:", shown(e.source)),
            row("Call Stack:", htmlEscaped(rt::trimmed(e.callStack) + " KWANTA.EXE | ")),
            "</table>",
        };
        // The last line gets no line break here because the paragraph that follows begins with its
        // own.
        for (size_t i = 0; i < lines.size(); ++i)
            body += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
        body += "\r\n<p>" + std::string(kNbsp) + "</p>\r\n";
    }
    return body;
}

std::string senderName(std::string_view name, std::string_view phone)
{
    std::string out;
    bool wordStart = true;
    for (const char c : rt::trimmed(name)) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (letter)
            out += wordStart ? rt::upperAscii(std::string(1, c)) : rt::lowerAscii(std::string(1, c));
        else
            out += c;
        // Only a space starts a new word: "ann-marie LEE" becomes "Ann-marie Lee", and a letter
        // after a digit or hyphen is made small.
        wordStart = c == ' ';
    }
    const std::string p = rt::trimmed(phone);
    if (!p.empty())
        out += " (" + p + ")";
    return out;
}

rt::FormFields errorMailFields(const MailSender& sender, const std::string& recipients, const std::string& body)
{
    // The message is taken as finished HTML; the other values are not escaped here, as they are
    // form fields and not part of the body.
    return {{"Receipient", recipients},
            {"SenderEmail", rt::trimmed(sender.email)},
            {"SenderName", senderName(sender.name, sender.phone)},
            {"Subject", "Kwanta Error Message - " + rt::trimmed(sender.vendorShortName)},
            {"Message", body}};
}

std::string errorMailAddress()
{
    std::string host = setting(kErrorMailHostKey);
    if (host.empty())
        return {};
    std::string script = setting(kErrorMailScriptKey, kDefaultErrorMailScript);
    // A script setting of blanks is empty after trimming and gets the default too.
    if (script.empty())
        script = kDefaultErrorMailScript;
    // Slashes at the end of the host are dropped so that exactly one stands before the script
    // name.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + "/" + script;
}

std::string errorMailRecipients() { return setting(kErrorMailRecipientsKey); }

bool postErrorMail(const std::string& address, const rt::FormFields& fields, const rt::HttpOptions& options)
{
    if (address.empty() || !rt::isWebAddress(address))
        return false;
    try {
        const rt::HttpAnswer answer = rt::httpPostMultipart(address, fields, options);
        // A success status alone is not enough: the script can answer 200 with another text, and
        // that counts as not sent.
        return answer.status >= 200 && answer.status < 300 && rt::trimmed(answer.body) == kErrorMailSent;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

} // namespace kw::core
