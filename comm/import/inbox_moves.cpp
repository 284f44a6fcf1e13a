#include "comm/import/inbox_moves.h"

#include "comm/import/inbox_steps.h"
#include "core/errors/error_log.h"
#include "core/exchange/exchange_log.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

namespace kw::comm {

using rt::Value;

constexpr int kInformationBox = 64; // OK with the information icon

namespace {

std::string vendorFolder()
{
    std::string f = core::trimmed(core::globalText("avc_path"));
    if (f.empty())
        f = core::vc_id_path();
    while (!f.empty() && f.back() == '\\')
        f.pop_back();
    return f + "\\";
}

void noteForLog(const rt::DirEntry& e)
{
    setInboxValue("log_fname", Value::character(e.name));
    setInboxValue("log_fsize", Value::numeric(static_cast<double>(e.size), 0));
    setInboxValue("log_fdate", Value::date(e.date));
    setInboxValue("log_ftime", Value::character(e.time));
}

// One copy (and erase) through iimoverase; the log row only when the file
// reached the folder and, where asked, left the inbox.
bool copyOne(const rt::DirEntry& e, MoveKind kind, const std::string& folder)
{
    const InboxCopyInHand copy(InboxCopy{e, kind, folder});
    if (!iimoverase())
        return false;
    if (kind != MoveKind::Location) {
        noteForLog(e);
        core::log_record("I", kind == MoveKind::Archive ? "A" : "N");
    }
    return true;
}

} // namespace

std::string inboxFolder() { return vendorFolder() + "inbox\\"; }
std::string archiveFolder() { return inboxFolder() + "archive\\"; }
std::string noClueFolder() { return inboxFolder() + "no-clue\\"; }

std::string inboxPath(const InboxFile& f) { return inboxFolder() + f.entry.actualName; }

bool moveInboxFile(const InboxFile& f, MoveKind kind, const std::string& folder)
{
    const std::string target = kind == MoveKind::Archive  ? archiveFolder()
                               : kind == MoveKind::NoClue ? noClueFolder()
                                                          : folder;
    const bool moved = copyOne(f.entry, kind, target);
    if (f.alone || !f.name.usable())
        return moved;
    for (const char* companion : {".FPT", ".CDX"}) {
        const std::string own = f.name.base + companion;
        if (own == f.name.name)
            continue;
        for (const rt::DirEntry& c : rt::listFolder(inboxFolder() + own))
            if (c.name == own)
                copyOne(c, kind, target);
    }
    return moved;
}

void setAside(const InboxFile& f)
{
    const InboxFileInHand inHand(f);
    if (moveInboxFile(f, MoveKind::NoClue))
        rt::ui().messageBox(f.entry.name + " is of unknown origin and has been moved to sub-directory \\NO-CLUE...",
                            kInformationBox, "Unknown File", 20000);
    // else gone already, or the copy failed (the status line says so): it stays
    iigetridof();
}

void refuseInboxFile(std::string_view name, const std::string& why, int number)
{
    core::ErrorLogRow row;
    row.message = "Inbox file " + std::string(name) + " was not imported: " + why;
    row.number = number;
    row.routine = "IMPORTFILE";
    try {
        core::appendErrorLog(row);
    } catch (const rt::RuntimeError&) {
        // The status line still tells; the file stays in the inbox either way.
    }
    core::setmess("_KWA0IMPRF", Value(), {}, std::string(name) + ": " + why);
}

} // namespace kw::comm
