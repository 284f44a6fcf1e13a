// The size-run toolbars: the default toolbar with its Ratio button (off here:
// no subtotal row of the working lines is current) above the worksheet
// toolbar of five key buttons.
#include "core/startup/startup_runtime.h"
#include "orders/size_run/size_run_toolbars.h"
#include "support/screen_gallery.h"

#include <QVBoxLayout>

namespace {

using kw::test::GalleryScreen;

} // namespace

KW_GALLERY_SCREEN(size_run_toolbars)
{
    return GalleryScreen{
        "size_run_toolbars",
        [] {
            kw::core::installProgramRuntime();
            kw::core::setPublic("o_notsent", kw::rt::Value::logical(true));
            auto* w = new QWidget;
            w->setObjectName("size_run_toolbars");
            auto* layout = new QVBoxLayout(w);
            layout->addWidget(new kw::orders::tbr_itt_size_run(w));
            layout->addWidget(new kw::orders::tbrwks(w));
            layout->addStretch();
            w->resize(560, 110);
            return w;
        },
        {"tbr_itt_size_run", "Cmd_itt_ratio1", "tbrwks", "CmdCallOff", "CmdHeader", "CmdMultFill", "CmdMultRatioFill",
         "CmdExit"},
        {},
        [] { kw::core::removeProgramRuntime(); },
    };
}
