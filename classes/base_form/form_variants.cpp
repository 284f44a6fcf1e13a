/*
 * Sets size or movability on top of frm_base; frm_800x600 replaces the size its parent has just
 * set.
 */
#include "classes/base_form/form_variants.h"

namespace kw::classes {

frm_640x480::frm_640x480(QWidget* parent) : frm_base(parent) { resize(640, 480); }

frm_800x600::frm_800x600(QWidget* parent) : frm_640x480(parent) { resize(800, 600); }

frm_inside_screen::frm_inside_screen(QWidget* parent) : frm_base(parent) { setMovable(true); }

} // namespace kw::classes
