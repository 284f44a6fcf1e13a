// The printing screens: the tag screen xxt09xxx in its e-mail mode with two
// orders tagged, and the report grid form over a small report, built by a
// stand-in for the outside report program.
#include "classes/base_controls/grd_base.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "editions/program_register.h"
#include "lists/tagging/current_list.h"
#include "management/order_lists/order_list_data.h"
#include "management/printing/frm_xxt09xxx.h"
#include "management/report_form/frm_report.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Builds two printing screens for the gallery, each on its own temporary demo installation. A
// screen's build step makes a PrintingProgram, which installs the demo files, sets a scripted UI,
// registers the program and opens work area 1; the form is then created, given its data and shown.
// The shared pointer printingProgram keeps that installation alive after the build step has
// returned, while the form is still on screen. The clean-up step drops it, and the destructor puts
// the folder and settings back, so the form has to be destroyed before clean-up runs.
struct PrintingProgram {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    PrintingProgram()
    {
        // The member initializers have already run, so savedFolder and savedSettings hold the
        // values from before this body changes anything. The demo files are put in place before
        // the program folder points at them and before a table is opened.
        installDemo(dir.path());
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        kw::core::ProgramRuntime& p = kw::core::installProgramRuntime();
        kw::editions::registerProgram(p.registry, p.forms);
        kw::core::xxopen(1);
        kw::core::addMenuProgram(p.interpreter, "XEtagXXX", "");
        kw::core::addMenuProgram(p.interpreter, "XEeditap", "");
        p.registry.add("XEsocQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        for (const char* name : {"dfelem", "orecno", "nrecno"})
            p.globals.setPublic(name, Value::numeric(0, 0));
        // marklen is the length of marker: "->" has two characters. The tag screen below writes
        // the same two characters in front of f1, so the three places have to change together.
        p.globals.setPublic("marklen", Value::numeric(2, 0));
        p.globals.setPublic("marker", Value::character("->"));
        p.globals.setPublic("qscan", Value::character(""));
        p.globals.setPublic("o_id", Value::character(""));
        p.globals.setPublic("prfsab_t09", Value::numeric(4, 0));
        order_lists::addOrderListData();
    }
    ~PrintingProgram()
    {
        // The runtime goes first, while its folder and UI are still set. Members are destroyed
        // after this body in reverse order, dir last, so the temporary files outlast the runtime.
        kw::core::removeProgramRuntime();
        kw::rt::settings() = savedSettings;
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Must be empty before the next build step. Assigning over a live object would construct the new
// one first, saving the old one's changed folder and settings, and then run the old destructor,
// which removes the program runtime.
std::shared_ptr<PrintingProgram> printingProgram;

// What the outside report program does on init, as far as a picture needs.
Value reportInit(kw::rt::ProcedureCall& c)
{
    QObject* form = kw::rt::toQObject(c.arg(0));
    form->setProperty("Caption", QString::fromStdString(c.arg(2).text()));
    form->setProperty("cdisplayalias", "rptcur");
    std::vector<Value> none;
    // SELECT 0 picks an unused work area, so the cursor does not replace an open table. It has to
    // exist as rptcur before the grid below is bound to that name, and GO TOP makes order 10001
    // current again after the inserts.
    kw::core::programRuntime().interpreter.runProgram(
        "SELECT 0\r\nCREATE CURSOR rptcur (oxnumber C(10), nxname C(30), units N(5), price N(9,2))\r\n"
        "INSERT INTO rptcur VALUES ('10001', 'Bayside Linens', 48, 612.50)\r\n"
        "INSERT INTO rptcur VALUES ('10002', 'Coral Inn', 12, 180.00)\r\n"
        "INSERT INTO rptcur VALUES ('10003', 'ALPINE LODGE', 96, 1404.00)\r\nGO TOP\r\n",
        none, "XXRPTPRO");
    auto* grid = form->findChild<kw::classes::grd_base*>("Grid1");
    grid->setRecordSource("rptcur");
    grid->addColumn("oxnumber", "Order");
    grid->addColumn("nxname", "Customer");
    grid->addColumn("units", "Units");
    grid->addColumn("price", "Price");
    grid->setColumnWidth(1, 220);
    form->findChild<QWidget*>("cmd_src_save")->setVisible(true);
    return Value::logical(true);
}

} // namespace

KW_GALLERY_SCREEN(xxt09xxx)
{
    return GalleryScreen{"xxt09xxx",
                         [] {
                             printingProgram = std::make_shared<PrintingProgram>();
                             kw::rt::WorkArea& ven = kw::rt::workAreas().at(1);
                             ven.replace("varr_t09c", Value::character(order_lists::kPairByCustomer));
                             ven.replace("varr_t09n", Value::character(order_lists::kPairByOrder));
                             ven.replace("varr_a09", Value::character(order_lists::kPairByOrder));
                             auto* form = new kw::management::frm_xxt09xxx;
                             std::vector<Value> args{Value::logical(true)};
                             form->create(args);
                             kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
                             // Tags records 1 and 3 by putting the marker before the text f1
                             // already holds, so ABC would become ->ABC. The Refresh() below has
                             // to follow this change for the list to show the marks.
                             for (uint32_t r : {1u, 3u}) {
                                 c.go(r);
                                 c.replace("f1", Value::character("->" + c.value("f1").text()));
                             }
                             form->show();
                             QApplication::setActiveWindow(form);
                             form->Refresh();
                             return form;
                         },
                         {"xxt09xxx", "lblQscan", "txtQscan", "txtArrPrompt", "lstXxo", "txtNoo", "cmd_tag_all",
                          "cmd_untag_all", "cmdPrint", "cmdClose"},
                         {640, 480},
                         [] { printingProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxrptxxx)
{
    return GalleryScreen{"xxrptxxx",
                         [] {
                             printingProgram = std::make_shared<PrintingProgram>();
                             kw::core::programRuntime().registry.addToLibrary("xxrptpro", "init", reportInit);
                             auto* form = new kw::management::frm_report;
                             std::vector<Value> args{Value::character("R01"), Value::character("Orders by Customer"),
                                                     Value::character(""), Value::character(""), Value::character("")};
                             form->create(args);
                             form->show();
                             QApplication::setActiveWindow(form);
                             form->Refresh();
                             return form;
                         },
                         {"xxrptxxx", "Grid1", "cmd_src_save", "cmd_Close", "oMenuShortcut"},
                         {640, 480},
                         [] { printingProgram.reset(); }};
}

} // namespace kw::test
