/*
 * Replaces a table's files with the delivered copy from its update folder, carrying the present
 * rows over when asked to. The new files are prepared completely in a scratch folder and only then
 * exchanged with the old ones, so an error during preparation leaves the table as it was. xxfilupd
 * finds folder and name through the dictionary and closes the work area before the exchange;
 * applyProgramUpgrades runs it over a fixed list. xxfildel stands apart and erases files by
 * pattern in a vendor's folder.
 */
#include "core/tables/table_upgrade.h"
#include "core/tables/scratch_folder.h"

#include "core/tables/table_calls.h"
#include "core/tables/table_errors.h"
#include "core/tables/table_open.h"
#include "runtime/os/files.h"
#include "runtime/store/globals.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace kw::core {

namespace {

std::string native(const std::string& path)
{
    auto n = rt::resolveExisting(path);
    if (!n)
        throw rt::RuntimeError(rt::err::FileNotFound, "File '" + path + "' does not exist");
    return *n;
}

// The files that make up a table: the table, its memo and its index file,
// as they are spelled on disk.
std::vector<std::string> tableFiles(const std::string& folder, const std::string& db)
{
    std::vector<std::string> out;
    for (const char* ext : {".dbf", ".fpt", ".cdx"})
        for (const auto& e : rt::listFolder(folder + db + ext))
            out.push_back(e.actualName);
    return out;
}

struct TagDefinition {
    std::string name, key, forExpr;
    bool descending = false;
};

// Reads the definitions straight from the index file without opening the table. A missing table or
// index file gives an empty list.
std::vector<TagDefinition> deliveredTags(const std::string& tablePath)
{
    std::vector<TagDefinition> out;
    const auto table = rt::resolveExisting(tablePath);
    if (!table)
        return out;
    const std::string cdx = rt::structuralIndexPath(*table);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(cdx, ec))
        return out;
    try {
        for (const auto& t : rt::readIndexFile(cdx).tags)
            out.push_back({t->name(), t->keyExpression(), t->forExpression(), t->descending()});
    } catch (const rt::RuntimeError&) {
        // A damaged index delivers no tags; they come again on first use.
    }
    return out;
}

// Builds the tags in the table's structural index file through a spare work
// area, so that the key expressions see the table's fields.
void buildTags(const std::string& nativeTable, const std::vector<TagDefinition>& tags)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int spare = areas.highestFree();
    // The unique alias cannot clash with a table already open, and the area is closed on both ways
    // out, so the file can be moved afterwards.
    rt::WorkArea& w = areas.open(spare, nativeTable, rt::uniqueName());
    try {
        for (const auto& t : tags)
            w.indexOn(t.key, t.name, t.descending, t.forExpr);
    } catch (...) {
        areas.close(spare);
        throw;
    }
    areas.close(spare);
}

std::string describeLosses(const std::string& table, const std::vector<rt::ConversionLoss>& losses)
{
    std::string text = "Rows of '" + table + "' do not fit its new structure:";
    // Names at most ten losses: with 12 of them the text lists ten and ends with "and 2 more".
    const size_t shown = std::min<size_t>(losses.size(), 10);
    for (size_t i = 0; i < shown; ++i)
        text += " record " + std::to_string(losses[i].sourceRecord) + " field " + losses[i].field +
                (losses[i].detail.empty() ? "" : " (" + losses[i].detail + ")") + ";";
    if (losses.size() > shown)
        text += " and " + std::to_string(losses.size() - shown) + " more;";
    return text + " the table was not upgraded";
}

} // namespace

UpgradeOutcome upgradeTableFiles(const std::string& folder, const std::string& db, UpgradeFlags flags)
{
    const std::string updateFolder = folder + "update\\";
    const std::string delivered = updateFolder + db + ".dbf";
    if (!rt::fileExists(delivered))
        throw rt::RuntimeError(rt::err::FileNotFound, "File '" + delivered + "' does not exist");
    const std::string current = folder + db + ".dbf";
    const bool hasCurrent = rt::fileExists(current);
    if (hasCurrent && !flags.updateExisting)
        return {};

    // Exactly one of the three ways applies. A present table keeps its rows (carry) unless
    // replaceData is set; a missing one starts without rows (empty) unless keepData is set; the
    // remaining cases take the delivered files unchanged, index included. So {true, false, false}
    // carries rows into a present table and creates an empty one where none exists.
    const bool carry = hasCurrent && !flags.replaceData;
    const bool empty = !hasCurrent && !flags.keepData;
    const bool asDelivered = !carry && !empty;

    // The delivered index says which tags the new table has; with other rows
    // they are built again on those rows.
    std::vector<TagDefinition> tags;
    if (!asDelivered)
        tags = deliveredTags(updateFolder + db + ".dbf");

    // Lies inside the table's own folder. Its destructor erases what is left in it, which after a
    // successful exchange includes the old files under old\.
    ScratchFolder scratch{folder + rt::uniqueName() + "\\"};
    rt::makeFolder(scratch.path + "old\\");
    std::vector<std::string> newFiles;
    for (const auto& name : tableFiles(updateFolder, db)) {
        // The delivered index describes the delivered rows, which are about to be removed, so it
        // is not copied; buildTags makes a new one.
        if (!asDelivered && rt::wildcardMatch(name, "*.cdx"))
            continue;
        rt::copyFile(updateFolder + name, scratch.path + name);
        newFiles.push_back(name);
    }

    UpgradeOutcome out;
    if (asDelivered) {
        // Opened only to count: a write would date the file and part it from its index.
        out.rows = rt::TableFile::open(native(scratch.path + db + ".dbf"), rt::OpenMode::Shared, true)->recordCount();
    } else {
        auto table = rt::TableFile::open(native(scratch.path + db + ".dbf"), rt::OpenMode::Exclusive);
        if (carry || empty)
            table->zap();
        if (carry) {
            // The source is opened for this block only and is released before its file is moved
            // aside.
            auto source = rt::TableFile::open(native(current), rt::OpenMode::Shared, true);
            rt::AppendOptions opts;
            // Rows marked deleted are not carried over, so the new count may be lower than the old
            // one.
            opts.skipDeleted = true;
            const rt::AppendResult r = rt::appendFrom(*table, *source, opts);
            // A single value that does not fit stops the upgrade here, before any file of the
            // present table has been touched.
            if (!r.losses.empty())
                throw rt::RuntimeError(rt::err::NumericOverflow, describeLosses(current, r.losses));
            out.carried = true;
        }
        table->flush();
        out.rows = table->recordCount();
        // Closed so that buildTags can open the same file in a work area.
        table->close();
        if (!tags.empty()) {
            buildTags(native(scratch.path + db + ".dbf"), tags);
            // The index file came into being only now, so it is added to the files to move in.
            // With no delivered tags the new table goes in without an index file.
            for (const auto& e : rt::listFolder(scratch.path + db + ".cdx"))
                newFiles.push_back(e.actualName);
        }
    }

    // Swap: the old files aside, the new ones in; back again on failure.
    const std::vector<std::string> oldFiles = tableFiles(folder, db);
    // These lists record each move only once it has succeeded, so that going back undoes exactly
    // what was done.
    std::vector<std::string> movedOld, movedNew;
    try {
        for (const auto& name : oldFiles) {
            rt::moveFile(folder + name, scratch.path + "old\\" + name);
            movedOld.push_back(name);
        }
        // A file keeps the spelling the table had on disk.
        for (const auto& name : newFiles) {
            std::string target = name;
            // If the disk has ORDERS.DBF and the delivery orders.dbf, the new file goes in as
            // ORDERS.DBF.
            for (const auto& o : oldFiles)
                if (rt::upperName(o) == rt::upperName(name))
                    target = o;
            rt::moveFile(scratch.path + name, folder + target);
            movedNew.push_back(target);
        }
    } catch (...) {
        try {
            // The new files must go first, because they may occupy the names the old ones return
            // to.
            for (const auto& name : movedNew)
                rt::eraseFile(folder + name);
            for (const auto& name : movedOld)
                rt::moveFile(scratch.path + "old\\" + name, folder + name);
        } catch (...) {
        }
        // The error that stopped the exchange is passed on, even when going back failed as well.
        throw;
    }
    out.replaced = true;
    return out;
}

bool xxfilupd(int workArea, bool updateExisting, bool keepData, bool replaceData)
{
    return inRoutine("XXFILUPD", [&] {
        DictionaryRow row;
        const bool listed = dictionaryRow(workArea, row);
        const auto folder = listed ? upgradeBaseFolder(row.dl, activeVendorPlace()) : std::nullopt;
        // Reached when the area has no dictionary row, where gcdl is 0, or when its location code
        // has no upgrade folder. Both values are private to this frame: the message routine can
        // read them, and they go when the guard ends.
        if (!folder) {
            rt::Globals& g = rt::workAreas().globals();
            rt::FrameGuard frame(g, "XXFILUPD");
            g.setPrivate("gcworkarea", rt::Value::numeric(workArea, 0));
            g.setPrivate("gcdl", rt::Value::numeric(row.dl, 0));
            callByName("messbox", {rt::Value::character("_0230LZUDU")});
            return false;
        }
        // The table's files are about to be moved, so it may not stay open in its area. It is not
        // opened again here.
        rt::workAreas().close(workArea);
        noticeStatus("_01U0JVWB5", {}, *folder + row.db);
        const UpgradeOutcome out = upgradeTableFiles(*folder, row.db, {updateExisting, keepData, replaceData});
        return out.replaced;
    });
}

int xxfildel(std::string_view vendorCode, std::string_view pattern)
{
    return inRoutine("XXFILDEL", [&] {
        const std::string code = trimmed(vendorCode);
        const std::string mask = trimmed(pattern);
        for (const std::string* part : {&code, &mask})
            if (part->empty() || part->find_first_of("\\/:") != std::string::npos || *part == "." || *part == "..")
                throw rt::RuntimeError(rt::err::InvalidPath, "Invalid path or file name.");
        return rt::eraseMatching("data\\" + code + "\\" + mask, rt::Containment::Required);
    });
}

// Flags stand in the order updateExisting, keepData, replaceData. {false, false, false} only
// creates a missing table, empty; {true, true, true} takes the delivered files in every case.
const std::vector<ProgramUpgrade>& programUpgrades()
{
    static const std::vector<ProgramUpgrade> list = {
        {kErrorLogArea, {true, false, false}},         {kExchangeLogArea, {true, false, false}},
        {kUniqueCustomersArea, {false, false, false}}, {kContactLinksArea, {false, false, false}},
        {kContactItemsArea, {false, false, false}},    {kControlTagArea, {true, true, true}},
        {kPreferencesArea, {false, false, false}},     {kSessionLogArea, {false, false, false}},
    };
    return list;
}

std::vector<int> applyProgramUpgrades()
{
    std::vector<int> replaced;
    for (const auto& u : programUpgrades()) {
        DictionaryRow row;
        if (!dictionaryRow(u.workArea, row))
            continue;
        const auto folder = upgradeBaseFolder(row.dl, activeVendorPlace());
        // Checked beforehand because xxfilupd would show a message for a location without an
        // upgrade folder and raise an error for a missing delivery; here both just mean there is
        // nothing to do.
        if (!folder || !rt::fileExists(*folder + "update\\" + row.db + ".dbf"))
            continue;
        // An error from one table ends the run: later entries are not tried, while tables already
        // replaced stay replaced.
        if (xxfilupd(u.workArea, u.flags.updateExisting, u.flags.keepData, u.flags.replaceData))
            replaced.push_back(u.workArea);
    }
    return replaced;
}

} // namespace kw::core
