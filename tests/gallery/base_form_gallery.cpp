// The base form, its variants and the demo screen derived from it.
#include "classes/base_form/form_variants.h"
#include "core/startup/startup_runtime.h"
#include "editions/program_register.h"
#include "lists/tagging/marker_tagging.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/base_form_demo.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

// The demo's installation in a folder of its own while its screen is shot.
struct DemoProgram {
    // Deleted after the destructor body has finished, when the runtime no longer exists.
    QTemporaryDir dir;
    // Taken before the constructor body changes the program folder, and restored at the end of the
    // destructor.
    std::string savedFolder = kw::rt::programFolder();

    // The runtime must exist before the edition's procedures and forms can be entered in its
    // registries. Tables, messages and the list follow, so the demo form finds them ready when it
    // is created.
    DemoProgram()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        writeDemoTables(dir.path().toStdString());
        useDemoMessages();
        useDemoList();
        // Answers true without looking at its arguments, so a call of show_gets by name finds a
        // procedure.
        kw::core::addProcedure("show_gets", [](kw::rt::ProcedureCall&) { return kw::rt::Value::logical(true); });
    }
    // Detaches the messages before the runtime goes, then removes the user interface and gives
    // back the earlier folder.
    ~DemoProgram()
    {
        kw::core::setMessageTable(nullptr);
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Set by the frm_xxdemo builder and emptied by its last lambda; the plain forms do without it.
std::shared_ptr<DemoProgram> demoProgram;

// Constructs a form without calling create() and without a program behind it, so the picture shows
// what the constructor alone sets up. The name doubles as the caption.
template <typename Form>
QWidget* plain(const char* name)
{
    auto* f = new Form;
    f->setObjectName(name);
    f->setCaption(name);
    return f;
}

} // namespace

KW_GALLERY_SCREEN(frm_base)
{
    return GalleryScreen{"frm_base", [] { return plain<kw::classes::frm_base>("frm_base"); }, {"frm_base"}, {}};
}

KW_GALLERY_SCREEN(frm_640x480)
{
    // The size is given to the screen entry and not to the form, which is expected to have it from
    // its own class.
    return GalleryScreen{
        "frm_640x480", [] { return plain<kw::classes::frm_640x480>("frm_640x480"); }, {"frm_640x480"}, {640, 480}};
}

KW_GALLERY_SCREEN(frm_800x600)
{
    return GalleryScreen{
        "frm_800x600", [] { return plain<kw::classes::frm_800x600>("frm_800x600"); }, {"frm_800x600"}, {800, 600}};
}

KW_GALLERY_SCREEN(frm_inside_screen)
{
    return GalleryScreen{"frm_inside_screen",
                         [] { return plain<kw::classes::frm_inside_screen>("frm_inside_screen"); },
                         {"frm_inside_screen"},
                         {}};
}

KW_GALLERY_SCREEN(frm_inside_white)
{
    return GalleryScreen{"frm_inside_white",
                         [] { return plain<kw::classes::frm_inside_white>("frm_inside_white"); },
                         {"frm_inside_white"},
                         {}};
}

KW_GALLERY_SCREEN(frm_xxdemo)
{
    return GalleryScreen{"frm_xxdemo",
                         [] {
                             // Comes before the form, because create() and the tagging below use
                             // the installed runtime.
                             demoProgram = std::make_shared<DemoProgram>();
                             auto* form = new DemoForm;
                             std::vector<kw::rt::Value> none;
                             form->create(none);
                             for (int row : {1, 4}) {
                                 kw::core::programRuntime().globals.assign("xxdm", kw::rt::Value::numeric(row, 0));
                                 kw::lists::tag1line({});
                             }
                             form->code->setText("QEL0142");
                             // Follows the tagging and the new code text, so the controls are
                             // brought up to date before the form is shown.
                             form->Refresh();
                             form->show();
                             QApplication::setActiveWindow(form);
                             // The button is looked up by object name and used without a test for
                             // null, so the name must match a child of the form.
                             form->findChild<QWidget*>("cmd_oc_ok")->setFocus();
                             return form;
                         },
                         {"frm_xxdemo", "lbl_code", "txt_code", "lst_list", "cmd_tag_all", "cmd_untag_all",
                          "cmd_src_save", "cmd_src_refresh", "cmd_src_cancel", "cmd_oc_ok", "cmd_oc_cancel"},
                         {520, 340},
                         [] { demoProgram.reset(); }};
}

} // namespace kw::test
