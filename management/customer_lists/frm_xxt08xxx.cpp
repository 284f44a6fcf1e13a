/*
 * Adds a report title, a format pick, a sort pick and a tagged count to the shared list screen,
 * and prints or previews the tagged customers. The format and sort arrays are built in onInit and
 * read through the row pointers xxrl and xxcs, with the chosen names kept in public variables that
 * onRefresh copies into the boxes. A new sort changes the definition the list is built from, and
 * definitionId hands that to the code that opens or rebuilds it. Both buttons go through act to
 * report_ready, which asks, numbers the tagged rows and then prints. closing releases the arrays
 * and the cursor.
 */
#include "management/customer_lists/frm_xxt08xxx.h"

#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "management/customer_lists/print_run.h"
#include "management/order_lists/list_rows.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QHBoxLayout>
#include <QWidget>

#include <algorithm>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kCursor = "xxcstprint";
constexpr const char* kFormats = "_RBK119B7G";
constexpr const char* kSorts = "_RBJ0UVO3A";

frm_list_screen::Design customerListsDesign()
{
    frm_list_screen::Design d;
    d.screenName = kCustomerListsForm;
    d.caption = "Customer Lists";
    d.captionKey = "_SAP147JTU";
    d.listName = "lstXxcp";
    d.definitionId = "varr_t08";
    d.definitionInVendorRow = true;
    d.tagList = true;
    d.customerScreen = true;
    d.findMask = "1";
    d.rangeStatusKey = "_01U0XE198";
    // The order counts: act receives the position in this list and takes 0 as Print.
    d.actions = {{"cmdPrint", "\\<Print", "_SAQ0GS3DD"}, {"cmdPreview", "Pre\\<view", "_SAQ0GTK8U"}};
    return d;
}

std::string cellText(const char* array, const char* pointer, int column)
{
    // The global is looked up first, so a missing array gives blank text. A pointer outside the
    // rows and a cell that isn't character give the same.
    if (!core::programRuntime().globals.find(array))
        return {};
    rt::ArrayValue& a = lists::listArray(array);
    const int row = lists::globalWhole(pointer);
    if (row < 1 || row > a.rows() || column > std::max(1, a.cols()))
        return {};
    const Value v = a.at(row, column);
    return v.isCharacter() ? rt::trimmed(v.text()) : std::string();
}

// Hands back the cell with its own type, for the numeric column 5 that cellText would turn into
// blank text. Unlike cellText it makes no check that the array exists, so it belongs where the
// form's arrays are built.
Value cell(const char* array, const char* pointer, int column)
{
    rt::ArrayValue& a = lists::listArray(array);
    const int row = lists::globalWhole(pointer);
    if (row < 1 || row > a.rows() || column > std::max(1, a.cols()))
        return Value();
    return a.at(row, column);
}

// Runs the pick list over a built array; true for OK.
bool picked(const char* listId, const char* title, const char* valueName)
{
    rt::DoFormOptions o;
    o.args = {Value::character(listId), Value::character(title), Value::character(valueName)};
    core::programRuntime().forms.doForm("xxpckxxx", std::move(o));
    // The pick form leaves its outcome in the global oc, where 1 means OK. The chosen row is then
    // read through the array's own pointer.
    return lists::globalWhole("oc") == 1;
}

} // namespace

frm_xxt08xxx::frm_xxt08xxx(QWidget* parent) : frm_list_screen(customerListsDesign(), parent) {}

std::string frm_xxt08xxx::definitionId() const
{
    // Until a sort with its own definition is picked, the vendor's field decides. Afterwards the
    // picked definition holds for as long as this form lives.
    return sortListId_.empty() ? vendorFieldText("varr_t08") : sortListId_;
}

void frm_xxt08xxx::createControls()
{
    // The shared controls are made first, and the extra line is then placed above their list. The
    // new controls get the form as parent, so Qt deletes them with it.
    frm_list_screen::createControls();
    QWidget* line = this;
    auto* row = new QHBoxLayout;
    auto* label = new classes::lbl_base(line, "lblRepoName");
    label->setCaption(QStringLiteral("REPORT TITLE"));
    label->setLabel_id(QStringLiteral("_SAS0KWS6M"));
    title_ = new classes::txt_gen_edit(line, "txtRepoName");
    // Binds the box to the public variable that report_ready tests for a blank title.
    title_->setControlSource(QStringLiteral("m.repo_name"));
    label->setBuddy(title_);
    auto noedit = [line](const char* name) {
        auto* t = new classes::txt_gen_noedit(line, name);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        return t;
    };
    format_ = noedit("txtRlforms");
    auto* formats = new classes::cmd_base(line, "cmdFormats");
    formats->setCaption(QStringLiteral("Formats"));
    formats->setCaption_id(QStringLiteral("_SAQ0GN53B"));
    formats->setInstanceClick([this] { pickFormat(); });
    sort_ = noedit("txtCssorts");
    auto* sorts = new classes::cmd_base(line, "cmdSortBy");
    sorts->setCaption(QStringLiteral("Sort By"));
    sorts->setCaption_id(QStringLiteral("_SAQ0GOPXZ"));
    sorts->setInstanceClick([this] { pickSort(); });
    tagged_ = noedit("txtNumTagged");
    tagged_->setFixedWidth(48);
    tagged_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    row->addWidget(title_, 2);
    row->addWidget(format_, 3);
    row->addWidget(formats);
    row->addWidget(sort_, 2);
    row->addWidget(sorts);
    row->addWidget(tagged_);
    addLineAboveList(row);
}

bool frm_xxt08xxx::onInit(std::vector<Value>& args)
{
    core::callProcedure("wait_omp");
    core::setPublic("gnnumtagged", Value::numeric(0, 0));
    core::callProcedure("makearray", {Value::character(kSorts)});
    // Each array is built before its pointer is set to 1 and its first row's name is read. All
    // these globals are set ahead of the base onInit, so that whatever it builds or refreshes
    // finds them.
    core::setPublic("xxcs", Value::numeric(1, 0));
    core::setPublic("cssorts", Value::character(cellText("xxcstsorts", "xxcs", 1)));
    core::callProcedure("makearray", {Value::character(kFormats)});
    core::setPublic("xxrl", Value::numeric(1, 0));
    core::setPublic("rlforms", Value::character(cellText("xxcstforms", "xxrl", 1)));
    core::setPublic("repo_name", Value::character(""));
    const bool ok = frm_list_screen::onInit(args);
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
    return ok;
}

void frm_xxt08xxx::onRefresh()
{
    frm_list_screen::onRefresh();
    // A refresh that arrives before createControls has made the boxes has nothing to fill.
    if (!format_)
        return;
    // The tags are counted afresh from the cursor at each refresh, so the box doesn't depend on a
    // running count. An empty list gives 0 without touching the cursor.
    const int tagged = count() > 0 ? taggedRows(kCursor) : 0;
    core::setPublic("gnnumtagged", Value::numeric(tagged, 0));
    tagged_->setValue(Value::numeric(tagged, 0));
    format_->setValue(Value::character(core::globalText("rlforms")));
    sort_->setValue(Value::character(core::globalText("cssorts")));
}

void frm_xxt08xxx::act(int button)
{
    printNow_ = button == 0;
    report_ready();
}

void frm_xxt08xxx::report_ready()
{
    // "R" in column 4 means a report; other values, blank included, are printed as labels. Just
    // reports are checked for a missing title.
    const bool report = rt::upperAscii(cellText("xxcstforms", "xxrl", 4)) == "R";
    if (report && rt::trimmed(core::globalText("repo_name")).empty() &&
        core::messbox("_0250K268U") == rt::answer::Yes) {
        // Yes stops the run and puts the focus in the title box; another answer prints without a
        // title.
        title_->setFocus();
        return;
    }
    const int tagged = taggedRows(kCursor);
    const Value per = cell("xxcstforms", "xxrl", 5);
    // With 45 tagged and 20 per page the question names 3 pages. A cell that isn't numeric passes
    // 0, which counts as one per page.
    const int pages = pageCount(tagged, per.isNumber() ? static_cast<int>(per.number()) : 0);
    if (!confirmPrintRun(printNow_, report, tagged, pages))
        return;
    core::callProcedure("wait_omp");
    // The numbers have to be in the customer table before printNumbered runs, since its filter and
    // order rest on them.
    numberTagged(kCursor);
    try {
        printNumbered(cellText("xxcstforms", "xxrl", 3), report, !printNow_);
    } catch (...) {
        rt::ui().clearWaitWindow();
        throw;
    }
    rt::ui().clearWaitWindow();
    listBox()->setFocus();
    Refresh();
}

void frm_xxt08xxx::pickFormat()
{
    const bool ok = picked(kFormats, "Formats", "m.rlforms");
    if (ok) {
        core::setPublic("rlforms", Value::character(cellText("xxcstforms", "xxrl", 1)));
        core::callProcedure("openarray", {Value::character(kFormats)});
    }
    // Runs after OK and after cancel alike, so the customer list's definition is the last one
    // opened and not the format list's.
    core::callProcedure("openarray", {Value::character(definitionId())});
    Refresh();
}

void frm_xxt08xxx::pickSort()
{
    if (!picked(kSorts, "Sort By", "m.cssorts")) {
        // A cancelled pick changes neither the order nor the sort name; the list's definition is
        // just opened again.
        core::callProcedure("openarray", {Value::character(definitionId())});
        return;
    }
    core::callProcedure("wait_omp");
    core::setPublic("cssorts", Value::character(cellText("xxcstsorts", "xxcs", 1)));
    const std::string listId = cellText("xxcstsorts", "xxcs", 3);
    // The highlighted customer stays highlighted in the new order.
    std::string key;
    rt::WorkArea& before = lists::listCursor(kCursor);
    // The highlighted row must lie within the cursor before its key is read. With nothing
    // highlighted the key stays empty and the search below is skipped.
    if (row() > 0 && static_cast<uint32_t>(row()) <= before.reccount()) {
        before.go(static_cast<uint32_t>(row()));
        key = rt::trimmed(before.value("f3").text());
    }
    // A sort row without a list id keeps the definition in use, and the list is rebuilt from that.
    if (!listId.empty())
        sortListId_ = listId;
    core::callProcedure("makearray", {Value::character(definitionId()), Value::logical(false)});
    // The cursor is fetched again because makearray has rebuilt it; the earlier reference isn't
    // used past that point.
    rt::WorkArea& list = lists::listCursor(kCursor);
    int at = 0;
    for (uint32_t r = 1; r <= list.reccount() && at == 0 && !key.empty(); ++r) {
        list.go(r);
        if (rt::trimmed(list.value("f3").text()) == key)
            at = static_cast<int>(r);
    }
    // The list box has to take in the new rows before an index is set on it. If the customer was
    // on row 7 and is now on row 2, both the pointer and the highlight become 2; a key not found
    // leaves the pointer at 0.
    listBox()->Requery();
    lists::setGlobalValue(pointerName(), Value::numeric(at, 0));
    if (at > 0)
        listBox()->setListIndex(at);
    Refresh();
    core::setPublic("gnnumtagged", Value::numeric(0, 0));
    rt::ui().clearWaitWindow();
}

void frm_xxt08xxx::closing()
{
    printNow_ = false;
    rt::Globals& g = core::programRuntime().globals;
    // Once these arrays are released cellText gives blank text, so the picks can't be read after
    // closing.
    for (const char* name : {"xxcstsorts", "xxcstforms"})
        g.release(name);
    if (const int area = rt::workAreas().areaOf(kCursor))
        rt::workAreas().close(area);
    try {
        core::callProcedure("publicvals", {Value::numeric(0, 0)});
        // show_gets is called just when such a procedure exists. A runtime error from either call
        // is swallowed so that the form can still close; other exceptions pass on.
        if (core::hasProcedure("show_gets"))
            core::callProcedure("show_gets");
    } catch (const rt::RuntimeError&) {
        // No current customer or order to reload.
    }
}

} // namespace kw::management
