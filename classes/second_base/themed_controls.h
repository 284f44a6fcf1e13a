#pragma once
// The base controls of xxbase that take their colours from the form's theme
// when refreshed: txt_base (back, border, disabled back and fore, fore,
// selected back and fore), chk_base (back, disabled back and fore, fore) and
// lbl_base (fore). A colour the form does not offer (no such _ct_ property)
// leaves the control's own colour.
#include "runtime/ui/form_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace kw::classes::xxbase {

class txt_base : public QLineEdit, public rt::FormControl {
    Q_OBJECT
public:
    explicit txt_base(QWidget* parent = nullptr);
    void onRefresh() override;
};

class chk_base : public QCheckBox, public rt::FormControl {
    Q_OBJECT
public:
    explicit chk_base(QWidget* parent = nullptr);
    void onRefresh() override;
};

class lbl_base : public QLabel, public rt::FormControl {
    Q_OBJECT
public:
    explicit lbl_base(QWidget* parent = nullptr);
    void onRefresh() override;
};

} // namespace kw::classes::xxbase
