/*
 * Expands "<%expr%>" placeholders by repeatedly taking the first one left in the text, asking the
 * caller's callback for its value and replacing its occurrences together. The escaping is part of
 * the control flow: an inserted value cannot contain a raw "<%" that the next pass would find.
 */
#include "mainwindow/panes/html_template.h"

#include "runtime/value/error.h"

namespace kw::mainwindow {

namespace {

size_t countOf(std::string_view text, std::string_view what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string expandTemplate(std::string_view templateText, const PlaceholderValue& value,
                           const PlaceholderFailure& failure)
{
    std::string text(templateText);
    // Counted once, before any replacement. "<%a%> <%a%> <%b%>" gives three passes: the first
    // replaces both a, the second replaces b, and the third finds nothing and ends.
    const size_t passes = countOf(text, "<%");
    for (size_t i = 0; i < passes; ++i) {
        const size_t open = text.find("<%");
        if (open == std::string::npos)
            break;
        const size_t close = text.find("%>", open + 2);
        if (close == std::string::npos)
            break;
        const std::string inner = text.substr(open + 2, close - open - 2);
        if (inner.empty())
            continue;
        std::string shown;
        try {
            shown = htmlEscaped(value(inner));
        } catch (const rt::RuntimeError& e) {
            // This text goes in as it is, so the failure callback must do its own escaping.
            shown = failure(inner, e.what());
        }
        replaceAll(text, "<%" + inner + "%>", shown);
    }
    return text;
}

} // namespace kw::mainwindow
