#pragma once
// What a click on a link in an HTML pane may do. Pages are made from vendor
// templates filled with customer and order data, so a link is outside input:
// addresses and mail links open with the desktop's programs, files only when
// they lie inside the program folder and the page itself is a local one,
// anything else not at all.
#include <QUrl>

#include <optional>
#include <string>

namespace kw::rt {

enum class LinkAction {
    Anchor, // a place in the page itself
    Open,   // hand `target` to the desktop's shell open
    Refuse, // a file outside the program folder, or a kind of link not meant
};

struct LinkDecision {
    LinkAction action = LinkAction::Refuse;
    std::string target; // for Open: an address, or a platform path of an existing file
};

// `href` as the page holds it; `page` is the address (or file URL) of the page.
LinkDecision decideLink(const QString& href, const QUrl& page);

// The native path of a file or folder when it lies inside the program folder
// (also after following links), nothing otherwise or when it does not exist.
std::optional<std::string> insideProgramFolder(const std::string& nativePath);

} // namespace kw::rt
