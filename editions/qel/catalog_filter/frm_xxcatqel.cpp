/*
 * Runs the catalog filter screen from one table, kSpecs, whose index also selects the entry in
 * filters_ and the place in the grid. The form's load, init, activate, refresh and unload steps do
 * the base class's part first and then call the edition program with the form. A pick or clear
 * button reports to picked or cleared, which update the remembered row count, set lmodified_ and
 * ask for refresh_caption. requeryLists turns the scratch tables into the cursors behind the list
 * boxes, once at opening and again on each refresh.
 */
#include "editions/qel/catalog_filter/frm_xxcatqel.h"

#include "classes/base_controls/list_box.h"
#include "classes/base_form/cmd_base.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/qel_library.h"
#include "orders/product_buttons/filter_pick_buttons.h"
#include "runtime/expr/registry.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kProgram = "xxpctQel";

// Filled by position and made of strings throughout, so two entries in the wrong order would still
// compile. table, variable and list go to both the pick and the clear button, which ties the pair
// to the same data.
struct FilterSpec {
    const char* pick;
    const char* caption;
    const char* arrayId;
    const char* table;
    const char* key;
    const char* variable;
    const char* statement;
    const char* list;
    const char* shown; // what the list box shows
    const char* cursor;
    const char* clear;
};

// The statements name the scratch tables only; the codes stay in them.
constexpr FilterSpec kSpecs[frm_xxcatqel::kFilters] = {
    {"cmdBrand", "\\<Brand", "_0U70Z6EVH", "yytmpBrand", "cat_div", "gcDoBrand",
     "cat_div IN(SELECT cat_div FROM yyTmpBrand)", "lstBrand", "descript", "ctmpBrand", "Cmd_ClearBrand"},
    {"cmdGender", "\\<Gender", "_3DY0MNSR4", "yytmpGender", "cln_gend", "gcDoGender",
     "cln_gend IN(SELECT cln_gend FROM yytmpGender)", "lstGender", "descript", "ctmpGender", "Cmd_ClearGender"},
    {"cmdCatalog", "Ca\\<talog", "_3DY0MNSR6", "yytmpCatalog", "cat_code", "gcDoCatalog",
     "cat_code IN(SELECT cat_code FROM yyTmpCatalog)", "lstCatalog", "descript", "ctmpCatalog", "Cmd_ClearCatalog"},
    {"cmdDrop", "D\\<rop", "_3HB0NY1PQ", "yytmpDrop", "cln_drop", "gcDoDrop",
     "cln_drop IN(SELECT cln_drop FROM yyTmpDrop)", "lstDrop", "cln_drop", "ctmpDrop", "Cmd_ClearDrop"},
    {"CmdGNames", "Garment T\\<ype", "_3HB0NZEUH", "yytmpGNames", "kwlgnames", "gcDoGNames",
     "kwlgnames IN(SELECT kwlgnames FROM yyTmpGNames)", "lstGNames", "descript", "ctmpGNames", "Cmd_ClearGNames"},
    {"cmdSubCat", "\\<Sub Category", "_3HC0Z3TBM", "yytmpSubCat", "kwlsubcat", "gcDoSubCat",
     "kwlSubCat IN(SELECT kwlSubCat FROM yyTmpSubCat)", "lstSubCat", "descript", "ctmpSubCat", "Cmd_clearSubCat"},
};

int cursorRows(const char* alias)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf(alias);
    return n ? static_cast<int>(areas.at(n).reccount()) : 0;
}

} // namespace

frm_xxcatqel::frm_xxcatqel(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_xxCatQel"));
    setCaption(QStringLiteral("Product Catalog Selection"));
    setMovable(true);
    resize(760, 520);
}

void frm_xxcatqel::program(const char* entry) { runEntry(kProgram, entry, {rt::objectValue(this)}); }

bool frm_xxcatqel::onLoad()
{
    if (!frm_inside_screen::onLoad())
        return false;
    program("Load");
    return true;
}

void frm_xxcatqel::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < kFilters; ++i) {
        const FilterSpec& s = kSpecs[i];
        Filter& f = filters_[static_cast<size_t>(i)];
        f.pick = new orders::cmd_btnpick(this);
        f.pick->setObjectName(QString::fromLatin1(s.pick));
        f.pick->setCaption(QString::fromLatin1(s.caption));
        f.pick->setProperty("array_id", s.arrayId);
        f.pick->setProperty("ctemptable", s.table);
        f.pick->setProperty("cfieldkey", s.key);
        f.pick->setProperty("cfielddesc", "descript");
        f.pick->setProperty("gcpublicvar", s.variable);
        f.pick->setProperty("gcpublicvarselectstmt", s.statement);
        f.pick->setProperty("clistboxname", s.list);
        // i is captured by value, since the click comes after the loop has ended.
        f.pick->setInstanceClick([this, i] { picked(i); });
        f.list = new classes::ListBox(this, "lst_ord");
        f.list->setObjectName(QString::fromLatin1(s.list));
        f.list->setRowSourceType(classes::ListBox::AliasSource);
        f.list->setListColumns(1);
        f.clear = new orders::cmd_btnclear(this);
        f.clear->setObjectName(QString::fromLatin1(s.clear));
        f.clear->setProperty("ctemptable", s.table);
        f.clear->setProperty("gcpublicvar", s.variable);
        f.clear->setProperty("clistboxname", s.list);
        f.clear->setInstanceClick([this, i] { cleared(i); });
        // Each filter takes three grid rows, for pick, list and clear, with three filters side by
        // side: for i = 4 the row is 3 and the column 1, so its parts stand in rows 3, 4 and 5.
        const int row = (i / 3) * 3;
        const int col = i % 3;
        grid->addWidget(f.pick, row, col);
        grid->addWidget(f.list, row + 1, col);
        grid->addWidget(f.clear, row + 2, col);
    }
    layout->addLayout(grid, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption, const char* entry) {
        auto* b = new classes::cmd_base(this, name);
        b->setCaption(QString::fromLatin1(caption));
        b->setInstanceClick([this, entry] { program(entry); });
        buttons->addWidget(b);
        return b;
    };
    // These two pointers are kept because onRefresh enables and disables the buttons; the others
    // need no later access here.
    viewResults_ = button("cmdTagFilter", "\\<View Results", "ViewResultsButton");
    clearAll_ = button("cmdClearAll", "Cl\\<ear All", "ClearAll");
    button("cmd_save", "\\<Save Catalog", "savecatalog");
    button("cmd_open", "\\<Load Saved Catalog", "loadcatalog");
    button("cmd_delete", "\\<Delete Saved Catalog(s)", "deletecatalog");
    button("Cmd_oc_cancel1", "\\<Close", "CANCELBUTTON");
    layout->addLayout(buttons);
}

bool frm_xxcatqel::onInit(std::vector<Value>& args)
{
    if (!frm_inside_screen::onInit(args))
        return false;
    // Takes the starting counts, so a pick button closed without a change is not taken for one on
    // its first use.
    for (int i = 0; i < kFilters; ++i)
        filters_[static_cast<size_t>(i)].rows = orders::scratchRows(kSpecs[i].table);
    requeryLists();
    program("Init");
    return true;
}

void frm_xxcatqel::onActivate()
{
    frm_inside_screen::onActivate();
    program("Activate");
}

void frm_xxcatqel::onRefresh()
{
    frm_inside_screen::onRefresh();
    // Goes before the lists and glFilterPicked are read, so that they show what the program has
    // just changed.
    program("Refresh");
    requeryLists();
    const bool picked = core::globalFlag("glFilterPicked");
    viewResults_->assignEnabled(picked);
    clearAll_->assignEnabled(picked);
}

Value frm_xxcatqel::onUnload()
{
    // The base's result is kept and returned whatever the UnLoad entry gives.
    const Value result = frm_inside_screen::onUnload();
    program("UnLoad");
    return result;
}

void frm_xxcatqel::requeryLists()
{
    core::ProgramRuntime& r = core::programRuntime();
    rt::WorkAreas& areas = rt::workAreas();
    // A SELECT into a cursor changes the selected area, so the caller's choice is remembered here
    // and restored at the end.
    const int was = areas.selected();
    for (int i = 0; i < kFilters; ++i) {
        const FilterSpec& s = kSpecs[i];
        Filter& f = filters_[static_cast<size_t>(i)];
        if (areas.areaOf(s.table) != 0) {
            // For the brand filter this runs SELECT DISTINCT descript FROM yytmpBrand ORDER BY 1
            // INTO CURSOR ctmpBrand.
            rt::runSelect(std::string("SELECT DISTINCT ") + s.shown + " FROM " + s.table + " ORDER BY 1 INTO CURSOR " +
                              s.cursor,
                          r.interpreter.evaluator(), areas);
            f.list->setRowSource(QString::fromLatin1(s.cursor));
            f.list->Requery();
        }
        // Reached also when the scratch table is not open; the list is then enabled only if an
        // earlier cursor still has rows.
        f.list->setEnabled(cursorRows(s.cursor) > 0);
    }
    areas.select(was);
}

void frm_xxcatqel::picked(int filter)
{
    Filter& f = filters_[static_cast<size_t>(filter)];
    const int rows = orders::scratchRows(kSpecs[filter].table);
    // The row count is the test for a change: 3 rows before and after leave lmodified_ and the
    // captions as they are.
    if (rows == f.rows)
        return;
    f.rows = rows;
    lmodified_ = true;
    program("refresh_caption");
}

void frm_xxcatqel::cleared(int filter)
{
    // Clearing leaves 0 as the count to compare with, so the next pick that yields rows counts as
    // a change.
    filters_[static_cast<size_t>(filter)].rows = 0;
    // Focus goes to the next filter's pick button; after the last one, index 5, the test 6 < 6
    // fails and the focus is not moved.
    if (filter + 1 < kFilters)
        filters_[static_cast<size_t>(filter + 1)].pick->setFocus();
    lmodified_ = true;
    program("refresh_caption");
}

} // namespace kw::editions::qel
