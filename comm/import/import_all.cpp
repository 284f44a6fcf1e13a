/*
 * Empties the inbox: each file is matched to an import rule and then either moved as a whole or
 * read into a table. importall lists the files oldest first, takes out the summary and success
 * flag files, and sends the rest through routeFile, the definitions file before the others because
 * the later ones are matched against it. Work area 41 with the definitions is opened for short
 * stretches and closed before a step that may replace or use that table. When files were routed,
 * importprgs runs the follow-up programs and clears the import flags, and the vendor is set up
 * again last.
 */
#include "comm/import/import_all.h"

#include "comm/export/file_sorter.h"
#include "comm/import/inbox_moves.h"
#include "comm/import/inbox_steps.h"
#include "comm/import/table_import.h"
#include "comm/vendor_tables/vendor_tables.h"
#include "core/errors/error_log.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_system.h"
#include "core/vendor_setup/vendor_setup.h"
#include "lists/built/list_build.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/text_case.h"

#include <algorithm>

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kImportDefinitionsArea = 41;
constexpr int kProgramSwitch = 1;
// Compared with a table's location in the dictionary; importall also passes it negated as the work
// area of the summary and definitions files.
constexpr int kVendorLocation = 1;
constexpr int kListDefinitionsArea = 23;
// In upper case, as it is compared directly with listed names.
constexpr const char* kDefinitionsFile = "XXIMPORT.DBF";
constexpr const char* kAfterImportList = "_R760RV5IY";

// A field an older vendor table lacks counts as empty.
std::string vendorText(const char* field)
{
    core::vendorField("V_ID"); // opens the vendor table when needed
    if (rt::workAreas().at(core::kVendorArea).table().fieldIndex(field) < 0)
        return {};
    const Value v = core::vendorField(field);
    // Upper case lets the result be compared with listed file names; a field that is not text
    // counts as empty too.
    return v.isCharacter() ? rt::upperAscii(core::trimmed(v.text())) : std::string();
}

// The definitions, open while one file is routed.
class Definitions {
public:
    // Does not throw on a runtime error: the reason is kept in why_, so callers must ask open()
    // before they use area().
    Definitions()
    {
        try {
            core::xxopen(kImportDefinitionsArea, true);
        } catch (const rt::RuntimeError& e) {
            why_ = e.what();
        }
        // Opening can also end without an error and without a table, so the work area itself is
        // checked.
        if (why_.empty() && !rt::workAreas().used(kImportDefinitionsArea))
            why_ = "the import definitions (work area 41) could not be opened.";
    }
    ~Definitions()
    {
        try {
            if (rt::workAreas().used(kImportDefinitionsArea))
                rt::workAreas().close(kImportDefinitionsArea);
        } catch (const rt::RuntimeError&) {
        }
    }
    bool open() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    rt::WorkArea& area() { return rt::workAreas().at(kImportDefinitionsArea); }

private:
    std::string why_;
};

// A received definitions table must be one: it is read whole before it
// replaces the definitions in force.
std::string unreadableDefinitions(const std::string& path)
{
    try {
        const std::optional<std::string> native = rt::resolveExisting(path);
        if (!native)
            return "the file is no longer in the inbox.";
        auto t = rt::TableFile::open(*native, rt::OpenMode::Shared, true);
        if (!t->warnings().empty())
            return "the table is damaged: " + t->warnings().front() + ".";
        // Fields the rules are read from; a table without one of them could not route later files.
        for (const char* f : {"IMP_FNAME", "IMP_FEXT", "IMP_KW", "IMP_WAN"})
            if (t->fieldIndex(f) < 0)
                return std::string("it is not a table of import definitions (no field ") + f + ").";
        // Going to each record makes a row that cannot be read fail here, where the error becomes
        // the reason. A table with no rows passes.
        for (uint32_t n = 1; n <= t->recordCount(); ++n)
            t->go(n);
        // Closed before answering, because routeFile moves this file next.
        t->close();
    } catch (const rt::RuntimeError& e) {
        return e.what();
    }
    return {};
}

// The table of a rule must be one of the vendor's own (location 1); of the
// installation's control tables only the pick-list definitions take rows
// from head office, by key or appended, never replaced whole.
std::string targetRefused(const ImportRule& rule)
{
    core::DictionaryRow row;
    const std::string area = "its rule names work area " + std::to_string(rule.workArea);
    if (!core::dictionaryRow(rule.workArea, row))
        return area + ", which has no table.";
    // A rule for work area 23 passes with keys or with new rows allowed. With neither it would
    // mean replacing the whole table, and it is refused.
    const bool listDefinitions = rule.workArea == kListDefinitionsArea && (!rule.keys.empty() || rule.newRows);
    if (row.dl != kVendorLocation && !listDefinitions)
        return area + " (" + row.db + "), which is not one of the vendor's data tables.";
    return {};
}

InboxFile inboxFile(const rt::DirEntry& e)
{
    InboxFile f;
    f.entry = e;
    f.name = splitInboxName(e.name);
    return f;
}

// After the rows were taken in, the file must leave the inbox, or the next
// import would take them in again: archived, else renamed so that no rule
// knows it.
void archiveTaken(const InboxFile& f)
{
    // No file is passed: the call works on the file that routeFile has put in hand.
    if (iimovefile(2))
        return;
    // ORDERS.343 becomes ORDERS.343.IMPORTED, which changes its extension.
    const std::string aside = f.entry.name + ".IMPORTED";
    try {
        rt::moveFile(inboxPath(f), inboxFolder() + aside);
        // The refusal serves as the report here; the rows stay imported.
        refuseInboxFile(f.entry.name,
                        "its rows were imported but it could not be archived; it was renamed " + aside + ".",
                        rt::err::IoFailure);
    } catch (const rt::RuntimeError& e) {
        refuseInboxFile(f.entry.name,
                        std::string("its rows were imported but it could neither be archived nor renamed: ") + e.what(),
                        e.number());
    }
}

// ok_archive and ok_erase belong to the one file.
struct FileFlags {
    // Starts each file with fresh flags, and the destructor runs iigetridof on every way out of
    // routeFile, early returns included.
    FileFlags() { resetFileFlags(); }
    ~FileFlags()
    {
        try {
            iigetridof();
        } catch (const rt::RuntimeError&) {
        }
    }
};

// A fixedKind above 0 supplies the rule directly, so the summary and definitions files are handled
// without a definitions table. Otherwise the rule is looked up by base name and extension, and a
// file without a rule is set aside.
void routeFile(const InboxFile& f, int fixedKind, int fixedWorkArea, std::string_view fixedDescription)
{
    // Order matters: locals go in reverse, so the flags' clean-up runs while this file is still in
    // hand.
    InboxFileInHand inHand(f);
    const FileFlags flags;
    if (!f.name.usable()) {
        setAside(f);
        return;
    }
    ImportRule rule;
    std::optional<Definitions> defs;
    if (fixedKind > 0) {
        rule.workArea = fixedWorkArea;
        rule.description = std::string(fixedDescription);
    } else {
        defs.emplace();
        if (!defs->open()) {
            refuseInboxFile(f.entry.name, defs->why(), rt::err::FileNotFound);
            return;
        }
        std::optional<ImportRule> found = findImportRule(defs->area(), f.name.base, f.name.extension, kProgramSwitch);
        if (!found) {
            // Closes the definitions before the file is set aside.
            defs.reset();
            setAside(f);
            return;
        }
        rule = *found;
    }
    // The file in hand needs its rule before iimovefile is called below.
    inHand.setRule(rule);
    const std::string label = rule.description + " - " + rt::lowerAscii(f.entry.name) + " ";
    core::setmess(rule.isMove() ? "_01U0JQYDO" : "_01U0JVWB4", Value(), {}, label);

    if (rule.isMove()) {
        if (const std::string why = moveRefused(rule); !why.empty()) {
            refuseInboxFile(f.entry.name, why, rt::err::InvalidPath);
            return;
        }
        // The name is tested as well because the summary file also comes with a fixed kind. The
        // check must precede the move, which would overwrite the definitions in force.
        if (fixedKind > 0 && f.entry.name == kDefinitionsFile)
            if (const std::string why = unreadableDefinitions(inboxPath(f)); !why.empty()) {
                refuseInboxFile(f.entry.name, why, rt::err::NotATable);
                return;
            }
        defs.reset(); // the definitions file may be the one replaced
        if (!iimovefile(1))
            return; // stays in the inbox for the next import
        // The archive step follows once the move has succeeded.
        iimovefile(2);
        // Opened anew, as the move may have put another definitions table in place.
        Definitions after;
        if (!after.open())
            return;
        // A fixed rule was not read from a definitions row, so there is no row to mark; all flags
        // are cleared instead.
        if (fixedKind > 0)
            setAllImportFlags(after.area(), false);
        else
            setImportFlag(after.area(), rule.recno);
        return;
    }

    if (const std::string why = targetRefused(rule); !why.empty()) {
        refuseInboxFile(f.entry.name, why, rt::err::InvalidPath);
        return;
    }
    defs.reset();
    const TableImportResult r = importIntoTable(rule, inboxPath(f), label);
    // Nothing was read in this case, so the import flag stays as it is and the user is not asked.
    if (r.outcome == TableImport::NotOpened) {
        refuseInboxFile(f.entry.name, r.why, rt::err::FileNotFound);
        return;
    }
    // ok_archive is read here: the error path, or the edition's hook asked
    // about the failure, may have cleared it.
    if (r.outcome == TableImport::Taken) {
        // With ok_archive cleared, the file is not archived here even though its rows were taken.
        if (fileFlag(kOkArchive))
            archiveTaken(f);
    } else {
        refuseInboxFile(f.entry.name, r.why, rt::err::ReadError);
        // A cleared flag after a failed read leaves the choice to the user: Yes sets it again and
        // the file is archived below, another answer skips the archive. With the flag still set,
        // the file is archived without a question.
        if (!fileFlag(kOkArchive)) {
            // The public variable exists just while the message box is up.
            core::setPublic("gcfxname", Value::character(f.entry.name));
            const int answer = core::messbox("_01V0OARUS");
            core::programRuntime().globals.release("gcfxname");
            setFileFlag(kOkArchive, answer == rt::answer::Yes);
        }
        if (fileFlag(kOkArchive))
            iimovefile(2);
    }
    // Reached after a failed read too, so the rule is marked in both cases.
    Definitions after;
    if (after.open())
        setImportFlag(after.area(), rule.recno);
}

// The program of a name from received data runs only when the program has it.
void runNamedProgram(const std::string& name, const char* from)
{
    // An empty name means no program was set, which is not an error.
    if (name.empty())
        return;
    if (!core::hasProcedure(name) && !core::hasProgram(name)) {
        refuseInboxFile(name, std::string("the program named by ") + from + " does not exist in this program.",
                        rt::err::FileNotFound);
        return;
    }
    core::callProcedure(name);
}

} // namespace

// A number not listed answers false, 1 and negative values included, so a new location needs its
// own case here.
bool moveLocationAllowed(int location)
{
    switch (location) {
    case 4:  // update\: update packages
    case 5:  // repbox\<vrep_box>\: the representative's box
    case 6:  // bitmaps\: pictures
    case 10: // docbox\: documents
    case 11: // sublists\: sub-list pages
    case 13: // inbox\XML\ //
        return true;
    default: return false;
    }
}

void importfile(std::string_view name, int fixedKind, int fixedWorkArea, std::string_view fixedDescription)
{
    const std::string wanted = rt::upperAscii(core::trimmed(name));
    // Checked before the name becomes part of the listing pattern. A plain name that is not in the
    // inbox ends the call without a message.
    if (!plainInboxName(wanted)) {
        refuseInboxFile(wanted, "its name is not a plain file name.", rt::err::InvalidPath);
        return;
    }
    for (const rt::DirEntry& e : rt::listFolder(inboxFolder() + wanted))
        if (e.name == wanted) {
            routeFile(inboxFile(e), fixedKind, fixedWorkArea, fixedDescription);
            return;
        }
}

void importprgs()
{
    try {
        // Fills xximpprgs and its row count noipg, which are read just below.
        lists::makearray(kAfterImportList);
        rt::Globals& g = core::programRuntime().globals;
        const Value count = core::globalValue("noipg");
        // A count that is not a number means no rows.
        const int rows = count.isNumber() ? static_cast<int>(count.number()) : 0;
        std::vector<std::string> names;
        for (int r = 1; r <= rows; ++r) {
            const Value v = g.element("xximpprgs", r, 2);
            names.push_back(v.isCharacter() ? core::trimmed(v.text()) : std::string());
        }
        // The names were copied first, so the shared array can go before a program runs and
        // perhaps builds it again.
        g.release("xximpprgs");
        for (const std::string& n : names)
            runNamedProgram(n, "the after-import list");
    } catch (const rt::RuntimeError& e) {
        // An error in one program ends the loop, so the names after it do not run. The flags below
        // are cleared all the same.
        refuseInboxFile(kAfterImportList, std::string("the after-import programs stopped: ") + e.what(), e.number());
    }
    Definitions defs;
    if (defs.open())
        setAllImportFlags(defs.area(), false);
}

// With ask set, the user must agree before the waiting files are routed; closeVendor closes the
// vendor's tables for that time.
void importall(bool closeVendor, bool ask)
{
    core::out_or_arc();
    // Held until importall returns, so the log stays in use while files are routed and programs
    // run.
    const core::TableUse log(core::kExchangeLogArea, core::TableUse::Open::Always);

    std::vector<rt::DirEntry> listed = rt::listFolder(inboxFolder() + "*.*");
    sortOldestFirst(listed);
    std::vector<InboxFile> files;
    for (const rt::DirEntry& e : listed) {
        if (plainInboxName(e.actualName) && plainInboxName(e.name))
            files.push_back(inboxFile(e));
        else
            refuseInboxFile(e.name, "its name is not a plain file name.", rt::err::InvalidPath);
    }
    auto takeOut = [&files](const std::string& name) -> std::optional<InboxFile> {
        const auto it =
            std::find_if(files.begin(), files.end(), [&](const InboxFile& f) { return f.entry.name == name; });
        if (it == files.end())
            return std::nullopt;
        // Copied before erasing, since erase destroys the entry the iterator points to.
        InboxFile f = *it;
        files.erase(it);
        return f;
    };

    // The summary file is held back until the success flag says the inbox is whole.
    const std::string summaryName = vendorText("VIMP_CSF");
    std::optional<InboxFile> summary;
    if (!summaryName.empty())
        summary = takeOut(summaryName);

    const std::string flagName = vendorText("VIMP_DSF");
    // Taking the flag file out also keeps it from being routed as data. If three files wait
    // without it, the message shows 3 and nothing is imported; the summary file is not in that
    // count.
    if (!flagName.empty() && !files.empty() && !takeOut(flagName)) {
        core::messbox("_SAR0T0S0U", Value::numeric(static_cast<double>(files.size()), 0));
        return;
    }
    // Comes before the question, so the summary is routed even when the user then declines the
    // import.
    if (summary) {
        core::setPublic("log_fname", Value::character(summary->entry.name));
        routeFile(*summary, 1, -kVendorLocation, "Communications Summary File");
    }

    bool goOn = true;
    if (ask) {
        if (files.empty()) {
            core::messbox("_SAR0TGE61");
            goOn = false;
        } else {
            goOn = core::messbox("_SAR0TKPXQ", Value::numeric(static_cast<double>(files.size()), 0)) == rt::answer::Yes;
        }
    }
    bool closedVendor = false;
    size_t routed = 0;
    if (goOn && !files.empty()) {
        core::waitwin("_01V0J8BMS");
        if (closeVendor) {
            venclose();
            // Remembered so that the vendor is set up again at the end only if it was closed here.
            closedVendor = true;
        }
        // Pass 1, newest first: the definitions file before anything else;
        // memo and index files stay only beside a file of their base name.
        for (size_t i = files.size(); i-- > 0;) {
            // A copy, because the entry is erased before it is used. Erasing at i moves just the
            // entries already visited, so the backward loop stays valid.
            const InboxFile f = files[i];
            const std::string& name = f.entry.name;
            if (name == kDefinitionsFile) {
                files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
                routeFile(f, 1, -kVendorLocation, "Import Definitions File");
            } else if (name == "XXIMPORT.FPT" || name == "XXIMPORT.CDX") {
                // The memo and index of the definitions table are dropped from the list, as they
                // belong to that file and are not routed on their own.
                files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (isCompanionName(name)) {
                files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
                // Cuts off the dot and the three-letter extension: ORDERS.FPT gives ORDERS.
                const std::string base = name.substr(0, name.size() - 4);
                // Companions are left out of the search, so a memo and an index file cannot
                // justify each other when their table is absent.
                const bool travels = std::any_of(files.begin(), files.end(), [&](const InboxFile& o) {
                    return !isCompanionName(o.entry.name) && o.name.usable() && o.name.base == base;
                });
                if (!travels) {
                    InboxFile alone = f;
                    alone.alone = true;
                    setAside(alone);
                }
            }
        }
        // Pass 2, oldest first.
        for (const InboxFile& f : files)
            routeFile(f, 0, 0, {});
        // Counts what pass 1 left in the list, whether or not it was taken in. An inbox with just
        // a definitions file gives 0, and importprgs is skipped.
        routed = files.size();
        rt::ui().clearWaitWindow();
    }
    // The flag belongs to the files it vouched for: it goes once they were
    // routed, or when none waited; a declined import keeps it.
    if (!flagName.empty() && plainInboxName(flagName) && (goOn || files.empty()))
        rt::eraseFile(inboxFolder() + flagName);

    if (routed > 0)
        importprgs();
    // Runs after the after-import programs, and also when the import was declined, since the
    // summary was routed before the question.
    if (summary)
        runNamedProgram(vendorText("VIMP_PRG"), "the vendor's summary program");
    // Comes last, after the named programs have run.
    if (closedVendor)
        core::ven_setup();
}

} // namespace kw::comm
