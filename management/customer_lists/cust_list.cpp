/*
 * Runs the customer list in rounds. Each round builds the list through makearray, shows it in the
 * tagger and reads the button and the tagged keys out of the answer text. The list is then rebuilt
 * in the stored sort order with its tags put back by key, and printing or export follows. These
 * steps share the cursor xxcstprint, so the rebuild has to come before numbering or writing, which
 * both read tags and order from it. A cancelled tagger or format pick ends the loop; a declined
 * print question starts another round.
 */
#include "management/customer_lists/cust_list.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_file.h"
#include "lists/built/list_cursor.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/tagger/tagger_arguments.h"
#include "lists/tagging/current_list.h"
#include "management/customer_lists/customer_sheet.h"
#include "management/customer_lists/print_run.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QFileInfo>

#include <algorithm>

#include <set>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kTitle = "Customer Lists";
constexpr const char* kApplication = "KWANTA";
constexpr const char* kListView = "CUSTLIST";
constexpr const char* kCursor = "xxcstprint";
constexpr const char* kFormats = "_RBK119B7G";
constexpr int kQuestion = 4 + 32; // Yes/No, question mark

std::string text(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }

// Collects the trimmed text between each <tag> and </tag>: "OK1<tag>A1 </tag><tag>B2</tag>" gives
// A1 and B2. The set drops duplicates, and an opening tag without its closing one ends the scan
// with the keys found so far.
std::set<std::string> taggedKeys(const std::string& result)
{
    std::set<std::string> keys;
    for (size_t at = result.find("<tag>"); at != std::string::npos; at = result.find("<tag>", at)) {
        at += 5;
        const size_t end = result.find("</tag>", at);
        if (end == std::string::npos)
            break;
        keys.insert(rt::trimmed(result.substr(at, end - at)));
        at = end;
    }
    return keys;
}

std::string openCommand(const std::string& listId) { return "DO makearray WITH \"" + listId + "\""; }

// The three buttons are set by index 0 to 2, but cust_list reads them from the answer as 1 to 3,
// so their order here must match its tests: 1 prints, 2 previews, 3 exports.
std::vector<Value> listArguments(const std::string& open)
{
    lists::TaggerArguments a;
    a.listName = kListView;
    a.controlSource = kCursor;
    a.openText = open;
    a.caption = kTitle;
    a.vendor = core::vendorText("v_id");
    a.application = kApplication;
    const char* captions[] = {" \\<Print", " Pre\\<view", " \\<Export to Excel"};
    const char* pictures[] = {"print_16", "print_preview_16", "export_16"};
    for (int i = 0; i < 3; ++i) {
        a.okCaption[i] = captions[i];
        a.okPicture[i] = std::string("images\\") + pictures[i] + "_h.bmp";
        a.disabledPicture[i] = std::string("images\\") + pictures[i] + "_d.bmp";
        a.disableNoItems[i] = true;
        a.disableNoneChecked[i] = true;
    }
    a.returnMarker = true;
    a.lockWindow = true;
    return a.values();
}

// The format picked in the tagger; false when the pick was cancelled.
bool pickFormat()
{
    // makearray has to run first, because array2cursor turns the array it built into the cursor
    // the tagger shows. The cursor is closed again below, while formatCell goes on reading the
    // array of the same name.
    core::callProcedure("makearray", {Value::character(kFormats)});
    lists::array2cursor("xxcstforms");
    lists::TaggerArguments a;
    a.listName = "CSTFORMS";
    a.controlSource = "xxcstforms";
    a.caption = "Formats";
    a.application = kApplication;
    a.pick = true;
    a.returnMarker = true;
    a.arrayId = kFormats;
    Value answer;
    try {
        answer = core::callProcedure("tagger_xxx", a.values());
    } catch (...) {
        rt::workAreas().close(rt::workAreas().areaOf("xxcstforms"));
        throw;
    }
    if (const int area = rt::workAreas().areaOf("xxcstforms"))
        rt::workAreas().close(area);
    return text(answer).rfind("OK", 0) == 0;
}

// The picked format's cell (row m.xxrl of xxcstforms).
Value formatCell(int column)
{
    rt::ArrayValue& a = lists::listArray("xxcstforms");
    const int row = lists::globalWhole("xxrl");
    // A row outside the array gives a blank instead of a failed access. An array that reports no
    // columns counts as one column wide, so column 1 can still be read.
    if (row < 1 || row > a.rows() || column > std::max(1, a.cols()))
        return Value::character("");
    return a.at(row, column);
}

// The column the list was last sorted by, else "CSTNAME".
std::string sortColumn()
{
    rt::SelectionGuard keep(rt::workAreas());
    core::xxopen(core::kListViewUserArea);
    rt::WorkArea& lvm = rt::workAreas().at(core::kListViewUserArea);
    const std::string vendor = rt::upperAscii(core::vendorText("v_id"));
    for (uint32_t r = 1; r <= lvm.reccount(); ++r) {
        lvm.go(r);
        // The first undeleted row that matches list, vendor, application and property wins. The
        // comparisons are made in upper case on trimmed text, so padding and letter case in the
        // table don't matter.
        if (lvm.deleted() || rt::upperAscii(rt::trimmed(text(lvm.value("LV_LVNAME")))) != kListView ||
            rt::upperAscii(rt::trimmed(text(lvm.value("LV_VEN")))) != vendor ||
            rt::upperAscii(rt::trimmed(text(lvm.value("LV_APP")))) != kApplication ||
            rt::upperAscii(rt::trimmed(text(lvm.value("LV_PROP")))) != "_INITIALSORTCOLUMN")
            continue;
        std::string v = rt::trimmed(text(lvm.value("LV_VALUE")));
        // The stored value may carry quotes: "cstname" in quotes becomes CSTNAME, the form in
        // which sortByColumn and exportSheet compare it.
        std::erase(v, '"');
        return rt::upperAscii(rt::trimmed(v));
    }
    return "CSTNAME";
}

// The list rebuilt in the order of the sort column's code row, its tags put
// back; without such a row the tagger's order stays.
void sortByColumn(const std::string& column, const std::set<std::string>& keys)
{
    std::string listId;
    {
        rt::SelectionGuard keep(rt::workAreas());
        core::openArea(core::kCodesArea);
        rt::WorkArea& cdv = rt::workAreas().at(core::kCodesArea);
        for (uint32_t r = 1; r <= cdv.reccount() && listId.empty(); ++r) {
            cdv.go(r);
            // The code row of type CS whose codenames equals the column supplies, in codevar, the
            // id of the list definition to build. The search goes on past a matching row with a
            // blank codevar, since the loop ends on a filled listId.
            if (!cdv.deleted() && rt::trimmed(text(cdv.value("codetype"))) == "CS" &&
                rt::upperAscii(rt::trimmed(text(cdv.value("codenames")))) == column)
                listId = rt::trimmed(text(cdv.value("codevar")));
        }
    }
    // Returning before makearray leaves the cursor as it stands, so there are no tags to put back.
    if (listId.empty())
        return;
    core::callProcedure("makearray", {Value::character(listId)});
    rt::WorkArea& list = lists::listCursor(kCursor);
    const lists::Marker marker = lists::currentMarker();
    for (uint32_t r = 1; r <= list.reccount(); ++r) {
        list.go(r);
        // The rebuild can move a customer to another record, so tags are matched by the key in f3
        // and not by record number.
        if (keys.count(rt::trimmed(text(list.value("f3")))))
            list.replace("f1", Value::character(lists::taggedText(text(list.value("f1")), false, marker)));
    }
    list.goTop();
}

void exportSheet(const std::string& column)
{
    rt::FileDialogRequest request;
    request.prompt = "File name:";
    request.fileName = kTitle;
    request.fileTypes = "XLSX";
    const std::optional<std::string> chosen = rt::ui().saveFileDialog(request);
    if (!chosen || rt::trimmed(*chosen).empty())
        return;
    // The completed name is used for the rest of the export: "list" becomes "list.xlsx" and is
    // resolved to a native path for the file checks and the writing, while the name itself is what
    // gets opened at the end.
    const std::string name = sheetFileName(rt::trimmed(*chosen));
    const std::string native = rt::resolveForCreate(name);
    const std::string shortName = QFileInfo(QString::fromStdString(native)).fileName().toStdString();
    // The dialog asked about the name it gave; a name made longer here is
    // asked about here, so that no file is replaced unasked.
    if (name != rt::trimmed(*chosen) && QFileInfo::exists(QString::fromStdString(native)) &&
        rt::ui().messageBox(shortName + " already exists. Do you want to replace it?", kQuestion, kTitle) !=
            rt::answer::Yes)
        return;
    rt::WaitWindowRequest wait;
    wait.text = "Please Wait...";
    wait.noWait = true;
    rt::ui().waitWindow(wait);
    std::vector<SheetColumn> columns = sheetColumns(kListView, core::vendorText("v_id"), kApplication);
    std::string sortField;
    // Translates the sort column's name into the field behind it, since the sheet is ordered by
    // field. Without a match sortField stays empty and the sheet keeps the cursor's order.
    for (const SheetColumn& c : columns)
        if (c.name == column)
            sortField = c.source;
    try {
        writeCustomerSheet(native, columns, kCursor, sortField);
    } catch (...) {
        // The wait window has to come down on failure too, before the error goes on to the caller.
        rt::ui().clearWaitWindow();
        throw;
    }
    rt::ui().clearWaitWindow();
    if (rt::ui().messageBox(shortName + " has been saved. Would you like to open it now?", kQuestion, kTitle) ==
        rt::answer::Yes)
        core::shell_exec(name);
}

} // namespace

// Compares the last five characters in upper case: "list.XLSX" stays as it is, "list" becomes
// "list.xlsx" and "list.xls" becomes "list.xls.xlsx".
std::string sheetFileName(const std::string& chosen)
{
    const std::string suffix = ".XLSX";
    const std::string upper = rt::upperAscii(chosen);
    if (upper.size() >= suffix.size() && upper.compare(upper.size() - suffix.size(), suffix.size(), suffix) == 0)
        return chosen;
    return chosen + ".xlsx";
}

void cust_list()
{
    for (;;) {
        // The vendor's own definition is read again each round, so the order set by sortByColumn
        // in the last round doesn't carry over.
        const std::string open = openCommand(core::vendorText("varr_t08"));
        lists::singlelinecommands(open);
        const std::string result = text(core::callProcedure("tagger_xxx", listArguments(open)));
        if (result.rfind("OK", 0) != 0 || result.size() < 3)
            return;
        // The button is the single digit after "OK": "OK3" followed by tags gives 3. The size test
        // above guarantees that this character exists.
        const int button = result[2] - '0';
        const std::set<std::string> keys = taggedKeys(result);
        if (button == 1 || button == 2) {
            if (!pickFormat())
                return;
            rt::InputBoxRequest title;
            title.prompt = "Report Title";
            title.title = kTitle;
            // A cancelled title box isn't a cancelled print: the title becomes blank and the run
            // goes on.
            core::setPublic("repo_name", Value::character(rt::ui().inputBox(title).value_or("")));
        }
        const std::string column = sortColumn();
        sortByColumn(column, keys);
        if (button == 1 || button == 2) {
            core::setPublic("rlforms", Value::character(rt::trimmed(text(formatCell(1)))));
            core::setPublic("cssorts", Value::character(""));
            const bool report = rt::upperAscii(rt::trimmed(text(formatCell(4)))) == "R";
            const Value per = formatCell(5);
            const int tagged = static_cast<int>(keys.size());
            // A format without a number in column 5 passes 0, which pageCount treats as one
            // customer per page.
            const int pages = pageCount(tagged, per.isNumber() ? static_cast<int>(per.number()) : 0);
            if (!confirmPrintRun(button == 1, report, tagged, pages))
                continue;
            core::callProcedure("wait_omp");
            // Must come before printNumbered, which selects and orders customers by the numbers
            // written here.
            numberTagged(kCursor);
            try {
                printNumbered(text(formatCell(3)), report, button == 2);
            } catch (...) {
                rt::ui().clearWaitWindow();
                throw;
            }
            rt::ui().clearWaitWindow();
        } else if (button == 3) {
            exportSheet(column);
        }
    }
}

} // namespace kw::management
