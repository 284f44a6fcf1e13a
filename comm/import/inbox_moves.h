#pragma once
// Moving inbox files: a copy that keeps the file's time, then, for the
// archive and no-clue folders, the erase of the source and one exchange-log
// row ("I" and "A" or "N") per file. A file's memo (.FPT) and index (.CDX)
// companions of the same base name travel with it. A copy that fails leaves
// the source where it was and logs nothing.
#include "comm/import/inbox_names.h"
#include "runtime/os/files.h"

#include <string>
#include <string_view>

namespace kw::comm {

// One file of the inbox listing.
struct InboxFile {
    rt::DirEntry entry; // name (upper case) and actualName (on disk)
    InboxName name;
    bool alone = false; // a memo or index file set aside on its own: no companions
};

enum class MoveKind { Location = 1, Archive = 2, NoClue = 3 };

// The vendor folder's inbox and its two sub-folders, with backslashes.
std::string inboxFolder();
std::string archiveFolder();
std::string noClueFolder();

// The inbox path of the file as it is spelt on disk.
std::string inboxPath(const InboxFile& f);

// Copies the file (and its companions) into the folder (with its trailing
// backslash); for Archive and NoClue the sources are erased and logged.
// Answers whether the file itself reached the folder (and, where asked,
// left the inbox).
bool moveInboxFile(const InboxFile& f, MoveKind kind, const std::string& folder = {});

// Sets a file aside into inbox\no-clue\ and shows the "Unknown File" notice.
void setAside(const InboxFile& f);

// A file the import will not touch (a hostile name, a rule that leads
// outside the vendor's folder and tables, a damaged table, a target that
// cannot be opened): the reason goes into the error log and the file stays.
void refuseInboxFile(std::string_view name, const std::string& why, int number);

} // namespace kw::comm
