#include "comm/import/inbox_steps.h"

#include "comm/import/import_all.h"
#include "comm/import/table_import.h"
#include "core/errors/error_handler.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "runtime/expr/error_model.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kVendorLocation = 1;

struct InboxHand {
    std::optional<InboxFile> file;
    std::optional<ImportRule> rule;
    std::optional<InboxCopy> copy;
};

InboxHand& hand() { return rt::Runtime::current().service<InboxHand>(); }

// The step that failed, as the edition's hook sees it.
int askEdition(const rt::RuntimeError& e, const char* routine)
{
    rt::ErrorInfo info = rt::errorInfoOf(e);
    if (info.routine.empty())
        info.routine = routine;
    if (info.workArea == 0)
        info.workArea = rt::workAreas().selected();
    try {
        return core::askEditionAbout(info);
    } catch (const rt::RuntimeError&) {
        return 0; // a hook that fails answers nothing; the step's own handling follows
    }
}

} // namespace

InboxFileInHand::InboxFileInHand(const InboxFile& file) : file_(hand().file), rule_(hand().rule)
{
    hand().file = file;
    hand().rule.reset();
}

InboxFileInHand::~InboxFileInHand()
{
    hand().file = file_;
    hand().rule = rule_;
}

void InboxFileInHand::setRule(const ImportRule& rule) { hand().rule = rule; }

InboxCopyInHand::InboxCopyInHand(const InboxCopy& copy) : before_(hand().copy) { hand().copy = copy; }

InboxCopyInHand::~InboxCopyInHand() { hand().copy = before_; }

void setInboxValue(std::string_view name, const Value& v)
{
    rt::Globals& g = core::programRuntime().globals;
    if (g.exists(name))
        g.assign(name, v);
    else
        g.setPublic(name, v);
}

void setFileFlag(const char* name, bool on) { setInboxValue(name, Value::logical(on)); }

bool fileFlag(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isLogical() && v.logical();
}

void resetFileFlags()
{
    setFileFlag(kOkArchive, false);
    setFileFlag(kOkErase, false);
}

std::optional<std::string> runInboxStep(const char* routine, const char* flag, const std::function<void()>& step,
                                        const std::function<void()>& undo)
{
    for (;;) {
        try {
            step();
            return std::nullopt;
        } catch (const rt::RuntimeError& e) {
            const int answer = askEdition(e, routine);
            if (answer == 1) {
                if (undo)
                    undo();
                continue;
            }
            if (answer != 2)
                setFileFlag(flag, false);
            return std::string(e.what());
        }
    }
}

std::string moveRefused(const ImportRule& rule)
{
    const int location = rule.location();
    const bool allowed = rule.recno == 0 ? location == kVendorLocation : moveLocationAllowed(location);
    if (rule.isMove() && allowed)
        return {};
    if (!rule.isMove())
        return "its rule takes it into a table, not into a folder.";
    return "its rule moves it to location " + std::to_string(location) + ", which a received rule may not name.";
}

InboxFile inboxFileInHand(const char* routine)
{
    if (hand().file)
        return *hand().file;
    const std::string name = rt::upperAscii(rt::trimmed(core::globalText("log_fname")));
    if (name.empty())
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               std::string(routine) + ": no inbox file is in hand (log_fname is empty).");
    if (!plainInboxName(name))
        throw rt::RuntimeError(rt::err::InvalidPath,
                               std::string(routine) + ": " + name + " is not a plain file name.");
    for (const rt::DirEntry& e : rt::listFolder(inboxFolder() + name))
        if (e.name == name) {
            InboxFile f;
            f.entry = e;
            f.name = splitInboxName(e.name);
            return f;
        }
    throw rt::RuntimeError(rt::err::FileNotFound,
                           std::string(routine) + ": the inbox file " + name + " does not exist.");
}

ImportRule inboxRuleInHand()
{
    if (hand().rule)
        return *hand().rule;
    ImportRule none;
    none.workArea = 1; // a table, so no folder of a rule is assumed
    return none;
}

bool iimovefile(int kind)
{
    const InboxFile f = inboxFileInHand("IIMOVEFILE");
    switch (kind) {
    case 1: {
        const ImportRule rule = inboxRuleInHand();
        if (const std::string why = moveRefused(rule); !why.empty()) {
            refuseInboxFile(f.entry.name, why, rt::err::InvalidPath);
            return false;
        }
        return moveInboxFile(f, MoveKind::Location, core::locationFolder(rule.location(), core::activeVendorPlace()));
    }
    case 2: return moveInboxFile(f, MoveKind::Archive);
    case 3: return moveInboxFile(f, MoveKind::NoClue);
    default:
        throw rt::RuntimeError(rt::err::InvalidArgument, "IIMOVEFILE: the target kind must be 1, 2 or 3.");
    }
}

bool iimoverase()
{
    if (!hand().copy)
        throw rt::RuntimeError(rt::err::InvalidArgument, "IIMOVERASE: no inbox file is being moved.");
    const InboxCopy c = *hand().copy;
    const std::string from = inboxFolder() + c.source.actualName;
    if (!rt::fileExists(from))
        return false;
    setFileFlag(kOkErase, true);
    auto failed = [&](const std::string& why) {
        core::setmess("_KWA0IMPCF", Value(), {}, c.source.name + ": " + why);
        return false;
    };
    if (const auto why = runInboxStep("IIMOVERASE", kOkErase, [&] {
            rt::makeFolder(c.folder);
            rt::copyFile(from, c.folder + c.source.name);
        }))
        return failed(*why); // never erased: the file is not where it was to go
    if (c.kind == MoveKind::Location)
        return true;
    if (!fileFlag(kOkErase))
        return false;
    if (const auto why = runInboxStep("IIMOVERASE", kOkErase, [&] { rt::eraseFile(from); }))
        return failed(*why);
    return true;
}

void iiclueless() { setAside(inboxFileInHand("IICLUELESS")); }

std::optional<std::string> iiappefrom()
{
    const InboxFile f = inboxFileInHand("IIAPPEFROM");
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(areas.selected()))
        throw rt::RuntimeError(rt::err::NoTableOpen, "IIAPPEFROM: no table is open in the selected work area.");
    return appendInboxFile(areas.current(), inboxRuleInHand(), inboxPath(f));
}

void iidflag(bool remove)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(areas.selected()))
        throw rt::RuntimeError(rt::err::NoTableOpen, "IIDFLAG: no table is open in the selected work area.");
    dflagRows(areas.current(), remove);
}

void iigetridof()
{
    rt::Globals& g = core::programRuntime().globals;
    g.release(kOkArchive);
    g.release(kOkErase);
}

} // namespace kw::comm
