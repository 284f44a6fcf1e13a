// The main window's screens over the demo installation with a few
// customers and orders: the main-screen base with every main-screen button
// and the orders area.
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "editions/qel/main_screen/frm_xxscrqel.h"
#include "mainwindow/main_screen/frm_main_screen.h"
#include "mainwindow/main_window/frm_mainscreen.h"
#include "mainwindow/main_window/window_settings.h"
#include "mainwindow/main_screen/main_screen_buttons.h"
#include "mainwindow/orders_list/orders_area.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/object_ref.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/date.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QGridLayout>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// The demo installation in a folder of its own while the screens are shot.
struct DemoInstallation {
    QTemporaryDir dir;
    // Read before the constructor body changes the folder, for the destructor to put back.
    std::string savedFolder = kw::rt::programFolder();

    // Works in steps that build on each other: the demo files, the folder, the runtime, then the
    // tables and public values. The customer and order records must be there before public123 and
    // publicvals are called near the end.
    DemoInstallation()
    {
        installDemo(dir.path());
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        kw::core::openArea(kw::core::kVendorArea);
        kw::core::setPublic("avc_path", Value::character(kw::core::vc_id_path()));
        kw::core::setPublic("nrecno", Value::numeric(1, 0));
        kw::core::setPublic("orecno", Value::numeric(1, 0));
        kw::core::setPublic("o_nolines", Value::numeric(0, 0));
        // Not in alphabetical order, so record order and name order differ. The first record,
        // Zebra Sports, is the one that nrecno 1 and the later anxname refer to.
        const char* customers[][2] = {{"_C1", "Zebra Sports"}, {"_C2", "Alpine Outfitters"}, {"_C3", "Harbor Linens"}};
        for (const auto& c : customers)
            row(kw::core::kCustomerArea, {{"n_id", c[0]}, {"nxname", c[1]}});
        struct Order {
            const char *id, *customer, *number;
            double price;
        };
        const Order orders[] = {{"_O1", "_C1", "DM1-10001", 1250.5},
                                {"_O2", "_C2", "DM1-10002", 86},
                                {"_O3", "_C3", "DM1-10003", 432.25},
                                {"_O4", "_C2", "DM1-10004", 19.99}};
        for (const Order& o : orders) {
            // row() writes text fields alone, so the price, the logical and the dates are stored
            // separately below, using the record number it returns.
            const uint32_t n =
                row(kw::core::kHeaderArea, {{"o_id", o.id}, {"n_id", o.customer}, {"oxnumber", o.number}});
            kw::rt::WorkArea& hdr = kw::rt::workAreas().at(kw::core::kHeaderArea);
            // Places the area on the new order before its other fields are replaced.
            hdr.go(n);
            hdr.replace("o_price", Value::numeric(o.price, 2));
            hdr.replace("o_notsent", Value::logical(true));
            // The record number spreads the dates. In a header table that starts empty, order 1
            // gets December 2, 2026 and January 11, 2027, and order 4 gets December 5 and January
            // 14. Past record 21 the January day would exceed 31.
            hdr.replace("oxodate", Value::date(kw::rt::julianFromYmd(2026, 12, 1 + static_cast<int>(n))));
            hdr.replace("oxsdate", Value::date(kw::rt::julianFromYmd(2027, 1, 10 + static_cast<int>(n))));
            hdr.flush();
        }
        // Keeps the window settings inside the temporary folder, so they disappear with it and do
        // not carry over from one screen to the next.
        kw::mainwindow::useWindowSettingsFile(dir.path().toStdString() + "/window.ini");
        kw::rt::writeWholeFile("data\\QEL\\yylangua.ini", "XE\r\n");
        kw::core::setPublic("lcmainapplication", Value::character("KWANTA"));
        kw::core::setPublic("gcvenid", Value::character("QEL"));
        // The screen's readiness routine stands aside for the shot.
        kw::core::addProcedure("scr_ready", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // Customer first, then order, each for record 1, followed by publicvals. anxname is set
        // after all three, so that none of them can replace it.
        kw::core::public123(kw::core::kCustomerArea, 1, false);
        kw::core::public123(kw::core::kHeaderArea, 1, false);
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
        kw::core::setPublic("anxname", Value::character("Zebra Sports"));
    }
    // The menu is cleared while the runtime is still there, and the folder is restored last,
    // before the temporary directory goes.
    ~DemoInstallation()
    {
        kw::rt::menus().clearMenu();
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
    // Opens the area, appends one record, writes the given text fields and flushes, then returns
    // the new record's number. It is static because it uses no member, which also makes it usable
    // from within the constructor.
    static uint32_t row(int wa, const std::vector<std::pair<const char*, const char*>>& values)
    {
        kw::core::xxopen(wa);
        kw::rt::WorkArea& w = kw::rt::workAreas().at(wa);
        const uint32_t n = w.appendBlank();
        for (const auto& [name, v] : values)
            w.replace(name, Value::character(v));
        w.flush();
        return n;
    }
};

// Shared by the build and closing functions of the three screens. It has to be reset before the
// next build, because a new installation is constructed before an old one still held here would be
// destroyed.
std::shared_ptr<DemoInstallation> demo;

} // namespace

KW_GALLERY_SCREEN(frm_main_screen)
{
    return GalleryScreen{"frm_main_screen",
                         [] {
                             demo = std::make_shared<DemoInstallation>();
                             auto* form = new kw::mainwindow::frm_main_screen;
                             auto* grid = new QGridLayout(form);
                             int i = 0;
                             for (const auto& spec : kw::mainwindow::mainScreenButtonSpecs()) {
                                 auto* b = kw::mainwindow::makeMainScreenButton(spec.name, form);
                                 b->setMinimumSize(110, 34);
                                 // Fills the grid downwards, 12 buttons to a column: button 13,
                                 // counted from 0, goes to row 1 of column 1. Column 2 belongs to
                                 // the orders area, so there is room for 24 buttons; a 25th would
                                 // land on top of it.
                                 grid->addWidget(b, i % 12, i / 12);
                                 ++i;
                             }
                             auto* orders = new kw::mainwindow::cnt_exist_orders(form);
                             orders->setObjectName("cntOrders");
                             // Starts at row 0, column 2 and spans all 12 button rows; the stretch
                             // on that column gives it the width that the buttons do not need.
                             grid->addWidget(orders, 0, 2, 12, 1);
                             grid->setColumnStretch(2, 1);
                             std::vector<Value> none;
                             // Called after the buttons and the orders area are in place, so
                             // create and the later Refresh find them. The form is returned
                             // without being shown here.
                             form->create(none);
                             form->resize(900, 520);
                             form->Refresh();
                             return form;
                         },
                         {"frm_main_screen", "cmd_cst_pick", "cmd_ord_new", "cmd_ord_size_run", "cmd_exit",
                          "Cntordercaption1", "lblCaption", "LstOrders"},
                         {},
                         [] { demo.reset(); }};
}

KW_GALLERY_SCREEN(frm_mainscreen)
{
    return GalleryScreen{"frm_mainscreen",
                         [] {
                             demo = std::make_shared<DemoInstallation>();
                             auto* w = new kw::mainwindow::frm_mainscreen;
                             // Set before create, so the window already carries this name while it
                             // is being built.
                             w->setObjectName("xxscrQEL");
                             std::vector<Value> none;
                             w->create(none);
                             // go_scr refers to the window itself, not to a copy. It is set once
                             // the window is created and before Activate and Refresh, so code they
                             // run can find the main screen through it.
                             kw::core::setPublic("go_scr", kw::rt::objectValue(w));
                             w->resize(1100, 700);
                             w->Activate();
                             w->Refresh();
                             return w;
                         },
                         {"xxscrQEL", "cntMainBase", "OutlookBar", "Panes", "ole_OutlookTree1", "cntOrders",
                          "LstOrders", "CntCurrentCustomer", "oleWebCust", "CntCurrentOrder", "OleWebOrder",
                          "HorizontalSplitter", "VerticalSplitter", "VerticalOutlookSplitter", "tbr_mainscreen",
                          "oReg"},
                         {1100, 700},
                         [] {
                             // Clears the reference while the runtime that holds the public values
                             // still exists; after demo.reset() setPublic would have no runtime to
                             // write to.
                             kw::core::setPublic("go_scr", Value::logical(false));
                             demo.reset();
                         }};
}

// The QEL main screen: the orders list view in place of the old list.
KW_GALLERY_SCREEN(xxscrqel)
{
    return GalleryScreen{"xxscrqel",
                         [] {
                             demo = std::make_shared<DemoInstallation>();
                             // Unlike the screen before, no object name is set here, although
                             // xxscrQEL is in the expected names below, so the class has to bring
                             // that name itself.
                             auto* w = new kw::editions::qel::frm_xxscrqel;
                             std::vector<Value> none;
                             w->create(none);
                             kw::core::setPublic("go_scr", kw::rt::objectValue(w));
                             w->resize(1100, 700);
                             w->Activate();
                             w->Refresh();
                             return w;
                         },
                         {"xxscrQEL", "cntMainBase", "OutlookBar", "cntOrders", "CntCurrentCustomer",
                          "CntCurrentOrder"},
                         {1100, 700},
                         [] {
                             // The same order as for the other main window: first the public
                             // reference, then the installation beneath it.
                             kw::core::setPublic("go_scr", Value::logical(false));
                             demo.reset();
                         }};
}

} // namespace kw::test
