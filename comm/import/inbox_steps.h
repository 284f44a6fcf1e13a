#pragma once
// The inbox file in hand and the steps of its handling that edition and
// data code may call by name: copy it (iimovefile, iimoverase), set it
// aside (iiclueless), append it into the selected table (iiappefrom), act
// on the DFLAG rows (iidflag) and drop the file's two flags (iigetridof).
//
// Two global flags live while one file is handled: ok_archive (its rows
// were taken in: archive it) and ok_erase (the last copy succeeded: the
// source may go). Each is set true just before the step it guards and read
// just after it. A failure of the step is offered to the edition's error
// hook first (1 runs the step again, 2 goes on with the flag as the hook
// left it); otherwise the failure clears the flag. A failed copy never
// erases its source, whatever the flag says.
//
// Outside a routing the file in hand is the inbox file that the log value
// log_fname names (as the import sets it before a file is set aside).
#include "comm/import/import_rules.h"
#include "comm/import/inbox_moves.h"
#include "runtime/value/value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kw::comm {

inline constexpr const char* kOkArchive = "ok_archive";
inline constexpr const char* kOkErase = "ok_erase";

// While it lives, the file (and the rule routing it) is the one the named
// steps work on; the one before comes back when it goes.
class InboxFileInHand {
public:
    explicit InboxFileInHand(const InboxFile& file);
    ~InboxFileInHand();
    InboxFileInHand(const InboxFileInHand&) = delete;
    InboxFileInHand& operator=(const InboxFileInHand&) = delete;
    void setRule(const ImportRule& rule);

private:
    std::optional<InboxFile> file_;
    std::optional<ImportRule> rule_;
};

// The one copy iimoverase makes: the source entry into the folder.
struct InboxCopy {
    rt::DirEntry source;
    MoveKind kind = MoveKind::Location;
    std::string folder; // with its trailing backslash
};
// While it lives, iimoverase copies this.
class InboxCopyInHand {
public:
    explicit InboxCopyInHand(const InboxCopy& copy);
    ~InboxCopyInHand();
    InboxCopyInHand(const InboxCopyInHand&) = delete;
    InboxCopyInHand& operator=(const InboxCopyInHand&) = delete;

private:
    std::optional<InboxCopy> before_;
};

// A value of the import (a flag, a log value): a caller's own declaration
// of the name is the one set, else a public.
void setInboxValue(std::string_view name, const rt::Value& v);

// ok_archive / ok_erase: set, read (false when released), both declared
// false for a new file.
void setFileFlag(const char* name, bool on);
bool fileFlag(const char* name);
void resetFileFlags();

// Runs a step a failure may stop, as described above. Answers the
// failure's text, nothing when the step succeeded. `undo` runs before the
// step is run again.
std::optional<std::string> runInboxStep(const char* routine, const char* flag, const std::function<void()>& step,
                                        const std::function<void()>& undo = {});

// Why a move rule may not be followed ("" when it may): a received rule
// names only the vendor's own folders, a fixed-kind move (recno 0) only
// the vendor folder.
std::string moveRefused(const ImportRule& rule);

// For the named steps: the file in hand, and its rule (an empty one when
// none routes it: every field, a table file).
InboxFile inboxFileInHand(const char* routine);
ImportRule inboxRuleInHand();

// iimovefile (target kind 1, 2 or 3) on the file in hand: answers whether
// it reached the folder (and, for 2 and 3, left the inbox).
bool iimovefile(int kind);
// iimoverase: the copy in hand, with the same answer. Nothing when the
// source is gone.
bool iimoverase();
void iiclueless();
// iiappefrom: the file in hand into the selected table (see appendInboxFile).
std::optional<std::string> iiappefrom();
void iidflag(bool remove); // on the selected table
void iigetridof();

} // namespace kw::comm
