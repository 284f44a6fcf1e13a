// The tagger toolbar in tag mode with two OK buttons, a count of 12 rows of
// which 3 are checked, and its pictures from the installation.
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/themed_controls.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagger/cnt_toolbar.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

struct TaggerInstallation {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();
    TaggerInstallation()
    {
        kw::rt::setProgramFolder(dir.path().toStdString());
        if (!installDemo(dir.path()).empty())
            return;
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::core::installProgramRuntime();
        kw::core::xxopen(kw::core::kVendorArea);
    }
    ~TaggerInstallation()
    {
        if (kw::core::hasProgramRuntime())
            kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
        kw::rt::settings() = savedSettings;
        kw::rt::setProgramFolder(savedFolder);
    }
};

std::shared_ptr<TaggerInstallation> installation;

QWidget* taggerToolbar()
{
    installation = std::make_shared<TaggerInstallation>();
    auto* host = new QWidget;
    host->setObjectName("frm_toolbar_host");
    host->setProperty("disablenonechecked_ok2", true);
    auto* bar = new kw::lists::cnt_toolbar(host);
    bar->setObjectName("Cnt_toolbar1");
    bar->move(5, 3);
    bar->okButton(2)->setText(kw::lists::cnt_toolbar::buttonText(" \\<Send to Kwanta"));
    bar->okButton(2)->adjustSize();
    bar->okButton(2)->show();
    bar->setProperty("enabled_ok2", true);
    bar->resize_tbr();
    bar->tally()->setText("12");
    bar->checked()->setText("3");
    bar->onRefresh();
    host->resize(bar->width() + 10, bar->height() + 6);
    return host;
}

} // namespace
} // namespace kw::test

KW_GALLERY_SCREEN(tagger_toolbar)
{
    return {"tagger_toolbar",
            kw::test::taggerToolbar,
            {"Cnt_toolbar1", "Tbr_btn_ok1", "Tbr_btn_ok2", "Tbr_btn_cancel1", "txt_tally", "Tbr_btn_checkall1",
             "txt_checked", "Tbr_btn_uncheckall1", "Cnt_sherlock1"},
            QSize(),
            [] { kw::test::installation.reset(); }};
}
