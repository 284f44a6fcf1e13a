// Forms of the second base library in the theme SAND: one with the container
// buttons and the search box, one record-editing form with its toolbar,
// label-and-field containers and edit-mode controls.
#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/edit_controls.h"
#include "classes/second_base/field_containers.h"
#include "classes/second_base/frm_base.h"
#include "classes/second_base/themed_controls.h"
#include "classes/second_base/toolbar_classes.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace kw::test {
namespace {

// Shows two forms made from the second base library's controls: a search form with buttons and a
// customer record in edit mode. Installation sets up the demo files, the runtime, the vendor table
// and the toolbar classes, and its destructor undoes this. Each form lays out its controls in its
// constructor; the build functions store a new Installation first, then construct the form, call
// create() and Show(), and return it. The screens' clean-up steps drop the Installation once the
// form is destroyed.
struct Installation {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();
    Installation()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        // A non-empty text means the demo could not be installed. The constructor then stops early
        // with no runtime, but the object still exists and its destructor will run.
        if (!installDemo(dir.path()).empty())
            return;
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::core::installProgramRuntime();
        kw::core::xxopen(kw::core::kVendorArea);
        // Has to run before a form is created that names its toolbar class by text, as EditForm
        // does with tbr_editform.
        kw::classes::xxbase::registerToolbarClasses();
    }
    ~Installation()
    {
        // The runtime is missing when the constructor returned early, so it is removed only if
        // present. The steps after it are run in both cases, since the program folder was changed
        // before the demo was installed.
        if (kw::core::hasProgramRuntime())
            kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings;
        kw::rt::setProgramFolder(savedFolder);
    }
};

// Shared by both screens of this file, so one screen's clean-up must have emptied it before the
// other one builds.
std::shared_ptr<Installation> installation;

class SandForm : public kw::classes::xxbase::frm_base {
public:
    SandForm()
    {
        setObjectName("frm_second_base");
        setWindowTitle("Second base library");
        setModal(false);
        resize(460, 180);
        // Set as a property by name, before the controls are made. EditForm writes the same theme
        // name in capitals, so the two forms between them use both spellings.
        setProperty("_colortheme", "sand");
        auto* column = new QVBoxLayout(this);
        auto* label = new kw::classes::xxbase::lbl_base(this);
        label->setText("Customer number:");
        column->addWidget(label);
        auto* number = new kw::classes::xxbase::txt_base(this);
        number->setText("1004");
        column->addWidget(number);
        auto* search = new kw::classes::xxbase::cnt_sherlock(this);
        column->addWidget(search);
        // A plain widget that groups the four buttons in one row. The stretch between the pairs
        // takes up the spare width, so the check buttons stay at the left and OK and Cancel at the
        // right.
        auto* buttons = new QWidget(this);
        buttons->setObjectName("cnt_buttons");
        auto* row = new QHBoxLayout(buttons);
        row->addWidget(new kw::classes::xxbase::cmd_checkall(buttons));
        row->addWidget(new kw::classes::xxbase::cmd_uncheckall(buttons));
        row->addStretch();
        row->addWidget(new kw::classes::xxbase::cmd_ok(buttons));
        row->addWidget(new kw::classes::xxbase::cmd_cancel(buttons));
        column->addWidget(buttons);
    }
};

QWidget* secondBaseForm()
{
    // Comes before the form is constructed, so that the program folder, settings and runtime are
    // already in place for its controls.
    installation = std::make_shared<Installation>();
    auto* form = new SandForm;
    std::vector<kw::rt::Value> args;
    form->create(args);
    form->Show();
    return form;
}

// Holds the edit state as properties bound straight to the private flags, so code that knows only
// the property names can read and write them. Because Q_OBJECT stands in a .cpp file, the include
// of the .moc file at the end is needed for the class to link.
class EditForm : public kw::classes::xxbase::frm_base {
    Q_OBJECT
    Q_PROPERTY(bool _lNowInEditMode MEMBER editing_)
    Q_PROPERTY(bool _lNowInAddMode MEMBER adding_)
    Q_PROPERTY(bool _ValuesHaveChanged MEMBER changed_)
    Q_PROPERTY(bool _userCanAddNewRecord MEMBER canAdd_)

public:
    EditForm()
    {
        setObjectName("frm_second_base_edit");
        setWindowTitle("Customer record");
        setModal(false);
        resize(460, 300);
        setProperty("_colortheme", "SAND");
        setProperty("_toolbarname", "tbr_editform");
        auto* column = new QVBoxLayout(this);
        auto* title = new kw::classes::xxbase::cnt_lbllin(this);
        // The container builds its own label, which is reached by object name. The result is used
        // without a null check, so the names here must match the ones the container gives its
        // children.
        title->findChild<QLabel*>("Lbl_edit1")->setText("Sold to");
        title->setMinimumHeight(24);
        column->addWidget(title);
        // Makes one container per caption and value, so another field is one more pair. Each gets
        // a minimum height of 27, which keeps the layout from squeezing it flat.
        for (const auto& [caption, value] : {std::pair{"Number:", "1004"}, std::pair{"Name:", "Harbor Outfitters"}}) {
            auto* field = new kw::classes::xxbase::cnt_lbltxt(this);
            field->findChild<QLabel*>("Lbl_base1")->setText(caption);
            field->findChild<QLineEdit*>("Txt_edit1")->setText(value);
            field->setMinimumHeight(27);
            column->addWidget(field);
        }
        auto* notes = new kw::classes::xxbase::cnt_lbledt(this);
        notes->findChild<QLabel*>("Lbl_base1")->setText("Notes:");
        notes->findChild<QPlainTextEdit*>("Edt_edit1")->setPlainText("Deliver to the back door.");
        notes->setMinimumHeight(80);
        column->addWidget(notes);
        auto* active = new kw::classes::xxbase::chk_edit(this);
        active->setText("Active customer");
        active->setChecked(true);
        column->addWidget(active);
        column->addStretch();
    }

private:
    // Set before the constructor body runs, so the form starts in edit mode on an existing,
    // unchanged record, with adding allowed.
    bool editing_ = true, adding_ = false, changed_ = false, canAdd_ = true;
};

QWidget* secondBaseEditForm()
{
    installation = std::make_shared<Installation>();
    auto* form = new EditForm;
    std::vector<kw::rt::Value> args;
    form->create(args);
    form->Show();
    return form;
}

} // namespace
} // namespace kw::test

KW_GALLERY_SCREEN(second_base_edit_form)
{
    // The height checked is 331, 31 more than the 300 the constructor asks for, so the form is
    // expected to have grown by the time it is shown. The control list also covers the toolbar and
    // its buttons, which the constructor does not make itself.
    return {"second_base_edit_form",
            kw::test::secondBaseEditForm,
            {"frm_second_base_edit", "tbr_editform", "Tbr_addnew1", "Tbr_edit1", "Tbr_saveandclose1", "Tbr_save1",
             "cnt_lbllin", "Lbl_edit1", "Lin_base1", "Lin_base2", "cnt_lbltxt", "Txt_edit1", "cnt_lbledt", "Edt_edit1",
             "chk_edit"},
            QSize(460, 331),
            [] { kw::test::installation.reset(); }};
}

KW_GALLERY_SCREEN(second_base_form)
{
    // Here the size checked, 460 by 180, is the one the constructor asks for, so the controls must
    // fit into it without making the form grow.
    return {"second_base_form",
            kw::test::secondBaseForm,
            {"frm_second_base", "lbl_base", "txt_base", "cnt_sherlock", "txt_sherlock", "tbr_sherlock", "Chk_exact",
             "cmd_ok", "cmd_cancel", "cmd_checkall", "cmd_uncheckall"},
            QSize(460, 180),
            [] { kw::test::installation.reset(); }};
}

#include "second_base_gallery.moc"
