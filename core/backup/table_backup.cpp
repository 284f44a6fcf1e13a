/*
 * Copies the tables marked in the dictionary into a backup folder beside them. backup_scn first
 * settles whether it may run, then closes each marked area and hands its files to backUpTable,
 * which copies under temporary names and renames at the end. A table that fails is noted as text
 * and the loop goes on; the list is shown afterwards and returned. A menu run then reopens the
 * contact tables and runs ven_setup, whereas an automatic run leaves the closed areas closed.
 */
#include "core/backup/table_backup.h"

#include "core/messages/messages.h"
#include "core/startup/loop_state.h"
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_case.h"

namespace kw::core {

using rt::Value;

namespace {

// Just the .dbf has to exist; a table without a memo or index file is copied without it.
constexpr const char* kTableFiles[] = {".dbf", ".fpt", ".cdx"};
constexpr const char* kStagedSuffix = ".~kw";

void refreshScreen()
{
    if (auto* screen = qobject_cast<rt::Form*>(rt::toQObject(globalValue("go_scr"))))
        screen->Refresh();
}

struct MarkedTable {
    int wa = 0;
    int dl = 0;
    std::string db;
};

// The marked rows of the dictionary, in table order, without its own.
std::vector<MarkedTable> markedTables()
{
    rt::SelectionGuard keep(rt::workAreas());
    xxopen(kDictionaryArea);
    rt::WorkArea& db1 = rt::workAreas().at(kDictionaryArea);
    std::vector<MarkedTable> out;
    // A dictionary without this column yields an empty list, so no table is copied.
    if (db1.table().fieldIndex("DB1_BACKUP") < 0)
        return out;
    for (db1.goTop(); !db1.eof(); db1.skip(1)) {
        const Value marked = db1.value("DB1_BACKUP");
        const int wa = static_cast<int>(db1.value("WA").number());
        if (!marked.isLogical() || !marked.logical() || wa == kDictionaryArea)
            continue;
        std::string db = db1.value("DB").text();
        // An extension is added straight after the name, so "cust   " would otherwise become "cust
        // .dbf".
        db.erase(db.find_last_not_of(' ') + 1);
        out.push_back({wa, static_cast<int>(db1.value("DL").number()), db});
    }
    return out;
}

// Copies one table's files under temporary names, then puts them in place.
// A table that cannot be read keeps its previous copies.
void backUpTable(const std::string& folder, const std::string& db)
{
    const std::string source = folder + db;
    if (!rt::fileExists(source + ".dbf"))
        return;
    const std::string target = folder + "backup\\" + db;
    rt::makeFolder(folder + "backup");
    std::vector<std::string> staged;
    try {
        // Read through the table engine: a table another program holds, or
        // one that is damaged, fails here and never replaces a good copy.
        auto held = rt::TableFile::open(*rt::resolveExisting(source + ".dbf"), rt::OpenMode::Shared, true);
        for (const char* ext : kTableFiles) {
            if (!rt::fileExists(source + ext))
                continue;
            // For cust, the first copy is written as backup\cust.dbf.~kw. An extension is noted
            // once its copy has returned, so the renames below deal with finished copies.
            backup_cpy(source + ext, target + ext + kStagedSuffix);
            staged.push_back(ext);
        }
        held->close();
    } catch (const rt::RuntimeError&) {
        // The finished temporary copies are removed, and the error goes on to backup_scn, which
        // adds the table to its skipped list.
        for (const std::string& ext : staged)
            rt::eraseFile(target + ext + kStagedSuffix);
        throw;
    }
    // Runs after the copying is complete, so a failure at the .fpt leaves the previous .dbf, .fpt
    // and .cdx in place together.
    for (const std::string& ext : staged)
        rt::moveFile(target + ext + kStagedSuffix, target + ext);
}

void tellSkipped(const std::vector<std::string>& skipped)
{
    std::string list;
    for (const std::string& s : skipped)
        list += (list.empty() ? "" : "\r\n") + s;
    setPublic("gcskipped", Value::character(list));
    messbox("_KWA0BKERR");
    programRuntime().globals.release("gcskipped");
}

} // namespace

std::string stat79max(std::string_view text)
{
    if (text.size() <= 79)
        return std::string(text);
    // 76 characters plus three dots make 79: a text of 80 loses its last four characters to the
    // dots.
    return std::string(text.substr(0, 76)) + "...";
}

void backup_cpy(std::string_view source, std::string_view target)
{
    // A missing source is passed over without an error or a status text.
    if (!rt::fileExists(source))
        return;
    setmess("_01S0VW7G1", Value(), {}, rt::upperAscii(source));
    rt::copyFile(source, target);
}

std::vector<std::string> backup_scn(bool fromMenu)
{
    const std::string stopFile = backup_ini();
    const bool stopped = rt::fileExists(stopFile);
    if (fromMenu) {
        if (stopped) {
            messbox("_SAM0RNEJW");
            if (messbox("_SAM0S9H5X") == rt::answer::Yes) {
                // oc becomes 1 when the stop file is removed and 2 at either refusal. It is not
                // touched when there was no stop file and the backup goes ahead.
                setPublic("oc", Value::integer(1));
                rt::eraseFile(stopFile);
            } else {
                setPublic("oc", Value::integer(2));
                messbox("_SAM0SLAAW");
                refreshScreen();
                return {};
            }
        }
        if (messbox("_SAM0TYF49") == rt::answer::No) {
            setPublic("oc", Value::integer(2));
            refreshScreen();
            return {};
        }
    } else {
        if (stopped) {
            messbox("_SAM0RNEJW");
            return {};
        }
        if (globalFlag("zz_kwl_dev"))
            return {};
    }

    waitwin("_01V0INZ9E");
    std::vector<std::string> skipped;
    for (const MarkedTable& t : markedTables()) {
        // The program's own work area lets go of the table before its files are opened and copied.
        rt::workAreas().close(t.wa);
        const std::string folder = xxdbpath(t.dl, "");
        try {
            backUpTable(folder, t.db);
        } catch (const rt::RuntimeError& e) {
            // Caught inside the loop, so one unreadable table does not keep the following ones
            // from being copied.
            skipped.push_back(folder + t.db + ": " + e.what());
        }
    }
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    if (!skipped.empty())
        tellSkipped(skipped);
    if (fromMenu) {
        // The loop has closed the marked areas, so the menu user's tables are set up anew: first a
        // clean slate, then the contact tables, then ven_setup.
        rt::workAreas().closeAll();
        kwlopendbf();
        runOrReport("ven_setup");
        if (skipped.empty())
            messbox("_SAM0U3GHN");
        refreshScreen();
    }
    return skipped;
}

} // namespace kw::core
