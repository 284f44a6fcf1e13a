/*
 * Gives tagged orders of the list xxorders to a picked customer, either by reassigning them or by
 * taking them out of the orphans. Both entry points first run confirm, which can turn oc from 1
 * into 2, and write only while oc is 1. The tagged rows are collected as record and key, and each
 * key is looked up again in the header table just before its order is written. Keys without a
 * header are counted and reported once after the loop. The screens are brought up to date at the
 * end, unless an edition program answered false and ended the function early.
 */
#include "management/customer_pick/assign_orders.h"
#include "runtime/value/text_trim.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "management/order_lists/list_rows.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QApplication>

#include <optional>
#include <vector>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kOrderList = "xxorders";

int oc() { return lists::globalWhole("oc"); }

// Positions the customers on the picked one and asks the question.
void confirm(const CustomerRow& picked, const char* question)
{
    // With any other oc no question is asked and oc stays as it was, so the callers skip their
    // writing as well.
    if (oc() != 1)
        return;
    core::openArea(core::kCustomerArea);
    rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
    // The record comes from a list row as a double, so its range is checked before the cast and
    // the move.
    if (picked.record >= 1 && picked.record <= cst.reccount())
        cst.go(static_cast<uint32_t>(picked.record));
    lists::setGlobalValue("nrecno", Value::numeric(picked.record, 0));
    // Reads the customer table's current record, so it has to come after the move above and before
    // the question that inserts these values.
    confirmationValues();
    const int answer = core::messbox(question);
    // Answer 6 is Yes and keeps oc at 1. No or Cancel makes it 2, which the callers test next.
    lists::setGlobalValue("oc", Value::numeric(answer == 6 ? 1 : 2, 0));
}

// The tagged rows of the order list, in list order: record and key.
struct TaggedRow {
    uint32_t record;
    std::string key;
};
// The rows are copied out before any of them is acted on, so the callers' loops do not depend on
// where the cursor stands while procedures run in between.
std::vector<TaggedRow> taggedRows()
{
    std::vector<TaggedRow> rows;
    rt::WorkArea& c = lists::listCursor(kOrderList);
    const lists::Marker m = lists::currentMarker();
    for (uint32_t r = 1; r <= c.reccount(); ++r) {
        c.go(r);
        if (c.deleted())
            continue;
        const Value f1 = c.value("f1");
        // The type of f1 is tested first because text() is only wanted from a character value. The
        // marker was read once and holds for the whole walk.
        if (f1.isCharacter() && lists::isTagged(f1.text(), m))
            rows.push_back({r, c.value("f3").text()});
    }
    return rows;
}

// The order header of the key; nothing when no header has it any more.
std::optional<uint32_t> headerOf(const std::string& key)
{
    core::openArea(core::kHeaderArea);
    rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
    const std::string wanted = rt::trimmed(key);
    // Walks the table record by record and takes the first match that is not deleted. Both keys
    // are trimmed, so padding in the field or the list makes no difference. The walk moves the
    // header table, so callers go to the record themselves before writing.
    for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
        hdr.go(r);
        if (!hdr.deleted() && rt::trimmed(hdr.value("o_id").text()) == wanted)
            return r;
    }
    return std::nullopt;
}

// The edition's program of the step; true when it is absent or answers
// anything but false.
bool editionAgrees(const std::string& stem)
{
    // The program's name is the step with the edition's id behind it: "xxrea" and an id of "ab"
    // give "xxreaab".
    const std::string program = stem + core::vendorText("v_id");
    if (!core::hasProcedure(program))
        return true;
    const Value answer = core::callProcedure(program);
    // Only a logical false is a refusal. A number 0 or an empty text lets the work go on.
    return !(answer.isLogical() && !answer.logical());
}

void reportMissing(int missing)
{
    if (missing == 0)
        return;
    core::programRuntime().globals.setPublic("gcthismessage", Value::numeric(missing, 0));
    core::messbox("_KWP08MISS");
    // Repeated until release answers false, so that the count does not outlive the message it was
    // set for.
    while (core::programRuntime().globals.release("gcthismessage")) {}
}

// The calling screen, when it is open: refreshed.
void refreshScreen(const char* name)
{
    // The screen is looked for by object name without regard to case. A form that is already
    // released may still be among the top-level widgets and is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<rt::Form*>(w);
            form && !form->isReleased() && form->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            form->Refresh();
}

} // namespace

bool ord_reasign(const CustomerRow& picked)
{
    confirm(picked, "_0240SBOJV");
    if (oc() == 1) {
        core::callProcedure("publicvals", {Value::numeric(core::kCustomerArea, 0)});
        int missing = 0;
        for (const TaggedRow& row : taggedRows()) {
            const std::optional<uint32_t> header = headerOf(row.key);
            if (!header) {
                ++missing;
                continue;
            }
            // orecno has to name this order before publicvals is called for the header area, since
            // the call itself passes only the area.
            lists::setGlobalValue("orecno", Value::numeric(*header, 0));
            core::callProcedure("publicvals", {Value::numeric(core::kHeaderArea, 0)});
            rt::WorkAreas& areas = rt::workAreas();
            areas.select(core::kHeaderArea);
            // A refusal comes before this order is written, but orders handled in earlier rounds
            // keep their new customer.
            if (!editionAgrees("xxrea"))
                return false;
            // The edition's program may have selected another area or moved the header table, so
            // both are set again before the values are gathered.
            areas.select(core::kHeaderArea);
            rt::WorkArea& hdr = areas.at(core::kHeaderArea);
            hdr.go(*header);
            // The order's values as they are, and the picked customer's key.
            lists::setGlobalValue("n_id", Value::character(picked.key));
            core::callProcedure("gather_mvm", {Value::character("ORD_REASIGN")});
            // The procedure just called may have moved the table too, hence a second go before
            // n_id is written directly into the field.
            hdr.go(*header);
            hdr.replace("n_id", Value::character(picked.key));
            hdr.flush();
        }
        reportMissing(missing);
    }
    core::callProcedure("makearray", {Value::character(vendorFieldText("varr_r09")), Value::logical(false)});
    lists::setGlobalValue(lists::currentPointerName(), Value::numeric(1, 0));
    refreshScreen("xxr09xxx");
    return true;
}

bool orphasign(const CustomerRow& picked)
{
    confirm(picked, "_0240SH4XA");
    // The orphans screen's list settings, not the customer list's.
    const std::string orphans = vendorFieldText("varr_o09");
    if (!orphans.empty())
        core::callProcedure("openarray", {Value::character(orphans)});
    if (oc() == 1) {
        // Kept in a variable because the rows are needed twice: their keys for the order headers,
        // then their record numbers for the list.
        const std::vector<TaggedRow> rows = taggedRows();
        int missing = 0;
        for (const TaggedRow& row : rows) {
            const std::optional<uint32_t> header = headerOf(row.key);
            if (!header) {
                ++missing;
                continue;
            }
            rt::WorkArea& hdr = rt::workAreas().at(core::kHeaderArea);
            hdr.go(*header);
            hdr.replace("n_id", Value::character(picked.key));
            hdr.replace("eof_cst", Value::logical(false));
            hdr.flush();
            // Unlike in ord_reasign, the edition is asked after the write, so the order in hand
            // already has its new customer when a refusal ends the work.
            if (!editionAgrees("xxora"))
                return false;
        }
        reportMissing(missing);
        rt::WorkArea& list = lists::listCursor(kOrderList);
        // The loop only marks the rows. Packing renumbers the records, so it must wait until the
        // last collected record number has been used.
        for (const TaggedRow& row : rows) {
            list.go(row.record);
            list.setDeleted(true);
        }
        list.pack();
        const std::string count = lists::currentCountName();
        // The count is lowered by the rows taken out: 12 rows with 3 of them tagged leave 9.
        lists::setGlobalValue(count, Value::numeric(lists::globalWhole(count) - static_cast<int>(rows.size()), 0));
    }
    if (lists::globalWhole(lists::currentCountName()) <= 0) {
        rt::WorkArea& list = lists::listCursor(kOrderList);
        list.appendBlank();
        // The row only carries a text and is not added to the count, which therefore still says
        // that the list is empty. The list control is disabled below.
        list.replace("f1", Value::character("No More Orphaned Orders..."));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().compare(QLatin1String("xxo09xxx"), Qt::CaseInsensitive) == 0)
                if (QWidget* orders = w->findChild<QWidget*>(QStringLiteral("lstXxo")))
                    orders->setEnabled(false);
    }
    lists::setGlobalValue(lists::currentPointerName(), Value::numeric(1, 0));
    lists::setGlobalValue("dfelem", Value::numeric(0, 0));
    lists::setGlobalValue("qscan", Value::character(""));
    refreshScreen("xxo09xxx");
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    return true;
}

} // namespace kw::management
