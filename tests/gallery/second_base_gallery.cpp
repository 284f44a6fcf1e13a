// A form of the second base library in the theme SAND, with the container
// buttons and the search box.
#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/frm_base.h"
#include "classes/second_base/themed_controls.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace kw::test {
namespace {

struct Installation {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();
    Installation()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        if (!installDemo(dir.path()).empty())
            return;
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::core::installProgramRuntime();
        kw::core::xxopen(kw::core::kVendorArea);
    }
    ~Installation()
    {
        if (kw::core::hasProgramRuntime())
            kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings;
        kw::rt::setProgramFolder(savedFolder);
    }
};

std::shared_ptr<Installation> installation;

class SandForm : public kw::classes::xxbase::frm_base {
public:
    SandForm()
    {
        setObjectName("frm_second_base");
        setWindowTitle("Second base library");
        setModal(false);
        resize(460, 180);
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
    installation = std::make_shared<Installation>();
    auto* form = new SandForm;
    std::vector<kw::rt::Value> args;
    form->create(args);
    form->Show();
    return form;
}

} // namespace
} // namespace kw::test

KW_GALLERY_SCREEN(second_base_form)
{
    return {"second_base_form",
            kw::test::secondBaseForm,
            {"frm_second_base", "lbl_base", "txt_base", "cnt_sherlock", "txt_sherlock", "tbr_sherlock", "Chk_exact",
             "cmd_ok", "cmd_cancel", "cmd_checkall", "cmd_uncheckall"},
            QSize(460, 180),
            [] { kw::test::installation.reset(); }};
}
