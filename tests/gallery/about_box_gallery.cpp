// The about box, the logo screen, the user-information form and the
// error-log viewer's list (three logged errors, one ticked) over the demo
// installation.
#include "classes/about_box/frm_xxabtkwl.h"
#include "classes/about_box/frm_xxlogxxx.h"
#include "comm/user_info/frm_xxrepxxx.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "lists/error_log/ers_browse.h"
#include "lists/listview/ole_listview.h"
#include "lists/tagger/frm_tagger.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/date.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Holds one demo installation and the program runtime over it for as long as a screen needs them.
// Construction changes process-wide state (program folder, user interface, settings, runtime) and
// destruction takes it down again, so two of these must not overlap. The temporary folder is the
// first member and therefore the last destroyed: it is still on disk while the destructor body
// runs.
struct AboutProgram {
    QTemporaryDir dir;
    // The member initialisers run before the constructor body, so this and the settings below hold
    // the values from before the demo. The settings are a full copy, which later writes through
    // settings() do not reach.
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    AboutProgram()
    {
        installDemo(dir.path());
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        kw::core::ProgramRuntime& p = kw::core::installProgramRuntime();
        kw::editions::registerProgram(p.registry, p.forms);
        kw::core::xxopen(kw::core::kVendorArea);
        p.globals.setPublic("kw_program", Value::integer(1));
        p.globals.setPublic("vrepname", Value::character("Demo Representative"));
        p.globals.setPublic("vrepcpu", Value::character("DM1"));
        // Called by name, so it has to follow registerProgram, which is handed the registry.
        kw::core::callProcedure("vrs_number");
    }
    ~AboutProgram()
    {
        // The runtime goes first, while the demo's settings, user interface and folder are still
        // in force.
        kw::core::removeProgramRuntime();
        kw::rt::settings() = savedSettings;
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Shared by all the screens below, and must be empty when one of them assigns it. make_shared
// builds the new object before the assignment destroys the old one, so a leftover would run its
// destructor last and remove the runtime just installed.
std::shared_ptr<AboutProgram> program;

// Creates the form without arguments and returns it visible. Nothing here deletes it; the pointer
// goes out with the screen.
QWidget* shown(kw::rt::Form* form)
{
    std::vector<Value> args;
    form->create(args);
    // Set ahead of Show, so that the form is already modeless when it appears.
    form->setModal(false);
    form->Show();
    QApplication::setActiveWindow(form);
    return form;
}

// Appends one row to the error log of the current demo installation, so program must be set first.
// Date, XSELECT and code line are the same for each row; only the parameters tell the rows apart.
void logged(const char* message, int number, const char* routine, int line, const char* time)
{
    kw::rt::WorkAreas& areas = kw::rt::workAreas();
    // Opened on each call, before at() fetches the area to write to.
    kw::core::xxopen(kw::core::kErrorLogArea);
    kw::rt::WorkArea& ers = areas.at(kw::core::kErrorLogArea);
    ers.appendBlank();
    ers.replace("XMESSAGE", Value::character(message));
    ers.replace("XERROR", Value::numeric(number, 0));
    ers.replace("XPROGRAM", Value::character(routine));
    ers.replace("XLINENO", Value::numeric(line, 0));
    ers.replace("XSELECT", Value::numeric(8, 0));
    ers.replace("XLINECODE", Value::character("USE (lcFile) AGAIN"));
    ers.replace("XDATE", Value::date(kw::rt::julianFromYmd(2026, 12, 27)));
    ers.replace("XTIME", Value::character(time));
    ers.flush();
}

// Works in a fixed order: the installation, the three log rows, the procedure that prepares the
// browse, then the tagger form built from the error-log arguments.
QWidget* errorLogViewer()
{
    program = std::make_shared<AboutProgram>();
    // The first two rows share the time 10:15:07 and the third has 09:02:44, so the list shows
    // both equal and differing times.
    logged("File 'xxcustmr.dbf' does not exist.", 1, "XXOPEN", 120, "10:15:07");
    logged("Variable 'LCNAME' is not found.", 12, "XXKEYTAG", 48, "10:15:07");
    logged("Printer is not ready.", 125, "PRINTORD", 31, "09:02:44");
    kw::core::callProcedure("singlelinecommands", {Value::character("DO yyersbrowse_make")});
    auto* f = new kw::lists::frm_tagger;
    f->setModal(false);
    std::vector<Value> args = kw::lists::errorLogTaggerArguments(kw::lists::errorLogLabels()).values();
    // When create refuses, the form is returned as it is, neither shown nor ticked.
    if (!f->create(args))
        return f;
    f->Show();
    // The tick is set only after Show, and left out if the form has no list view.
    if (kw::lists::ole_listview* lv = f->listView())
        lv->checker(2, 1, true);
    return f;
}

} // namespace

KW_GALLERY_SCREEN(xxabtkwl)
{
    return GalleryScreen{"xxabtkwl",
                         [] {
                             program = std::make_shared<AboutProgram>();
                             return shown(new kw::classes::frm_xxabtkwl);
                         },
                         {"lbl_kwanta", "txt_vrs_vrsion", "txt_vrs_datstr", "txt_xx_base_36", "cmd_continue",
                          "cmd_history", "cmd_query"},
                         {},
                         [] { program.reset(); }};
}

// Created, not shown through the form: shown, it would import, set the
// vendor up and go.
KW_GALLERY_SCREEN(xxlogxxx)
{
    return GalleryScreen{"xxlogxxx",
                         [] {
                             program = std::make_shared<AboutProgram>();
                             auto* f = new kw::classes::frm_xxlogxxx;
                             std::vector<Value> args;
                             // The result is not looked at; the form is handed over created but
                             // hidden, with 640 by 480 given below where the other screens leave
                             // the braces empty.
                             f->create(args);
                             return f;
                         },
                         {"lbl_product", "lbl_product_shadow", "lbl_version", "lbl_vendor", "img_logo"},
                         {640, 480},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxrepxxx)
{
    return GalleryScreen{"xxrepxxx",
                         [] {
                             program = std::make_shared<AboutProgram>();
                             return shown(new kw::comm::frm_xxrepxxx);
                         },
                         {"txt_rin_phone", "txt_rin_fax", "txt_rin_mobile", "txt_rin_email", "cmd_src_save",
                          "cmd_src_refresh", "cmd_oc_cancel"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(ers_browse)
{
    // No installation is made here because errorLogViewer sets program itself; the closing reset
    // is still needed to release it.
    return GalleryScreen{"ers_browse", [] { return errorLogViewer(); }, {"Tbr_btn_ok1", "Tbr_btn_ok2"}, {},
                         [] { program.reset(); }};
}

} // namespace kw::test
