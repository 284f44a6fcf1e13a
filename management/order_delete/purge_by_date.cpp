/*
 * Removes old orders for good, in a fixed sequence: remember the current order's key, back up the
 * tables, mark and pack the headers, then mark and pack the child rows that no remaining header
 * claims. The backup has to come first because a packed row cannot be recalled. Packing also
 * changes record numbers, which is why the current order is found again by key. deletedate is the
 * way in with a date form and a question, while DeleteOrdersByDate asks nothing and can be called
 * with a date directly.
 */
#include "management/order_delete/purge_by_date.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/main_screen.h"
#include "management/order_delete/order_removal.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/os/files.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>
#include <set>
#include <vector>

namespace kw::management {

using rt::Value;

namespace {

struct PurgeTable {
    int area;
    const char* alias;
    const char* suffix;
};
// The headers first, then the tables whose rows follow their order.
constexpr PurgeTable kPurgeTables[] = {{9, "hdr", "HEADER"},  {11, "dtl", "DETAIL"}, {13, "drp", "DROP"},
                                       {360, "dts", "DatSch"}, {361, "ems", "EmbSch"}, {362, "sps", "SpcSch"},
                                       {10, "emb", "Embro"},   {14, "gat", "GatOrd"}};

// In the program's date format.
std::string dateText(int32_t julian) { return rt::dateText(julian, rt::settings()); }

// The tables of the purge that this vendor has: opened, under their alias.
std::vector<PurgeTable> presentTables()
{
    std::vector<PurgeTable> present;
    for (const PurgeTable& t : kPurgeTables) {
        // An area already in use is not opened again; the alias test below then decides whether it
        // holds the expected table. A table that fails it is left out of both the backup and the
        // purge.
        if (!rt::workAreas().used(t.area))
            core::xxopen(t.area);
        const rt::WorkArea* wa = rt::workAreas().find(t.area);
        if (wa && rt::upperAscii(wa->alias()) == rt::upperAscii(t.alias))
            present.push_back(t);
    }
    return present;
}

// Every table's files copied before the first row goes.
void backUp(const std::vector<PurgeTable>& tables, const std::string& stamp)
{
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    const std::string folder = QFileInfo(QString::fromStdString(hdr.table().path())).absolutePath().toStdString() +
                               "/backup";
    rt::makeFolder(folder);
    for (const PurgeTable& t : tables) {
        rt::WorkArea& wa = rt::workAreas().at(t.area);
        // Flushed before copying so that the copy includes changes not yet written to the file.
        wa.flush();
        const std::string target = folder + "/" + stamp + "-B4DEL_" + t.suffix;
        rt::copyFile(wa.table().path(), target + ".dbf");
        // A table without a memo or index file gets only the copies that apply to it.
        if (!wa.table().memoPath().empty() && rt::fileExists(wa.table().memoPath()))
            rt::copyFile(wa.table().memoPath(), target + ".fpt");
        if (!wa.indexPath().empty() && rt::fileExists(wa.indexPath()))
            rt::copyFile(wa.indexPath(), target + ".cdx");
    }
}

// The order must be neither unsent nor in the outbox, and shipped strictly before the cut-off:
// with a cut-off day of 2461000, a ship date of 2460999 goes and one of 2461000 stays. An empty
// date has day 0, which would count as older than the cut-off, so it is ruled out separately.
bool purgeable(rt::WorkArea& hdr, int32_t cutoff)
{
    if (hdr.value("o_notsent").logical() || hdr.value("o_outbox").logical())
        return false;
    const Value shipped = hdr.value("oxsdate");
    return !shipped.isNull() && shipped.julianDay() != 0 && shipped.julianDay() < cutoff;
}

void showInformation(const std::string& text, const std::string& title)
{
    rt::MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.boxType = 64; // information, OK only
    rt::ui().showMessageBox(box);
}

} // namespace

// Zero padding keeps the parts at a fixed width, so backup names sort by time. With a four-digit
// year the stamp has 21 characters and fits the buffer.
std::string purgeStamp(int year, int month, int day, int hour, int minute, int second)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-[%02d-%02d-%02d]", year, month, day, hour, minute, second);
    return text;
}

int DeleteOrdersByDate(int32_t cutoff)
{
    if (rt::hasUi())
        rt::ui().setStatus("Deleting all orders with a Ship Date older than " + dateText(cutoff) + "...");
    const QDateTime now = QDateTime::currentDateTime();
    const std::string stamp = purgeStamp(now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                                         now.time().minute(), now.time().second());
    core::xxopen(core::kHeaderArea);
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    const int current = lists::globalWhole("orecno");
    std::string currentKey;
    // The record number is valid only until the pack, so the key is read while the number still
    // points to the right row.
    if (current > 0 && static_cast<uint32_t>(current) <= hdr.reccount()) {
        hdr.go(static_cast<uint32_t>(current));
        currentKey = rt::trimmed(hdr.value("o_id").text());
    }

    const std::vector<PurgeTable> tables = presentTables();
    backUp(tables, stamp);

    int purged = 0;
    // Rows are only marked in this pass. Packing inside the loop would shift the record numbers it
    // is walking through.
    for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
        hdr.go(r);
        if (!hdr.deleted() && purgeable(hdr, cutoff)) {
            hdr.setDeleted(true);
            ++purged;
        }
    }
    hdr.flush();
    hdr.pack();
    // Filled after the pack, so it holds the keys of the remaining headers only.
    std::set<std::string> kept;
    for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
        hdr.go(r);
        kept.insert(rt::trimmed(hdr.value("o_id").text()));
    }
    for (const PurgeTable& t : tables) {
        if (t.area == core::kHeaderArea)
            continue;
        rt::WorkArea& wa = rt::workAreas().at(t.area);
        for (uint32_t r = 1; r <= wa.reccount(); ++r) {
            wa.go(r);
            // The test is against the orders kept, not the orders purged. Child rows whose header
            // was already missing before this purge therefore go as well.
            if (!wa.deleted() && !kept.count(rt::trimmed(wa.value("o_id").text())))
                wa.setDeleted(true);
        }
        wa.flush();
        wa.pack();
    }

    // The pack renumbered the headers: the current order by its key.
    const uint32_t found = currentKey.empty() ? 0 : headerOf(currentKey);
    lists::setGlobalValue("orecno", Value::numeric(found, 0));
    // Needed only when there was a current order and it did not survive; orecno alone would leave
    // its public values standing.
    if (!currentKey.empty() && found == 0)
        core::callProcedure("publicvals", {Value::numeric(core::kHeaderArea, 0)});
    if (rt::hasUi()) {
        rt::ui().setStatus("");
        showInformation("All orders with a Ship Date older than " + dateText(cutoff) + " (" + std::to_string(purged) +
                            ") have been deleted from your Kwanta order files.  \r\rA backup was made first... in "
                            "case you have second thoughts.  ",
                        "Kwanta Old Order Cleanup");
    }
    return purged;
}

void deletedate()
{
    const Value chosen = core::programRuntime().forms.doForm("xxdtdxxx");
    // Ends before the question when oc is 2, when the form returned no date, or when the date is
    // empty (day 0).
    if (lists::globalWhole("oc") == 2 || !chosen.isDate() || chosen.julianDay() == 0)
        return;
    const int32_t cutoff = chosen.julianDay();
    rt::MessageBoxRequest box;
    box.text = "You have chosen to delete all orders with a Ship Date older than " + dateText(cutoff) +
               "...  \r\rAre you sure???";
    box.title = "Delete Orders?";
    box.boxType = 4 + 32 + 256; // Yes/No, question, No the default
    // 6 is Yes; any other answer leaves all orders in place.
    if (rt::ui().showMessageBox(box) != 6)
        return;
    DeleteOrdersByDate(cutoff);
    // Qt's setProperty would add a dynamic property to a screen that has none of this name, so the
    // flag is set only where it exists. It is set before the refresh that follows.
    if (QObject* screen = rt::toQObject(core::globalValue("go_scr")))
        if (screen->property("_ReMakeExistingOrders").isValid())
            screen->setProperty("_ReMakeExistingOrders", true);
    refreshMainScreen();
}

} // namespace kw::management
