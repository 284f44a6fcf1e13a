// The Find dialog with a text typed, and the outbox-style array list view
// under its caption bar, sorted by its date column.
#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/lst_base.h"
#include "core/startup/startup_runtime.h"
#include "lists/listview/cnt_navigation.h"
#include "lists/array_listview/list_containers.h"
#include "lists/array_listview/xxlistview.h"
#include "lists/array_listview/xxlistviewbtn.h"
#include "lists/find/frm_xxfind.h"
#include "lists/lists_register.h"
#include "runtime/os/paths.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/scripted_ui.h"
#include "support/base_form_demo.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// The environment for the two screens below: temporary folder, user interface, runtime, demo
// tables and a small message table. It registers no forms, because the screens construct their
// form classes themselves. As its parts are process-wide, one must be gone before the next is
// made.
struct ListsProgram {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();

    ListsProgram()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::core::installProgramRuntime();
        writeDemoTables(dir.path().toStdString());
        std::vector<kw::core::MessageRow> rows;
        // Fills the key, title and text of a message and leaves its other fields blank. It holds
        // rows by reference, so it must not be used after rows is moved into the table below.
        auto add = [&rows](const char* key, const char* title, const char* text) {
            rows.push_back({key, "", "", "", title, text, "", false, 0});
        };
        // Note the order of the arguments, title before text. In three of the four rows the title
        // is plain while the text carries \< in front of a letter; in this one both are the same.
        add("_02C0TAE3E", "Find", "Find");
        add("_02C0TD3UJ", "Text to search for:", "Text to \\<search for:");
        add("_02C0THS1N", "Find", "\\<Find");
        add("_SAP15HBZ2", "Cancel", "\\<Cancel");
        kw::core::setMessageTable(std::make_unique<kw::core::MessageTable>(std::move(rows)));
    }
    // Undoes the constructor and restores the folder last. The temporary directory is a member, so
    // it is deleted after this body, when nothing set here points to it any more.
    ~ListsProgram()
    {
        kw::core::setMessageTable(nullptr);
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

std::shared_ptr<ListsProgram> program;
// Parent of the list that the Find dialog searches. It lives outside the build function because
// the dialog still refers to the list after that function has returned; the widget itself is never
// shown.
std::unique_ptr<QWidget> behind;

void set(const char* name, const Value& v) { kw::core::programRuntime().globals.setPublic(name, v); }

} // namespace

KW_GALLERY_SCREEN(frm_xxfind)
{
    return GalleryScreen{
        "frm_xxfind",
        [] {
            program = std::make_shared<ListsProgram>();
            behind = std::make_unique<QWidget>();
            // Owned by behind through the parent link, so resetting behind deletes it as well.
            auto* list = new kw::classes::lst_base(behind.get(), "lst_list");
            auto* f = new kw::lists::frm_xxfind;
            f->setModal(false);
            // The dialog gets a reference to the list object, not its contents, so the list must
            // stay alive as long as the dialog may use it.
            std::vector<Value> args{kw::rt::objectValue(list), Value::character("L"), Value::numeric(1, 0)};
            f->create(args);
            f->Show();
            QApplication::setActiveWindow(f);
            auto* box = f->findChild<QComboBox*>("cboSearchString");
            box->setFocus();
            // Sends real key events one by one, so the dialog's own handlers run as they would for
            // a user; setting the text directly would skip the key handling. The combo box must be
            // editable, since lineEdit() gives null otherwise.
            QTest::keyClicks(box->lineEdit(), "Evergreen");
            return f;
        },
        {"frm_xxfind", "lblSearchString", "cboSearchString", "cmdFind", "cmd_oc_cancel"},
        {380, 104},
        [] {
            // Reverse order of building: the list is destroyed while the runtime is still
            // installed.
            behind.reset();
            program.reset();
        }};
}

KW_GALLERY_SCREEN(xxlistview)
{
    return GalleryScreen{"xxlistview",
                         [] {
                             program = std::make_shared<ListsProgram>();
                             kw::rt::Globals& g = kw::core::programRuntime().globals;
                             // File, a spacer, date, a spacer, contents.
                             const char* files[][5] = {{"QEL10701.009", "", "07/01/2025", "", "Order headers"},
                                                       {"QEL10701.011", "", "07/01/2025", "", "Order lines"},
                                                       {"QEL10703.028", "", "07/03/2025", "", "Error log"},
                                                       {"QEL10704.043", "", "07/04/2025", "", "Exchange log"},
                                                       {"QEL10702.008", "", "07/02/2025", "", "Customers"}};
                             // The bounds 5 and 5 must agree with the files table and with noou
                             // below. The loop adds 1 to each index, because the list array counts
                             // from 1.
                             g.dimension("xxouts", 5, 5, kw::rt::VarScope::Public);
                             // col_width gives one width for each of the five array columns, 130 +
                             // 1 + 90 + 1 + 160 = 382, which fits the list's 416. The spacers are
                             // 1 wide and have no heading, so arr_prompt has three names and
                             // col_sort gives their column numbers, 1, 3 and 5.
                             for (int r = 0; r < 5; ++r)
                                 for (int c = 0; c < 5; ++c)
                                     g.setElement("xxouts", r + 1, c + 1, Value::character(files[r][c]));
                             set("arr", Value::character("xxouts"));
                             set("nv", Value::character("m.noou"));
                             set("noou", Value::numeric(5, 0));
                             set("col_width", Value::character("130,1,90,1,160"));
                             set("arr_prompt", Value::character("File,Date,Contents"));
                             set("col_sort", Value::character("1,3,5"));
                             auto* f = new kw::classes::frm_inside_screen;
                             f->setObjectName("xxoutnew_demo");
                             f->setCaption("Outbox");
                             f->setModal(false);
                             f->resize(440, 270);
                             // The caption, list and holder are made as children before create
                             // runs, so the form is complete by then. Each is 416 wide with 12 at
                             // either side, which makes up the form's 440.
                             auto* caption = new kw::lists::cnt_listview_caption(f);
                             caption->setGeometry(12, 8, 416, 22);
                             caption->caption()->setCaption("Outbox");
                             caption->count()->setCaption("5 files");
                             auto* list = new kw::lists::xxlistview(f);
                             list->setGeometry(12, 58, 416, 170);
                             auto* holder = new kw::lists::cnt_navigation(f);
                             holder->setGeometry(12, 234, 416, 24);
                             std::vector<Value> none;
                             f->create(none);
                             f->Show();
                             QApplication::setActiveWindow(f);
                             list->setListIndex(3);
                             // The button is not made here, so it is looked up after create and
                             // Show. The 3 in its name is the date's array column, not its place
                             // among the three headings.
                             auto* byDate = f->findChild<kw::lists::xxlistviewbtn*>("xxlistviewbtn3");
                             // One click sorts by the date and the next turns the order round.
                             // After both, QEL10704.043 of 07/04 leads and the two files of 07/01
                             // come last.
                             byDate->Click();
                             byDate->Click(); // newest first
                             list->setFocus();
                             return f;
                         },
                         {"cnt_listview_caption", "Caption", "Count", "xxlistview1", "xxlistviewbtn1", "xxlistviewbtn3",
                          "xxlistviewbtn5", "Label1", "Command1", "img_ord_asc", "img_ord_desc", "cnt_navigation"},
                         {440, 270},
                         [] { program.reset(); }};
}

} // namespace kw::test
