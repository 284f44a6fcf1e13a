/*
 * Turns the tagged rows of a list cursor into a printed or previewed report or label run. The
 * field CST_PRINT in the customer table links the steps: numberTagged writes 1, 2, 3 and so on
 * into it in list order, and printNumbered runs the layout over the customers numbered above 0,
 * sorted by that number. Callers first get the page count and the user's consent through pageCount
 * and confirmPrintRun, then number, then print.
 */
#include "management/customer_lists/print_run.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "runtime/report/report_files.h"
#include "runtime/report/report_run.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_trim.h"

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kTemporaryIndex = "yytmpndx";

bool isTaggedRow(rt::WorkArea& cursor, const lists::Marker& marker)
{
    const Value f1 = cursor.value("f1");
    return f1.isCharacter() && lists::isTagged(f1.text(), marker);
}

// The customer table as the layout reads it, put back however the run ends.
class NumberedOrder {
public:
    explicit NumberedOrder(rt::WorkArea& cst) : cst_(cst)
    {
        cst_.indexToFile("cst_print", kTemporaryIndex);
        cst_.setFilter(rt::BoundExpr("cst_print > 0"));
        // Moving to the top comes after index and filter, so the position is the first numbered
        // customer and not the table's first record.
        cst_.goTop();
    }
    ~NumberedOrder()
    {
        // Errors are swallowed because the destructor may run while a failed report's exception is
        // on its way out.
        try {
            cst_.clearFilter();
            cst_.closeStandaloneIndexes(); // erases the file
        } catch (...) {
        }
    }
    NumberedOrder(const NumberedOrder&) = delete;
    NumberedOrder& operator=(const NumberedOrder&) = delete;

private:
    rt::WorkArea& cst_;
};

} // namespace

// Rounds up: 45 tagged at 20 per page give 2 + 1 = 3, and 40 give 2. A perPage below 1 counts as
// 1, which also avoids a division by zero; nothing tagged gives 0 pages.
int pageCount(int tagged, int perPage)
{
    const int per = perPage < 1 ? 1 : perPage;
    return tagged / per + (tagged % per != 0 ? 1 : 0);
}

bool confirmPrintRun(bool print, bool report, int tagged, int pages)
{
    rt::Globals& g = core::programRuntime().globals;
    // These public variables exist just for the message box call and are released on both ways
    // out, so none is left behind after the question.
    g.setPublic("gcprintorpreview", Value::character(print ? "PRINT" : "PREVIEW"));
    g.setPublic("gcreporlab", Value::character(report ? "REPORT" : "LABEL"));
    g.setPublic("gnno_pages", Value::numeric(pages, 0));
    g.setPublic("gcpages", Value::character(pages == 1 ? "page" : "pages"));
    g.setPublic("gnnumberoftagged", Value::numeric(tagged, 0));
    int answer = 0;
    try {
        answer = core::messbox("_0250LJMFJ", Value::numeric(tagged, 0));
    } catch (...) {
        for (const char* name : {"gcprintorpreview", "gcreporlab", "gnno_pages", "gcpages", "gnnumberoftagged"})
            g.release(name);
        throw;
    }
    for (const char* name : {"gcprintorpreview", "gcreporlab", "gnno_pages", "gcpages", "gnnumberoftagged"})
        g.release(name);
    return answer == rt::answer::Yes;
}

// Reads the records by number, whatever order the cursor has, and leaves it on the last one, so a
// caller that needs its position must set it again.
int taggedRows(const std::string& cursor)
{
    rt::WorkArea& list = lists::listCursor(cursor);
    const lists::Marker marker = lists::currentMarker();
    int n = 0;
    for (uint32_t r = 1; r <= list.reccount(); ++r) {
        list.go(r);
        n += isTaggedRow(list, marker);
    }
    return n;
}

int numberTagged(const std::string& cursor)
{
    core::xxopen(core::kCustomerArea);
    rt::WorkArea& cst = rt::workAreas().at(core::kCustomerArea);
    rt::WorkArea& list = lists::listCursor(cursor);
    const lists::Marker marker = lists::currentMarker();
    const int field = cst.fieldIndex("CST_PRINT");
    // Numbers left from an earlier run would pass the filter "cst_print > 0" and print customers
    // who aren't tagged now, so all records are set to 0 first.
    for (uint32_t r = 1; r <= cst.reccount(); ++r) {
        cst.go(r);
        cst.replace(field, Value::numeric(0, 0));
    }
    int next = 0;
    // goTop and skip follow the cursor's order, which becomes the print order. If the first two
    // tagged rows hold 12 and 5 in f2, customer record 12 gets number 1 and record 5 gets number
    // 2.
    for (list.goTop(); !list.eof(); list.skip(1)) {
        if (!isTaggedRow(list, marker))
            continue;
        const Value record = list.value("f2");
        const double n = record.isNumber() ? record.number() : 0;
        // A row without a usable customer record number is passed over before next is raised, so
        // the numbering has no gaps and the answer can be lower than taggedRows.
        if (n < 1 || n > cst.reccount())
            continue;
        cst.go(static_cast<uint32_t>(n));
        cst.replace(field, Value::numeric(++next, 0));
    }
    cst.flush();
    return next;
}

void printNumbered(const std::string& file, bool report, bool preview)
{
    rt::WorkAreas& areas = rt::workAreas();
    core::xxopen(core::kCustomerArea);
    std::string folder = core::vc_id_path();
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    // The layout is loaded before the index and filter are set, so a file that fails to load
    // leaves the customer table's order untouched.
    const rt::ReportLayout layout = rt::loadLayout(
        folder + rt::trimmed(file), report ? rt::ReportLayout::Kind::Report : rt::ReportLayout::Kind::Label);
    core::setPublic("av_id", Value::character(core::vendorText("v_id")));
    rt::SelectionGuard keep(areas);
    areas.select(core::kCustomerArea);
    // Declared after the selection guard and so destroyed before it: filter and index are gone
    // before the guard ends.
    NumberedOrder order(areas.at(core::kCustomerArea));
    rt::runReport(core::programRuntime().interpreter, layout, {},
                  preview ? rt::ReportOutput::preview() : rt::ReportOutput::printer(true));
}

} // namespace kw::management
