// The size-run form an edition may open, before its grid is bound to the
// working lines (no columns yet).
#include "core/startup/startup_runtime.h"
#include "orders/size_run/size_run_grid_classes.h"
#include "support/screen_gallery.h"

namespace {

using kw::test::GalleryScreen;

} // namespace

KW_GALLERY_SCREEN(frm_itt_size_run)
{
    return GalleryScreen{
        "frm_itt_size_run",
        [] {
            kw::core::installProgramRuntime();
            auto* form = new kw::orders::frm_itt_size_run;
            std::vector<kw::rt::Value> none;
            form->create(none);
            form->setCaption("Size Runs");
            return form;
        },
        {"frm_itt_size_run", "grd_size_run"},
        {760, 480},
        [] { kw::core::removeProgramRuntime(); },
    };
}
