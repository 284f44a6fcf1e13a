// The tagger toolbar in tag mode with two OK buttons, a count of 12 rows of
// which 3 are checked, and its pictures from the installation; the tagger
// over the demo lists: customers to tag (two checked, one inactive),
// customers to pick with a second OK button, orders to tag, and a list
// with the availability grid of the highlighted row.
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/themed_controls.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview/ole_listview.h"
#include "lists/tagger/cnt_toolbar.h"
#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/tagger_arguments.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

// Shows the tagger toolbar by itself and the tagger form over demo lists of customers and orders.
// A build function first makes a TaggerInstallation, then appends rows where the list needs them,
// opens the list's table and passes a set of TaggerArguments to shownTagger(), which creates and
// shows the form. The installation saves the program folder and the settings, replaces them for
// the demo data, and restores them when destroyed. It is held by a shared pointer that the
// screen's last function resets, so the tables stay open while the form is on screen.
struct TaggerInstallation {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();
    TaggerInstallation()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        // A result that isn't empty ends the setup here, with the folder already switched but no
        // runtime installed. The destructor therefore can't assume that there is one.
        if (!installDemo(dir.path()).empty())
            return;
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::core::installProgramRuntime();
        // Opening a table comes last because it needs the demo files, the settings and the runtime
        // from the lines above.
        kw::core::xxopen(kw::core::kVendorArea);
    }
    ~TaggerInstallation()
    {
        // Guards against a setup that ended early, in which case there is no runtime to remove.
        // The remaining lines are right in both cases, because the saved values were copied before
        // the constructor body began.
        if (kw::core::hasProgramRuntime())
            kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings;
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Making a new installation runs its constructor before the old one is destroyed. The old
// destructor would then remove the new runtime and restore the old folder, so the reset between
// two screens is needed.
std::shared_ptr<TaggerInstallation> installation;

// Builds the toolbar without a tagger form or a list behind it. What a list would supply, namely
// the counts and the state of the second button, is set by hand before the bar is refreshed and
// measured.
QWidget* taggerToolbar()
{
    installation = std::make_shared<TaggerInstallation>();
    auto* host = new QWidget;
    host->setObjectName("frm_toolbar_host");
    // Set on the host and not on the bar, and before the bar is constructed. It goes with the
    // second OK button, which is enabled further down.
    host->setProperty("disablenonechecked_ok2", true);
    auto* bar = new kw::lists::cnt_toolbar(host);
    bar->setObjectName("Cnt_toolbar1");
    bar->move(5, 3);
    // The caption is set first, then the button is fitted to it and shown. Only after that is the
    // bar resized, so that its width takes the longer button into account.
    bar->okButton(2)->setText(kw::lists::cnt_toolbar::buttonText(" \\<Send to Kwanta"));
    bar->okButton(2)->adjustSize();
    bar->okButton(2)->show();
    bar->setProperty("enabled_ok2", true);
    bar->resize_tbr();
    // Both counts are in place before onRefresh(), so the refresh sees three checked rows and not
    // an empty field.
    bar->tally()->setText("12");
    bar->checked()->setText("3");
    bar->onRefresh();
    // The bar sits at 5, 3, so adding twice that offset, 10 and 6, leaves the same margin on the
    // opposite sides.
    host->resize(bar->width() + 10, bar->height() + 6);
    return host;
}

using kw::rt::Value;

// Appends one record and writes it out. The names go straight to replace() without a look at the
// table's fields, so they have to be real field names of that table.
void appendRow(int wa, const std::vector<std::pair<const char*, Value>>& values)
{
    kw::core::xxopen(wa);
    kw::rt::WorkArea& w = kw::rt::workAreas().at(wa);
    w.appendBlank();
    for (const auto& [name, v] : values)
        w.replace(name, v);
    w.flush();
}

// Adds six customers with a few cases worth seeing in a list: the third is inactive, the fourth
// has an ampersand in its name, and the last has an apostrophe and double quotes.
void demoCustomers()
{
    struct Row {
        const char* id;
        const char* number;
        const char* name;
        const char* city;
        const char* state;
        const char* active;
    } rows[] = {{"_AB100001", "1001", "Alpine Sports", "Zurich", "ZH", "Y"},
                {"_AB100002", "1002", "Bergen Outfitters", "Basel", "BS", "Y"},
                {"_AB100003", "1003", "Cascade Trading", "Bern", "BE", "N"},
                {"_AB100004", "1004", "Delta Ski & Surf", "Basel", "BS", "Y"},
                {"_AB100005", "1005", "Edelweiss Mode", "Luzern", "LU", "Y"},
                {"_AB100006", "1006", "O'Brien \"Ski\" Co", "Chur", "GR", "Y"}};
    for (const Row& r : rows)
        appendRow(kw::core::kCustomerArea, {{"n_id", Value::character(r.id)},
                                            {"nxnumber", Value::character(r.number)},
                                            {"nxname", Value::character(r.name)},
                                            {"nxcity", Value::character(r.city)},
                                            {"nxstate", Value::character(r.state)},
                                            {"nsactive", Value::character(r.active)}});
}

// A tagger shown without its own loop, over data made first.
QWidget* shownTagger(const kw::lists::TaggerArguments& a, const std::function<void(kw::lists::frm_tagger&)>& then = {})
{
    // The form is made without a parent, and the caller receives it as the widget of the screen.
    auto* f = new kw::lists::frm_tagger;
    f->setModal(false);
    std::vector<Value> args = a.values();
    // If creation fails, the form is returned unshown and the extra step is skipped, so that step
    // can count on a list that was created.
    if (!f->create(args))
        return f;
    f->Show();
    // Runs after Show(), when rows can be checked and highlighted. The default is an empty
    // function, and calling that would throw, hence the test.
    if (then)
        then(*f);
    return f;
}

// The arguments common to the customer lists; pick changes only the mode and the caption. The open
// text selects the alias cst, so the caller has to open the customer table before the form is
// created.
kw::lists::TaggerArguments customerArgs(bool pick)
{
    kw::lists::TaggerArguments a;
    a.listName = "CUSTOMERS";
    a.controlSource = "cst";
    a.openText = "SELECT cst";
    a.caption = pick ? "Pick a Customer" : "Customers";
    a.vendor = "QEL";
    a.application = "KWANTA";
    a.pick = pick;
    return a;
}

QWidget* customersToTag()
{
    installation = std::make_shared<TaggerInstallation>();
    demoCustomers();
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::lists::TaggerArguments a = customerArgs(false);
    // These arrays count from 0 while the buttons are numbered from 1, so index 1 is the second OK
    // button, the one named Tbr_btn_ok2.
    a.okCaption[1] = " \\<Send";
    a.disableNoneChecked[1] = true;
    // Rows 2 and 4 are checked, so two of the six customers are tagged and the second button has
    // something to act on. Row 4 is also highlighted, which shows a checked row under the
    // highlight.
    return shownTagger(a, [](kw::lists::frm_tagger& f) {
        kw::lists::ole_listview* lv = f.listView();
        lv->checker(2, 1, true);
        lv->checker(4, 1, true);
        lv->setHighlightedRow(4);
    });
}

QWidget* customerToPick()
{
    installation = std::make_shared<TaggerInstallation>();
    demoCustomers();
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::lists::TaggerArguments a = customerArgs(true);
    a.okCaption[1] = "  \\<New Order";
    // The starting position is given as a column and a value. 1005 is the number of the fifth
    // customer, so the list has to find a row other than its first.
    a.initialColumn = "NUMBER";
    a.initialValue = "1005";
    return shownTagger(a);
}

QWidget* ordersToTag()
{
    installation = std::make_shared<TaggerInstallation>();
    struct Row {
        const char* id;
        const char* number;
        int day;
        double amount;
    } rows[] = {{"_OR100001", "Q-0101", 3, 1250.5},
                {"_OR100002", "Q-0102", 9, 310},
                {"_OR100003", "Q-0103", 14, 87.25},
                {"_OR100004", "Q-0104", 21, 4420}};
    // The rows differ in the day only, within one month. Each date is built from year, month and
    // day as a day number, so the field holds a true date and not text.
    for (const Row& r : rows)
        appendRow(kw::core::kHeaderArea, {{"o_id", Value::character(r.id)},
                                          {"oxnumber", Value::character(r.number)},
                                          {"oxodate", Value::date(kw::rt::julianFromYmd(2024, 5, r.day))},
                                          {"o_price", Value::numeric(r.amount, 2)}});
    kw::core::xxopen(kw::core::kHeaderArea);
    kw::lists::TaggerArguments a;
    a.listName = "TAGORDERS";
    a.controlSource = "hdr";
    a.openText = "SELECT hdr";
    a.caption = "Print Multiple Orders";
    a.vendor = "QEL";
    a.application = "KWANTA";
    a.okCaption[0] = " \\<Print";
    a.returnMarker = true;
    // Checks the first row alone, which gives one checked order out of the four appended.
    return shownTagger(a, [](kw::lists::frm_tagger& f) { f.listView()->checker(1, 1, true); });
}

// The availability procedure of the edition is not part of the lists: a
// stand-in leaves three dates of four sizes.
QWidget* customersWithAvailability()
{
    installation = std::make_shared<TaggerInstallation>();
    demoCustomers();
    // The heading is laid out by character position: nine characters for the date and six for each
    // of the four sizes. The trailing blanks complete the last column.
    kw::core::setPublic("arr_prompt", Value::character("Date     XS    S     M     L     "));
    kw::rt::FieldDef znums;
    znums.name = "ZNUMS";
    znums.type = 'N';
    znums.width = 2;
    // One row with the value 4, which has to agree with the four size headings above and with the
    // fields YY1 to YY4 below.
    kw::rt::cursorFromRows(kw::rt::workAreas(), 6, "siz", {znums}, {{Value::numeric(4, 0)}});
    // Added after the installation has made the runtime and before the form is created, so the
    // procedure can be found by name when availability is wanted.
    kw::core::addProcedure("lin_avail", [](kw::rt::ProcedureCall&) {
        auto text = [](const char* name, int width) {
            kw::rt::FieldDef f;
            f.name = name;
            f.type = 'C';
            f.width = width;
            return f;
        };
        auto v = [](const char* s) { return Value::character(s); };
        // The cursor is filled anew on every call with the same three rows, whichever row is
        // highlighted. The quantities are text because an asterisk and an empty cell have to fit
        // beside the numbers.
        kw::rt::cursorFromRows(kw::rt::workAreas(), 1060, "yyavlrcrds",
                               {text("YYDATE", 8), text("YY1", 4), text("YY2", 4), text("YY3", 4), text("YY4", 4)},
                               {{v("Now"), v("12"), v("40"), v("*"), v("8")},
                                {v("08/15"), v("20"), v("60"), v("24"), v("")},
                                {v("09/01"), v("*"), v("*"), v("36"), v("12")}});
        return Value::logical(true);
    });
    // Opened again after the two cursor steps and just before the form, whose open text selects
    // this table by its alias.
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::lists::TaggerArguments a = customerArgs(false);
    a.caption = "Products";
    a.showAvailability = true;
    return shownTagger(a);
}

} // namespace
} // namespace kw::test

// The screens are declared outside the namespace, so the build functions and the installation are
// named in full. They lie in an unnamed namespace inside it and can be reached this way only
// within the same source file.
KW_GALLERY_SCREEN(tagger_toolbar)
{
    return {"tagger_toolbar",
            kw::test::taggerToolbar,
            {"Cnt_toolbar1", "Tbr_btn_ok1", "Tbr_btn_ok2", "Tbr_btn_cancel1", "txt_tally", "Tbr_btn_checkall1",
             "txt_checked", "Tbr_btn_uncheckall1", "Cnt_sherlock1"},
            QSize(),
            [] { kw::test::installation.reset(); }};
}

KW_GALLERY_SCREEN(tagger_tag)
{
    return {"tagger_tag",
            kw::test::customersToTag,
            {"Cnt_toolbar1", "cnt_tagger", "Cnt_Interface", "Ole_ListView", "Tbr_btn_ok2", "Tbr_btn_checkall1",
             "Grd_avail"},
            QSize(),
            [] { kw::test::installation.reset(); }};
}

KW_GALLERY_SCREEN(tagger_pick)
{
    return {"tagger_pick",
            kw::test::customerToPick,
            {"Cnt_toolbar1", "cnt_tagger", "Ole_ListView", "Tbr_btn_ok1", "Tbr_btn_ok2", "Cnt_sherlock1"},
            QSize(),
            [] { kw::test::installation.reset(); }};
}

KW_GALLERY_SCREEN(tagger_orders)
{
    return {"tagger_orders",
            kw::test::ordersToTag,
            {"Cnt_toolbar1", "cnt_tagger", "Ole_ListView", "txt_tally", "txt_checked"},
            QSize(),
            [] { kw::test::installation.reset(); }};
}

// Of the tagger screens, this is the one that turns showAvailability on, so its grid has the three
// dates to show.
KW_GALLERY_SCREEN(tagger_availability)
{
    return {"tagger_availability",
            kw::test::customersWithAvailability,
            {"Cnt_toolbar1", "cnt_tagger", "Ole_ListView", "Grd_avail"},
            QSize(),
            [] { kw::test::installation.reset(); }};
}
