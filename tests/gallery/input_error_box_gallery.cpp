// The input-error box in the screen gallery.
#include "core/errors/input_error_box.h"
#include "runtime/ui/key_bindings.h"
#include "support/screen_gallery.h"

namespace {

// The cleanup pops one level of key bindings, so it has to run exactly once for each box that is
// built.
KW_GALLERY_SCREEN(input_error_box)
{
    return kw::test::GalleryScreen{"xxermess",
                                   [] {
                                       auto* box = new kw::core::InputErrorBox;
                                       std::vector<kw::rt::Value> args{
                                           kw::rt::Value::character("The ship date is before the order date.")};
                                       // The single argument is the message text, and the box is
                                       // created without being run as a dialog.
                                       box->create(args);
                                       // The cast makes the lambda return QWidget*, not the box's
                                       // own type.
                                       return static_cast<QWidget*>(box);
                                   },
                                   {"xxermess", "xxstoppr", "edtAlert", "cmdContinue"},
                                   {},
                                   [] { kw::rt::keyBindings().pop(); }};
}

} // namespace
