/*
 * Gathers the orders held in the outbox files into a pick list and takes the chosen ones back out.
 * listOutboxOrders builds the array, taggedOutboxOrders reads the marks from it, and
 * confirmAndRemoveOrders asks the question before it hands the ids to removeOutboxOrders. The
 * removal goes in three passes: find and open the files that hold the ids, write their
 * replacements, then swap these in; only after that are the order headers reset. A growing set of
 * blocked ids links the passes, so an order that must stay in one file stays in all of them.
 */
#include "comm/boxes/outbox_orders.h"
#include "runtime/value/text_trim.h"

#include "comm/boxes/box_view.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "lists/built/list_build.h"
#include "lists/tagging/current_list.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/globals.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/text_case.h"

#include <map>
#include <memory>

namespace kw::comm {

using rt::Value;

namespace {

// Used only while listOutboxOrders runs: it closes whatever occupies this area before it starts
// and closes its own table when it ends.
constexpr int kWorkArea = 99;
constexpr const char* kOrders = "xxorders";

std::string outboxFolder() { return boxVendorFolder() + "outbox\\"; }

// Ids are compared trimmed on both sides, because character fields come padded to their width; a
// value that is not text gives an empty id.
std::string idText(const Value& v) { return v.isCharacter() ? rt::trimmed(v.text()) : std::string{}; }

// The ids of `wanted` that the table holds (deleted rows count: a pack
// would drop them, but head office never sees them either way).
std::set<std::string> heldIds(rt::TableFile& t, const std::set<std::string>& wanted)
{
    // The caller must have checked that the table has an O_ID field. Rows marked deleted are
    // passed over, so a file whose only matches are such rows counts as holding nothing.
    std::set<std::string> held;
    const int f = t.fieldIndex("O_ID");
    for (uint32_t n = 1; n <= t.recordCount(); ++n) {
        t.go(n);
        if (t.deleted())
            continue;
        if (const std::string id = idText(t.value(f)); wanted.count(id))
            held.insert(id);
    }
    return held;
}

// One outbox file that holds some of the orders.
struct Holder {
    std::string name;                     // as on disk
    std::string native;                   // the table
    std::unique_ptr<rt::TableFile> table; // kept open alone until it is replaced
    std::set<std::string> held;
    // Empty means the file is not to be changed, "-" that no row stays and the file is to be
    // erased; otherwise it is the path of the finished replacement.
    std::string rewritten; // the new file, native
};

// Swaps the extension: "/out/a.009" with ".cdx" gives "/out/a.cdx". A dot before the last slash
// belongs to a folder, so "/out.d/a" becomes "/out.d/a.cdx".
std::string companion(const std::string& native, const char* extension)
{
    const size_t dot = native.find_last_of('.');
    const size_t slash = native.find_last_of('/');
    const std::string base =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? native.substr(0, dot) : native;
    return base + extension;
}

// For leftovers and side files, where a failed erase must not stop the work under way.
void eraseQuietly(const std::string& native) noexcept
{
    try {
        rt::eraseFile(native);
    } catch (...) {
    }
}

// Writes the rows that stay to a new file beside the old one; "" when
// nothing stays.
std::string writeRemaining(Holder& h, const std::set<std::string>& removed)
{
    // The replacement is written in the same folder under the old base name: "a.009" is rewritten
    // as "a~kw.tmp". The old file stays whole until the last pass.
    const std::string temp = companion(h.native, "") + "~kw.tmp";
    const int f = h.table->fieldIndex("O_ID");
    rt::CopyOptions options;
    options.predicate = [f, &removed](const rt::TableFile& t) { return !removed.count(idText(t.value(f))); };
    // The copy takes over the old table's layout, so that it can stand in for the old file.
    options.layout = h.table->layout();
    const uint32_t kept = rt::copyTo(*h.table, temp, options);
    // An empty copy is not kept, nor is its memo file; the empty answer lets the caller record
    // that the whole file goes.
    if (kept == 0) {
        eraseQuietly(temp);
        eraseQuietly(rt::memoPathFor(temp, rt::MemoFormat::Fpt));
        return {};
    }
    return temp;
}

void resetHeaders(const std::set<std::string>& ids)
{
    // The guard puts the caller's work area selection back, since opening the header table may
    // change it.
    rt::WorkAreas& areas = rt::workAreas();
    const rt::SelectionGuard keep(areas);
    if (!areas.used(core::kHeaderArea))
        core::xxopen(core::kHeaderArea);
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    // The scan moves the record pointer of a table that others may be positioned on, so the row is
    // remembered here and restored below if it is still a valid record number.
    const uint32_t was = hdr.recno();
    for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
        hdr.go(n);
        if (!ids.count(idText(hdr.value("O_ID"))))
            continue;
        hdr.replace({{hdr.fieldIndex("O_NOTSENT"), Value::logical(true)},
                     {hdr.fieldIndex("O_OUTBOX"), Value::logical(false)},
                     {hdr.fieldIndex("HDR_XFNAME"), Value::character("")},
                     {hdr.fieldIndex("HDR_XFDATE"), Value::date(0)},
                     {hdr.fieldIndex("HDR_XFTIME"), Value::character("")}});
    }
    hdr.flush();
    if (was >= 1 && was <= hdr.reccount())
        hdr.go(was);
    // The current order is also held in globals; without this they would still say it is in the
    // outbox after its header row has changed.
    if (ids.count(rt::trimmed(core::globalText("o_id")))) {
        lists::setGlobalValue("o_notsent", Value::logical(true));
        lists::setGlobalValue("o_outbox", Value::logical(false));
    }
}

} // namespace

bool listOutboxOrders()
{
    // With no files the function ends before it touches the work area or the table on disk.
    const std::vector<rt::DirEntry> files = rt::listFolder(outboxFolder() + "*.009");
    if (files.empty())
        return false;
    rt::WorkAreas& areas = rt::workAreas();
    const rt::SelectionGuard keep(areas);
    // The header table must be open before the work table is created, because its structure is
    // copied from there.
    if (!areas.used(core::kHeaderArea))
        core::xxopen(core::kHeaderArea);
    if (areas.used(kWorkArea))
        areas.close(kWorkArea);
    // A table left by an earlier run is erased first, so that its rows cannot mix with the new
    // ones.
    const std::string path = rt::resolveForCreate(boxVendorFolder() + "yyoutord.dbf");
    eraseQuietly(path);
    areas.attach(kWorkArea, rt::copyStructure(areas.at(core::kHeaderArea).table(), path), "yyoutord");
    rt::WorkArea& out = areas.at(kWorkArea);
    for (const rt::DirEntry& e : files) {
        // Each file is tried on its own, so one that cannot be read does not keep the others off
        // the list.
        try {
            if (const auto native = rt::resolveExisting(outboxFolder() + e.actualName))
                out.appendFrom(*native);
        } catch (const rt::RuntimeError&) {
            // A damaged file shows no orders; its orders stay where they are.
        }
    }
    // The list is built over the selected area, so the work table has to be selected before
    // makearray is called.
    areas.select(kWorkArea);
    // A failure while the list is built is passed on, but only after the area is closed, so that
    // it is not left occupied.
    try {
        lists::makearray(core::vendorText("varr_out"));
    } catch (...) {
        areas.close(kWorkArea);
        throw;
    }
    areas.close(kWorkArea);
    return true;
}

std::vector<std::string> taggedOutboxOrders()
{
    std::vector<std::string> ids;
    rt::Globals& g = lists::listGlobals();
    // Without a list there are no tagged orders, so a missing global or one that is not an array
    // gives an empty answer.
    if (!g.exists(kOrders) || !g.get(kOrders).isArray())
        return ids;
    const rt::ArrayValue& a = g.array(kOrders);
    const lists::Marker m = lists::currentMarker();
    const int cols = a.twoDimensional() ? a.cols() : 1;
    // The mark sits in column 1 and the id in column 2; an array with a single column has no ids
    // to give.
    if (cols < 2)
        return ids;
    for (int r = 1; r <= a.rows(); ++r) {
        const Value& first = a.at(r, 1);
        if (first.isCharacter() && lists::isTagged(first.text(), m))
            if (const std::string id = idText(a.at(r, 2)); !id.empty())
                ids.push_back(id);
    }
    return ids;
}

OrderRemoval removeOutboxOrders(const std::vector<std::string>& idList)
{
    // As a set, an id passed twice is handled once.
    const std::set<std::string> wanted(idList.begin(), idList.end());
    OrderRemoval result;
    // Ids that must not be removed from any file. The set only grows, and whatever is in it is
    // kept out of the removal everywhere.
    std::set<std::string> blocked;
    std::vector<Holder> holders;

    // First find every file that holds the orders, each opened alone.
    for (const rt::DirEntry& e : rt::listFolder(outboxFolder() + "*.*")) {
        const auto native = rt::resolveExisting(outboxFolder() + e.actualName);
        if (!native)
            continue;
        Holder h{e.actualName, *native, nullptr, {}, {}};
        try {
            // The exclusive handle stays in the holder until the swap, so no other program can
            // change the rows between the search and the replacement.
            h.table = rt::TableFile::open(*native, rt::OpenMode::Exclusive);
        } catch (const rt::RuntimeError& err) {
            if (err.number() == rt::err::NotATable)
                continue;
            // Another program has it: what it holds stays in the outbox.
            try {
                // A shared look is enough to learn which orders the file holds. A file that holds
                // none of them is no obstacle and is not reported.
                auto look = rt::TableFile::open(*native, rt::OpenMode::Shared, true);
                if (look->fieldIndex("O_ID") < 0)
                    continue;
                const std::set<std::string> held = heldIds(*look, wanted);
                if (held.empty())
                    continue;
                blocked.insert(held.begin(), held.end());
            } catch (const rt::RuntimeError& again) {
                if (again.number() == rt::err::NotATable)
                    continue;
                // The file cannot even be read, so it might hold any of the orders; all of them
                // are blocked.
                blocked.insert(wanted.begin(), wanted.end());
            }
            result.keptFiles.push_back(e.actualName);
            continue;
        }
        if (h.table->fieldIndex("O_ID") < 0)
            continue;
        h.held = heldIds(*h.table, wanted);
        if (!h.held.empty())
            holders.push_back(std::move(h));
    }

    // Then write each file's remaining rows; a file that cannot be written
    // keeps its orders everywhere, so the others are written again.
    std::set<std::string> removable;
    // Example: file A holds orders 1 and 2, file B holds 2 and 3, and B cannot be written. Orders
    // 2 and 3 become blocked, and the next round writes A again without order 1 only. B is then
    // left alone, as none of its orders is removable. Each repeat needs a larger blocked set, so
    // the loop ends.
    for (bool again = true; again;) {
        again = false;
        removable.clear();
        for (const std::string& id : wanted)
            if (!blocked.count(id))
                removable.insert(id);
        for (Holder& h : holders) {
            // Copies from the round before were made with a larger set of removals and would lack
            // rows that must now stay.
            if (!h.rewritten.empty() && h.rewritten != "-") {
                eraseQuietly(h.rewritten);
                eraseQuietly(rt::memoPathFor(h.rewritten, rt::MemoFormat::Fpt));
            }
            h.rewritten.clear();
        }
        for (Holder& h : holders) {
            // A file whose orders are all blocked needs no rewriting.
            bool touches = false;
            for (const std::string& id : h.held)
                touches = touches || removable.count(id);
            if (!touches)
                continue;
            try {
                const std::string written = writeRemaining(h, removable);
                h.rewritten = written.empty() ? "-" : written;
            } catch (const rt::RuntimeError&) {
                const size_t before = blocked.size();
                blocked.insert(h.held.begin(), h.held.end());
                result.keptFiles.push_back(h.name);
                if (blocked.size() != before) {
                    again = true;
                    break;
                }
            }
        }
    }

    // Last, the new files take the old ones' places.
    for (Holder& h : holders) {
        if (h.rewritten.empty())
            continue;
        // The memo path is asked for while the table is open; the table is then closed so that its
        // file can be replaced.
        const std::string memo = h.table->memoPath();
        const rt::MemoFormat format = rt::MemoFormat::Fpt;
        h.table->close();
        const std::string index = companion(h.native, ".cdx");
        if (h.rewritten == "-") {
            rt::eraseFile(h.native);
            if (!memo.empty())
                eraseQuietly(memo);
            eraseQuietly(index);
            continue;
        }
        rt::moveFile(h.rewritten, h.native);
        const std::string newMemo = rt::memoPathFor(h.rewritten, format);
        // The new memo takes the old memo's name if there was one, otherwise the name that belongs
        // to the table.
        if (rt::fileExists(newMemo))
            rt::moveFile(newMemo, memo.empty() ? rt::memoPathFor(h.native, format) : memo);
        eraseQuietly(index); // rebuilt from the key tags when the table is opened again
    }
    // Whatever is not blocked counts as removed, including an id that no file held; its header is
    // reset too.
    result.removed = removable;
    if (!removable.empty())
        resetHeaders(removable);
    return result;
}

bool confirmAndRemoveOrders(const std::vector<std::string>& ids)
{
    if (core::messbox("_02F0M3XXZ") != rt::answer::Yes)
        return false;
    const OrderRemoval r = removeOutboxOrders(ids);
    if (!r.keptFiles.empty()) {
        std::string names;
        for (const std::string& f : r.keptFiles)
            names += (names.empty() ? "" : ", ") + f;
        // The names are put in a global for the message, joined as in "a.009, b.009", and released
        // once it has been shown.
        core::setPublic("gcThisMessage", Value::character(names));
        core::messbox("_02F0MKEPT");
        lists::listGlobals().release("gcThisMessage");
    }
    // True means the question was answered Yes; it does not mean that every order came out.
    return true;
}

} // namespace kw::comm
