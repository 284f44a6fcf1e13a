#pragma once
// The plain variants of frm_base that screens derive from.
//   frm_640x480       full-screen list and edit screens, 640 x 480 by design
//   frm_800x600       the same at 800 x 600 (no screen derives from it)
//   frm_inside_screen dialogs: movable
//   frm_inside_white  alert-style dialogs
#include "classes/base_form/frm_base.h"

namespace kw::classes {

class frm_640x480 : public frm_base {
    Q_OBJECT

public:
    explicit frm_640x480(QWidget* parent = nullptr);
};

class frm_800x600 : public frm_640x480 {
    Q_OBJECT

public:
    explicit frm_800x600(QWidget* parent = nullptr);
};

class frm_inside_screen : public frm_base {
    Q_OBJECT

public:
    explicit frm_inside_screen(QWidget* parent = nullptr);
};

class frm_inside_white : public frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_inside_white(QWidget* parent = nullptr) : frm_inside_screen(parent) {}
};

} // namespace kw::classes
