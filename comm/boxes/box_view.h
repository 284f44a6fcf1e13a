#pragma once
// Which folder the box browser shows: the outbox, the inbox or the document
// box of the active vendor, or the other side of it (the box's archive; for
// the document box the user's My Documents\Kwanta). The form reads it from
// the globals in_out and box_ar, the tagger browser from its box word.
#include <string>
#include <string_view>

namespace kw::comm {

enum class Box { Outbox, Inbox, Docbox };

struct BoxView {
    Box box = Box::Outbox;
    bool other = false; // archive shown; for the document box My Documents\Kwanta
};

// From in_out (without regard to case; anything unknown is the outbox) and
// box_ar (not empty: the other side).
BoxView boxViewFromGlobals();
// From "OUTBOX", "INBOX", "DOCBOX" or "MYDOCS"; false for anything else.
bool boxViewFromWord(std::string_view word, BoxView& view);

// The vendor folder with its trailing backslash.
std::string boxVendorFolder();
// The user's documents folder + "\Kwanta\".
std::string myDocumentsKwanta();
// The folder shown, with its trailing backslash.
std::string shownFolder(const BoxView& v);
// Where a move goes: the other side of box and archive; the outbox for
// either document folder.
std::string moveTarget(const BoxView& v);
// "Outbox", "Inbox Archive", ...; the full path for My Documents\Kwanta.
std::string folderDescription(const BoxView& v);
// The global that keeps the folder's saved sort.
std::string sortValueName(const BoxView& v);
// "OUTBOX", "INBOX", "DOCBOX", "MYDOCS".
std::string boxWord(const BoxView& v);

} // namespace kw::comm
