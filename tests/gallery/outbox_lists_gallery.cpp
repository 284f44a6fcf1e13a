// The two list screens that place customers and orders in the outbox, and
// the customer lists, over the demo installation with a few customers and
// orders, one row tagged.
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "editions/program_register.h"
#include "lists/tagging/current_list.h"
#include "management/customer_lists/frm_xxt08xxx.h"
#include "management/outbox_lists/frm_xxe08xxx.h"
#include "management/outbox_lists/frm_xxe09xxx.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs three list screens over a demo installation in a temporary folder, with three customers and
// three orders added to it. The constructor swaps the process-wide program folder, user interface
// and language settings for its own and then opens and fills the tables; the destructor puts
// folder and settings back. A screen makes this program first and passes a new form to tagged(),
// which creates it, marks the second row of its list, refreshes and shows it. The last lambda of
// the screen releases the program, and with it the folder.
struct OutboxListProgram {
    // Declared first, so it is destroyed last: the folder and its files are still there while the
    // destructor body shuts the runtime down.
    QTemporaryDir dir;
    // This and the settings copy below are taken by member initializers, which run before the
    // constructor body changes the originals.
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    OutboxListProgram()
    {
        installDemo(dir.path());
        // The demo files are in place before the program folder points at them, and both steps
        // come before the first xxopen.
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        // Changes the shared settings object itself, which is why a copy was kept for the
        // destructor.
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        kw::core::ProgramRuntime& p = kw::core::installProgramRuntime();
        kw::editions::registerProgram(p.registry, p.forms);
        kw::core::xxopen(1);
        kw::core::addMenuProgram(p.interpreter, "XEtagXXX", "");
        kw::core::addMenuProgram(p.interpreter, "XEeditap", "");
        // Added after registerProgram has filled the registry, with a fixed true as its answer.
        p.registry.add("XEsobQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // The marker is two characters long and marklen has to agree with it. tagged() writes the
        // same "->" as a literal, so a different marker means changing three places.
        p.globals.setPublic("marker", Value::character("->"));
        p.globals.setPublic("marklen", Value::numeric(2, 0));
        p.globals.setPublic("qscan", Value::character(""));
        for (const char* name : {"dfelem", "orecno", "nrecno"})
            p.globals.setPublic(name, Value::numeric(0, 0));
        p.globals.setPublic("o_id", Value::character(""));
        p.globals.setPublic("prfsab_e09", Value::numeric(1, 0));
        // Areas 8 and 9 are opened before at() asks for them below; 8 takes the customers and 9
        // the orders.
        kw::core::xxopen(8);
        kw::core::xxopen(9);
        kw::rt::WorkArea& cst = kw::rt::workAreas().at(8);
        const char* customers[][3] = {{"_ABCAAAAC1", "ALDER LINENS", "C-1001"},
                                      {"_ABCAAAAC2", "BIRCH HOME", "C-1002"},
                                      {"_ABCAAAAC3", "CEDAR HOTEL", "C-1003"}};
        for (const auto& c : customers) {
            // The new record becomes the current one, so the four replaces that follow fill it and
            // not the customer before.
            cst.appendBlank();
            cst.replace("N_ID", Value::character(c[0]));
            cst.replace("NXNAME", Value::character(c[1]));
            cst.replace("NXNUMBER", Value::character(c[2]));
            cst.replace("N_NOTSENT", Value::logical(true));
        }
        cst.flush();
        kw::rt::WorkArea& hdr = kw::rt::workAreas().at(9);
        // The middle column is the customer id and must match a first column above: order 10001
        // carries _ABCAAAAC1 and so belongs to ALDER LINENS.
        const char* orders[][3] = {{"_ABCAAAAA1", "_ABCAAAAC1", "10001"},
                                   {"_ABCAAAAA2", "_ABCAAAAC2", "10002"},
                                   {"_ABCAAAAA3", "_ABCAAAAC3", "10003"}};
        for (const auto& o : orders) {
            hdr.appendBlank();
            hdr.replace("O_ID", Value::character(o[0]));
            hdr.replace("N_ID", Value::character(o[1]));
            hdr.replace("OXNUMBER", Value::character(o[2]));
            hdr.replace("O_NOTSENT", Value::logical(true));
        }
        hdr.flush();
    }
    ~OutboxListProgram()
    {
        // The runtime goes first, while the settings, user interface and folder it ran under are
        // still in force; those are put back afterwards. The temporary folder is removed after
        // this body has ended.
        kw::core::removeProgramRuntime();
        kw::rt::settings() = savedSettings;
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Must be empty before a screen assigns a new program. Assignment builds the new object first and
// destroys the old one afterwards, so the old destructor would remove the runtime that the new
// constructor had just installed.
std::shared_ptr<OutboxListProgram> outboxListProgram;

// Builds the screen, tags the list's second row as a click would, shows it.
QWidget* tagged(kw::rt::Form* form, std::vector<Value> args, const char* list)
{
    // The list is looked up only after create has run, so a list that the form makes for itself is
    // there to be marked.
    form->create(args);
    // A list may be a cursor or an array. A work area number other than 0 means a cursor with this
    // name is open, and field f1 of its second record is marked; otherwise the name is taken as a
    // global array and element (2, 1) is marked. Either way the marker goes in front of the old
    // text, so "ABC" would become "->ABC".
    if (kw::rt::workAreas().areaOf(list) != 0) {
        kw::rt::WorkArea& c = kw::lists::listCursor(list);
        c.go(2);
        c.replace("f1", Value::character("->" + c.value("f1").text()));
    } else {
        kw::core::programRuntime().globals.setElement(
            list, 2, 1, Value::character("->" + kw::lists::listArray(list).at(2, 1).text()));
    }
    // The form was created before the marker was written, so it is refreshed to pick up the
    // changed row before it is shown.
    form->Refresh();
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

} // namespace

KW_GALLERY_SCREEN(xxe08xxx)
{
    return GalleryScreen{"xxe08xxx",
                         [] {
                             outboxListProgram = std::make_shared<OutboxListProgram>();
                             return tagged(new kw::management::frm_xxe08xxx, {Value::numeric(1, 0)}, "xxcliexp");
                         },
                         {"xxe08xxx", "txtArrPrompt", "lstXxne", "txtNoo", "cmd_tag_all", "cmd_untag_all", "cmdPlace",
                          "cmdClose"},
                         {640, 480},
                         [] { outboxListProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxe09xxx)
{
    return GalleryScreen{"xxe09xxx",
                         [] {
                             outboxListProgram = std::make_shared<OutboxListProgram>();
                             return tagged(new kw::management::frm_xxe09xxx, {Value::numeric(1, 0)}, "xxorders");
                         },
                         {"xxe09xxx", "lblQscan", "txtQscan", "lblFindStatus", "txtListKind", "txtArrPrompt",
                          "lstXxo", "txtNoo", "cmd_tag_all", "cmd_untag_all", "cmdPlace", "cmdClose"},
                         {640, 480},
                         [] { outboxListProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxt08xxx)
{
    return GalleryScreen{"xxt08xxx",
                         [] {
                             outboxListProgram = std::make_shared<OutboxListProgram>();
                             return tagged(new kw::management::frm_xxt08xxx, {}, "xxcstprint");
                         },
                         {"xxt08xxx", "lblQscan", "txtQscan", "lblFindStatus", "lblRepoName", "txtRepoName",
                          "txtRlforms", "cmdFormats", "txtCssorts", "cmdSortBy", "txtNumTagged", "txtArrPrompt",
                          "lstXxcp", "txtNoo", "cmd_tag_all", "cmd_untag_all", "cmdPrint", "cmdPreview", "cmdClose"},
                         {640, 480},
                         [] { outboxListProgram.reset(); }};
}

} // namespace kw::test
