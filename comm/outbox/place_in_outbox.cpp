/*
 * Turns tagged orders or customers into export files and then records on their rows that they were
 * placed. The tagger route passes order keys cut from the tagger's answer, while the list routes
 * rely on the tags of the current list; both order routes meet in one routine. The shared state is
 * the EXPORT field of the rows: it has to be set before a file is written, and it also decides
 * which headers and customers change status. When an export fails, the files named so far are
 * erased and the status fields keep their values.
 */
#include "comm/outbox/place_in_outbox.h"

#include "comm/export/export_definitions.h"
#include "comm/export/export_file.h"
#include "comm/export/export_memo.h"
#include "comm/export/export_messages.h"
#include "comm/export/export_names.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_system.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/tagger/tagger_arguments.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/runtime.h"

#include <map>

namespace kw::comm {

using rt::Value;

namespace {

// The order lines, the one child table with steps of its own: its units are counted, and its lines
// without units are held back from the file and deleted at the end.
constexpr int kLinesArea = 11;
// The child tables of an order, in the order they are written.
constexpr int kChildAreas[] = {kLinesArea, 13, 10, 14, 360, 361, 362};

// A value that is not character text gives an empty string, so callers can compare keys without
// testing the type first.
std::string trimmedText(const Value& v) { return v.isCharacter() ? core::trimmed(v.text()) : std::string(); }

// Collects the distinct trimmed texts between the marks: "<tag>A1 </tag><tag>A1</tag>" gives the
// single key "A1". An opening mark without a closing one ends the scan, and the keys found before
// it are kept.
std::set<std::string> keysBetween(const std::string& text, const std::string& open, const std::string& close)
{
    std::set<std::string> keys;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t from = at + open.size();
        const size_t end = text.find(close, from);
        if (end == std::string::npos)
            break;
        keys.insert(core::trimmed(std::string_view(text).substr(from, end - from)));
    }
    return keys;
}

// Clears export on every order header and sets it on the live headers of
// these keys.
void flagHeaders(const std::set<std::string>& keys)
{
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
        hdr.go(n);
        // O_ID is trimmed because the keys from keysBetween are; a padded field would match none
        // of them.
        hdr.replace("EXPORT", Value::logical(!hdr.deleted() && keys.count(trimmedText(hdr.value("O_ID"))) > 0));
    }
    hdr.flush();
}

// The export flags of the current list's tagged orders, set by the orders'
// own routine: true when at least one row of the table is flagged.
bool flagTaggedRows(int area)
{
    // An answer that is not logical counts as no row flagged, which leaves a child table out of
    // the placing.
    const Value any = core::callProcedure("expotrue2", {Value::numeric(area, 0)});
    return any.isLogical() && any.logical();
}

// Matches do not overlap, as each search resumes behind the last one. The part must not be empty,
// or the search would not move on.
int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

std::vector<Value> taggerArguments(const std::string& openCommand)
{
    lists::TaggerArguments a;
    a.listName = "TAGORDERS";
    a.controlSource = "xxorders";
    a.openText = openCommand;
    a.caption = "Place Orders into Outbox - Open Orders";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.okCaption[0] = "\\<Place in Outbox";
    a.returnMarker = true; // the tag marker into f1 of xxorders
    a.disableNoItems[0] = true;
    a.disableNoneChecked[0] = true;
    return a.values();
}

// Errors are swallowed file by file, so one file that cannot be erased does not keep the others,
// and the export error the caller is handling stays the one that counts. The .FPT of the same base
// name goes along with each file.
void eraseWritten(const std::vector<std::string>& files, const std::string& folder = {}) noexcept
{
    for (const std::string& f : files) {
        try {
            const std::string target = exportFolder(folder);
            rt::eraseFile(target + f);
            rt::eraseFile(target + baseNameOf(f) + ".FPT");
        } catch (const rt::RuntimeError&) {
        }
    }
}

std::string joined(const std::vector<std::string>& files)
{
    std::string s;
    for (const std::string& f : files)
        s += (s.empty() ? "" : ", ") + f;
    return s;
}

} // namespace

// The steps build on each other: flags, definitions, line counts, files, status. O_NOTSENT and
// O_OUTBOX are touched only behind the try block, so an error thrown while writing cannot reach
// them; EXPORT and O_NOLINES are set earlier and keep their new values even then.
std::string placeOrders(const std::optional<std::set<std::string>>& orderKeys, int kind, bool memoExports)
{
    rt::WorkAreas& areas = rt::workAreas();
    const core::TableUse log(core::kExchangeLogArea, core::TableUse::Open::Always);
    if (!areas.used(core::kHeaderArea))
        core::xxopen(core::kHeaderArea);

    // The export flags: headers by the keys, child tables by the list's tags.
    if (orderKeys)
        flagHeaders(*orderKeys);
    else
        flagTaggedRows(core::kHeaderArea);
    // A child table takes part only when it is open already and has a flagged row; a closed one is
    // passed over, not opened. The open test comes first because the flagging works on the table's
    // rows.
    std::vector<int> children;
    for (const int area : kChildAreas)
        if (areas.used(area) && flagTaggedRows(area))
            children.push_back(area);

    // Every definition is there before anything changes.
    for (const int area : [&] {
             std::vector<int> all{core::kHeaderArea};
             all.insert(all.end(), children.begin(), children.end());
             return all;
         }()) {
        // The first missing definition is reported and ends the placing with an empty answer; no
        // file has been written by then.
        if (!findExportDefinition(area, kind)) {
            tellExportProblem("_SAR0LV1Z6", "work area " + std::to_string(area) + ", kind " + std::to_string(kind));
            return {};
        }
    }

    // Lines with units of each placed order.
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    // Counts live lines by trimmed order key, whether flagged or not: an order with lines of 5, 0
    // and 2 units gets 2.
    std::map<std::string, int> withUnits;
    if (areas.used(kLinesArea)) {
        rt::WorkArea& dtl = areas.at(kLinesArea);
        for (uint32_t n = 1; n <= dtl.reccount(); ++n) {
            dtl.go(n);
            const Value units = dtl.value("NZTU");
            if (!dtl.deleted() && units.isNumber() && units.number() > 0)
                ++withUnits[trimmedText(dtl.value("O_ID"))];
        }
    }
    std::vector<uint32_t> placed;
    for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
        hdr.go(n);
        const Value flag = hdr.value("EXPORT");
        if (hdr.deleted() || !flag.isLogical() || !flag.logical())
            continue;
        // The record numbers are remembered because the status is set only after the files are
        // written; that later loop goes by this list and does not read EXPORT again.
        placed.push_back(n);
        // An order missing from the map gets 0 here, which covers both an order without units and
        // a lines table that is not open.
        hdr.replace("O_NOLINES", Value::numeric(withUnits[trimmedText(hdr.value("O_ID"))], 0));
    }
    hdr.flush();

    std::vector<std::string> files;
    std::vector<uint32_t> emptyLines;
    try {
        auto withMemo = [&](int area) {
            if (!memoExports)
                return;
            // An empty name means there is no memo file to list, so it must not enter files, which
            // later serves for erasing and for the message.
            const std::string memo = exportmemo(area);
            if (!memo.empty())
                files.push_back(memo);
        };
        files.push_back(exportfile(core::kHeaderArea, kind));
        withMemo(core::kHeaderArea);
        for (const int area : children) {
            rt::WorkArea& child = areas.at(area);
            // Ties the child rows to their order header while the file is written. The relation is
            // removed after the file, and again in the catch block, since an error can strike
            // while it is still set.
            core::xxsr(area, "o", core::kHeaderArea, "o");
            if (area == kLinesArea) {
                // A vendor hook of this name replaces the built-in treatment: emptyLines then
                // stays empty and no line is deleted at the end.
                if (!core::ven_lib("e09_dblank").empty()) {
                    core::runVendorHook("e09_dblank");
                } else {
                    // Lines without units are not written; they go once every file is in.
                    for (uint32_t n = 1; n <= child.reccount(); ++n) {
                        child.go(n);
                        const Value flag = child.value("EXPORT");
                        const Value units = child.value("NZTU");
                        // Units that are not a number count as none, as in the count above. The
                        // record number is kept because, once EXPORT is cleared, the line looks
                        // like one that was never tagged.
                        if (flag.isLogical() && flag.logical() && !(units.isNumber() && units.number() > 0)) {
                            child.replace("EXPORT", Value::logical(false));
                            emptyLines.push_back(n);
                        }
                    }
                }
                // Both hooks run after the empty lines are unflagged and before exportfile, so
                // what they change in the lines can still reach the file.
                core::runVendorHook("e09_skunum");
                core::runVendorHook("e09_DivOrd");
            }
            files.push_back(exportfile(area, kind));
            child.removeRelationsInto(core::kHeaderArea);
            withMemo(area);
        }
    } catch (const rt::RuntimeError&) {
        // Not placed: nothing of it waits in the outbox, the orders stay open.
        for (const int area : children)
            if (areas.used(area))
                areas.at(area).removeRelationsInto(core::kHeaderArea);
        eraseWritten(files);
        // The callers end quietly on ExportFailed; other runtime errors travel on past them.
        throw;
    }

    for (const uint32_t n : placed) {
        hdr.go(n);
        hdr.replace("O_NOTSENT", Value::logical(false));
        hdr.replace("O_OUTBOX", Value::logical(true));
    }
    hdr.flush();
    if (!emptyLines.empty()) {
        rt::WorkArea& dtl = areas.at(kLinesArea);
        // Deleting only marks a record, so the record numbers gathered before the export still fit
        // throughout this loop.
        for (const uint32_t n : emptyLines) {
            dtl.go(n);
            dtl.setDeleted(true);
        }
        dtl.flush();
    }
    return joined(files);
}

void place_in_outbox()
{
    const std::string openCommand = "DO makearray WITH \"" + core::vendorText("varr_e09") + "\"";
    lists::singlelinecommands(openCommand);
    const Value answer = core::callProcedure("tagger_xxx", taggerArguments(openCommand));
    const std::string result = answer.isCharacter() ? answer.text() : std::string();
    // Tests only the start of the answer: "OK<tag>A1</tag>" goes on, while an empty or different
    // answer ends here with no order touched.
    if (result.rfind("OK", 0) != 0)
        return;
    const int tagged = occurrences(result, "<tag>");
    core::setPublic("gnnumberoftagged", Value::numeric(tagged, 0));
    const int yes = core::messbox("_SB511RFGR", Value::numeric(tagged, 0));
    // The public count exists only while the question is shown; releasing it before the reply is
    // tested means a refusal leaves none behind.
    core::programRuntime().globals.release("gnnumberoftagged");
    if (yes != rt::answer::Yes)
        return;
    std::string files;
    try {
        files = placeOrders(keysBetween(result, "<tag>", "</tag>"), 1);
    } catch (const ExportFailed&) {
        rt::ui().clearWaitWindow();
        return; // told already; the orders stay open
    }
    rt::ui().clearWaitWindow();
    // An empty answer comes from a missing definition, which placeOrders has reported itself, so
    // there is no file to announce.
    if (!files.empty())
        exportmess(files);
    core::callProcedure("show_gets");
}

// Passing no keys makes the headers follow the list's tags as the child tables do, and kind 2
// alone asks for memo files. A failed export returns before makearray, so the list is not rebuilt
// then.
void export9(const std::string& listId, int kind)
{
    core::callProcedure("wait_omp");
    std::string files;
    try {
        files = placeOrders(std::nullopt, kind, kind == 2);
    } catch (const ExportFailed&) {
        rt::ui().clearWaitWindow();
        return;
    }
    core::callProcedure("makearray", {Value::character(listId)});
    rt::ui().clearWaitWindow();
    if (!files.empty())
        exportmess(files);
    core::callProcedure("show_gets");
}

void export8(const std::string& listId, int kind, const std::string& folder)
{
    core::callProcedure("wait_omp");
    rt::WorkAreas& areas = rt::workAreas();
    const core::TableUse log(core::kExchangeLogArea, core::TableUse::Open::Always);
    core::callProcedure("expotrue");
    std::vector<std::string> files;
    try {
        files.push_back(exportfile(core::kCustomerArea, kind, folder));
        if (kind == 2) {
            const std::string memo = exportmemo(core::kCustomerArea);
            if (!memo.empty())
                files.push_back(memo);
        }
    } catch (const ExportFailed&) {
        // The folder must be the one given to exportfile, or the erasing would look in another
        // place.
        eraseWritten(files, folder);
        rt::ui().clearWaitWindow();
        return;
    }
    rt::WorkArea& cst = areas.at(core::kCustomerArea);
    for (uint32_t n = 1; n <= cst.reccount(); ++n) {
        cst.go(n);
        // The flags set by expotrue before the export pick the customers here too, so a customer
        // that was not flagged keeps N_NOTSENT.
        const Value flag = cst.value("EXPORT");
        if (flag.isLogical() && flag.logical())
            cst.replace("N_NOTSENT", Value::logical(false));
    }
    cst.flush();
    core::callProcedure("makearray", {Value::character(listId)});
    rt::ui().clearWaitWindow();
    exportmess(joined(files));
    core::callProcedure("show_gets");
}

} // namespace kw::comm
