// A list defined only by rows of the list-view tables: the demo's CUSTOMERS
// list set up over a few customers in the tagger's container, with its
// caption strip, bold names, checked rows not yet sent, a greyed inactive
// customer, the theme's alternating rows and the sort by name.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview/ole_listview.h"
#include "lists/lists_register.h"
#include "lists/listview_setup/listview_setup.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Installs the demo in a temporary folder, starts the runtime over it and adds eight customers.
// The destructor restores the folder and the language settings, which are process-wide and would
// otherwise carry over into later screens.
struct DemoInstallation {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    // A copy, taken before the constructor body switches deleted and exact on.
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    DemoInstallation()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        // A non-empty result means that the installation failed. The constructor then stops before
        // the runtime is installed, which is why the destructor asks hasProgramRuntime first.
        if (!installDemo(dir.path()).empty())
            return;
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::lists::registerLists(program.registry, program.forms);
        kw::core::xxopen(kw::core::kVendorArea);
        struct Customer {
            const char* id;
            const char* name;
            const char* number;
            const char* city;
            const char* state;
            bool notSent;
            bool active;
        };
        const Customer customers[] = {
            {"_AB100001", "Alpine Sports", "1001", "Zurich", "ZH", false, true},
            {"_AB100002", "Bergen Outfitters", "1002", "Basel", "BS", true, true},
            {"_AB100003", "Cascade Trading", "1003", "Bern", "BE", false, false},
            {"_AB100004", "Delta Ski & Surf", "1004", "Basel", "BS", false, true},
            {"_AB100005", "Edelweiss Mode", "1005", "Luzern", "LU", true, true},
            {"_AB100006", "Fjord Apparel", "1006", "Bern", "BE", false, true},
            {"_AB100007", "Glacier Goods", "1007", "Chur", "GR", false, true},
            {"_AB100008", "Hochland AG", "1008", "St. Gallen", "SG", true, true},
        };
        kw::core::xxopen(kw::core::kCustomerArea);
        kw::rt::WorkArea& cst = kw::rt::workAreas().at(kw::core::kCustomerArea);
        // appendBlank leaves the area on the new record, so the replace calls fill that one.
        // Customers 2, 5 and 8 are marked as not sent, and customer 3 is the one inactive, stored
        // as "N" instead of a logical value. All are flushed together after the loop.
        for (const Customer& c : customers) {
            cst.appendBlank();
            cst.replace("n_id", Value::character(c.id));
            cst.replace("nxname", Value::character(c.name));
            cst.replace("nxnumber", Value::character(c.number));
            cst.replace("nxcity", Value::character(c.city));
            cst.replace("nxstate", Value::character(c.state));
            cst.replace("n_notsent", Value::logical(c.notSent));
            cst.replace("nsactive", Value::character(c.active ? "Y" : "N"));
        }
        cst.flush();
    }
    // Copes with a constructor that stopped early. The folder is set back before the temporary
    // directory, a member, is deleted.
    ~DemoInstallation()
    {
        if (kw::core::hasProgramRuntime())
            kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings;
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Keeps the tables open while the form is on screen, since the list reads from them; the closing
// function of either screen resets it.
std::shared_ptr<DemoInstallation> installation;

// The container leaves a margin of 8 on each side, 8 + 624 + 8 = 640 and 8 + 284 + 8 = 300. The
// label takes the top kCaptionStrip pixels, and listview_setup then builds the list inside the
// container, before the form is shown.
QWidget* customersList()
{
    installation = std::make_shared<DemoInstallation>();
    auto* form = new kw::rt::Form;
    form->setObjectName("frm_listview_customers");
    form->setWindowTitle("Customers");
    form->resize(640, 300);
    auto* target = new QWidget(form);
    target->setObjectName("cnt_tagger");
    target->setGeometry(8, 8, 624, 284);
    auto* caption = new QLabel("Customers not sent yet are checked", target);
    caption->setObjectName("lbl_caption");
    caption->setGeometry(4, 0, 600, kw::lists::kCaptionStrip);
    kw::lists::ListViewSetup s;
    s.list = "CUSTOMERS";
    // The alias of the customer area filled by the constructor, so the area must still be open
    // when the setup runs.
    s.source = "cst";
    s.vendor = "QEL";
    kw::lists::listview_setup(*target, s);
    form->show();
    return form;
}

// The same list after the user sorted it by City twice (descending) and
// checked every row through Check All: the disabled row stays unchecked.
QWidget* customersSortedAndChecked()
{
    // Starts from the finished list and goes through the same calls as mouse and menu. The form is
    // renamed so that its object name fits the second screen.
    QWidget* form = customersList();
    form->setObjectName("frm_listview_customers_sorted");
    auto* lv = kw::lists::listViewIn(*form->findChild<QWidget*>("cnt_tagger"));
    const int city = lv->columnPosition("CITY");
    // Finds the middle of the City heading: the widths of the visible columns before it, plus half
    // its own. With visible columns of 30 and 170 before a City 90 wide, x would be 30 + 170 + 45
    // = 245. Hidden columns count as 0.
    int x = 0;
    for (int c = 1; c < city; ++c)
        x += lv->column(c)->isVisible() ? lv->column(c)->width() : 0;
    x += lv->column(city)->width() / 2;
    // The first click sorts by City ascending and the second reverses it; a single call would
    // leave the ascending order.
    lv->OnHeaderLClick(city, true, false, x, 5);
    lv->OnHeaderLClick(city, true, false, x, 5);
    // Rows count from 1, so row 0 names no single row and means the whole list; 1 is the check-box
    // column.
    lv->checker(0, 1, true);
    return form;
}

} // namespace
} // namespace kw::test

KW_GALLERY_SCREEN(listview_customers_sorted)
{
    return {"listview_customers_sorted",
            kw::test::customersSortedAndChecked,
            {"frm_listview_customers_sorted", "cnt_tagger", "Cnt_Interface", "Ole_ListView"},
            QSize(640, 300),
            [] { kw::test::installation.reset(); }};
}

KW_GALLERY_SCREEN(listview_setup_customers)
{
    return {"listview_setup_customers",
            kw::test::customersList,
            {"frm_listview_customers", "cnt_tagger", "lbl_caption", "Cnt_Interface", "Ole_ListView"},
            QSize(640, 300),
            [] { kw::test::installation.reset(); }};
}
