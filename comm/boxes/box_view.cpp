/*
 * Derives from one BoxView what the browser needs to know about a folder: its path, the target of
 * a move, its description, its box word and the name of its sort value. The view itself comes from
 * globals or from a word. The paths are built anew from the globals at each call, so a change of
 * vendor path shows at the next call.
 */
#include "comm/boxes/box_view.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_file.h"
#include "core/utilities/utilities_text.h"
#include "runtime/value/text_case.h"

namespace kw::comm {

namespace {

std::string boxName(Box b)
{
    switch (b) {
    case Box::Inbox: return "Inbox";
    case Box::Docbox: return "Docbox";
    case Box::Outbox: break;
    }
    return "Outbox";
}

} // namespace

BoxView boxViewFromGlobals()
{
    BoxView v;
    const std::string word = rt::upperAscii(rt::trimmed(core::globalText("in_out")));
    v.box = word == "INBOX" ? Box::Inbox : word == "DOCBOX" ? Box::Docbox : Box::Outbox;
    v.other = !rt::trimmed(core::globalText("box_ar")).empty();
    return v;
}

bool boxViewFromWord(std::string_view wordIn, BoxView& view)
{
    // An unknown word leaves the caller's view as it was.
    const std::string word = rt::upperAscii(rt::trimmed(wordIn));
    if (word == "OUTBOX")
        view = {Box::Outbox, false};
    else if (word == "INBOX")
        view = {Box::Inbox, false};
    else if (word == "DOCBOX")
        view = {Box::Docbox, false};
    else if (word == "MYDOCS")
        view = {Box::Docbox, true};
    else
        return false;
    return true;
}

std::string boxVendorFolder()
{
    std::string f = rt::trimmed(core::globalText("avc_path"));
    // All trailing backslashes go and one is put back, so the path ends in exactly one. An empty
    // path stays empty instead of becoming the root.
    while (!f.empty() && f.back() == '\\')
        f.pop_back();
    return f.empty() ? f : f + "\\";
}

std::string myDocumentsKwanta()
{
    std::string f = core::syswind(5);
    while (!f.empty() && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    return f + "\\Kwanta\\";
}

std::string shownFolder(const BoxView& v)
{
    if (v.box == Box::Docbox)
        return v.other ? myDocumentsKwanta() : boxVendorFolder() + "Docbox\\";
    return boxVendorFolder() + boxName(v.box) + (v.other ? "\\archive\\" : "\\");
}

std::string moveTarget(const BoxView& v)
{
    if (v.box == Box::Docbox)
        return boxVendorFolder() + "OUTBOX\\";
    // Flipping the other side gives the target: Inbox moves to Inbox\archive, and Inbox\archive
    // back to Inbox.
    return shownFolder({v.box, !v.other});
}

std::string folderDescription(const BoxView& v)
{
    if (v.box == Box::Docbox && v.other) {
        std::string f = myDocumentsKwanta();
        // Takes off the closing backslash, because makeBoxArray puts "..." right after the
        // description.
        f.pop_back();
        return f;
    }
    return boxName(v.box) + (v.other ? " Archive" : "");
}

std::string sortValueName(const BoxView& v)
{
    // Tested before the switch, since both document folders share Box::Docbox and would get the
    // same sort value.
    if (v.box == Box::Docbox && v.other)
        return "sort_mydocs";
    switch (v.box) {
    case Box::Inbox: return "sort_inbox";
    case Box::Docbox: return "sort_docbox";
    case Box::Outbox: break;
    }
    return "sort_outbox";
}

std::string boxWord(const BoxView& v)
{
    if (v.box == Box::Docbox && v.other)
        return "MYDOCS";
    return rt::upperAscii(boxName(v.box));
}

} // namespace kw::comm
