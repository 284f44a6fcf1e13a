// The box browser over the demo outbox (two files, one tagged) and over the
// document box.
#include "comm/boxes/frm_xxoutnew.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Shows one box browser form over two folders of a demo installation. shownBox() starts this
// program with the name of a box, which reaches the form through the public variable in_out, then
// creates the form, tags a line if asked and shows it. The global pointer keeps the program alive
// until the screen's last lambda resets it. The destructor restores the language settings and
// program folder found at the start.
struct BoxProgram {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    // A full copy, made before the constructor changes two of the settings, so the destructor can
    // put them back with one assignment.
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    explicit BoxProgram(const char* box)
    {
        installDemo(dir.path());
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        // As in FoxPro, deleted hides records marked for deletion and exact makes text comparisons
        // match in full length.
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        kw::core::ProgramRuntime& runtime = kw::core::installProgramRuntime();
        kw::editions::registerProgram(runtime.registry, runtime.forms);
        kw::core::addMenuProgram(runtime.interpreter, "XEtagXXX", "");
        kw::core::xxopen(1);
        // Set after xxopen(1), so the path is worked out with the startup tables already open.
        kw::core::setPublic("avc_path", Value::character(kw::core::vc_id_path()));
        // The files differ in length, from 512 to 81920 bytes, so their entries can be told apart
        // by size; the contents are mere filler.
        kw::rt::writeWholeFile("data\\QEL\\outbox\\ABC6L01.009", std::string(1480, 'x'));
        kw::rt::writeWholeFile("data\\QEL\\outbox\\ABC6L01.011", std::string(5320, 'x'));
        kw::rt::writeWholeFile("data\\QEL\\outbox\\ABC6L01.FPT", std::string(512, 'x'));
        kw::rt::writeWholeFile("data\\QEL\\Docbox\\Price List 2026.pdf", std::string(20480, 'x'));
        kw::rt::writeWholeFile("data\\QEL\\Docbox\\Spring Catalog.pdf", std::string(81920, 'x'));
        kw::core::setPublic("in_out", Value::character(box));
        kw::core::setPublic("box_ar", Value::character(""));
    }
    ~BoxProgram()
    {
        kw::core::removeProgramRuntime();
        kw::rt::settings() = savedSettings;
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

std::shared_ptr<BoxProgram> boxProgram;

QWidget* shownBox(const char* box, bool tagSecond)
{
    boxProgram = std::make_shared<BoxProgram>(box);
    auto* form = new kw::comm::frm_xxoutbox;
    std::vector<Value> none;
    form->create(none);
    // create() must have filled xxoutbox before its second row is changed, and Refresh() must
    // follow to show it. The arrow goes in front of the existing text, so a name N becomes "->N".
    if (tagSecond) {
        kw::rt::Globals& g = kw::core::programRuntime().globals;
        g.setElement("xxoutbox", 2, 1, Value::character("->" + g.element("xxoutbox", 2, 1).text()));
    }
    form->Refresh();
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

} // namespace

KW_GALLERY_SCREEN(xxoutnew)
{
    return GalleryScreen{"xxoutnew",
                         [] { return shownBox("Outbox", true); },
                         {"xxoutnew", "Xxlistview1", "txtNoo", "Cmd_tag_all1", "Cmd_untag_all1", "cmd_moveto",
                          "cmd_whatsinthe", "cmd_openfile", "cmd_close"},
                         {},
                         [] { boxProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxoutnew_docbox)
{
    // Uses the same form class as the outbox screen, hence the same object name; the two tag
    // buttons are not in this list.
    return GalleryScreen{
        "xxoutnew_docbox",
        [] { return shownBox("Docbox", false); },
        {"xxoutnew", "Xxlistview1", "txtNoo", "cmd_moveto", "cmd_whatsinthe", "cmd_openfile", "cmd_close"},
        {},
        [] { boxProgram.reset(); }};
}

} // namespace kw::test
