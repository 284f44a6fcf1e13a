#pragma once
// The classes of xxbase that add nothing, or only a look, to the
// platform's control of the same kind. Each carries its class name as its
// object name until a screen names it.
//   frs_base     a form set holding one form, Form1
//   cmd_base     command button     grd_base  grid       img_base  picture
//   lst_base     list box           opb_base  option     pag_base  page
//   pgf_base     page frame of two pages, Page1 and Page2
//   shp_base     shape              spn_base  spinner    cbo_base  combo box
//   tim_base     timer              tbr_separator  a toolbar's separator
//   cnt_base     container without a border; _txt_edit1_left is where its
//                field starts (-1: where the design put it)
//   lbl_edit     a label of an editing form
#include "classes/second_base/frm_base.h"
#include "classes/second_base/themed_controls.h"
#include "runtime/ui/form_control.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace kw::classes::xxbase {

class frs_base : public QObject {
    Q_OBJECT
public:
    explicit frs_base(QObject* parent = nullptr);
    frm_base* form1() const noexcept { return form1_; }

private:
    frm_base* form1_;
};

class cmd_base : public QPushButton, public rt::FormControl {
    Q_OBJECT
public:
    explicit cmd_base(QWidget* parent = nullptr);
};

class grd_base : public QTableWidget, public rt::FormControl {
    Q_OBJECT
public:
    explicit grd_base(QWidget* parent = nullptr);
};

class img_base : public QLabel, public rt::FormControl {
    Q_OBJECT
public:
    explicit img_base(QWidget* parent = nullptr);
};

class lst_base : public QListWidget, public rt::FormControl {
    Q_OBJECT
public:
    explicit lst_base(QWidget* parent = nullptr);
};

class opb_base : public QRadioButton, public rt::FormControl {
    Q_OBJECT
public:
    explicit opb_base(QWidget* parent = nullptr);
};

class pag_base : public QWidget, public rt::FormControl {
    Q_OBJECT
public:
    explicit pag_base(QWidget* parent = nullptr);
};

class pgf_base : public QTabWidget, public rt::FormControl {
    Q_OBJECT
public:
    explicit pgf_base(QWidget* parent = nullptr);
};

class shp_base : public QFrame, public rt::FormControl {
    Q_OBJECT
public:
    explicit shp_base(QWidget* parent = nullptr);
};

class spn_base : public QSpinBox, public rt::FormControl {
    Q_OBJECT
public:
    explicit spn_base(QWidget* parent = nullptr);
};

class cbo_base : public QComboBox, public rt::FormControl {
    Q_OBJECT
public:
    explicit cbo_base(QWidget* parent = nullptr);
};

class tim_base : public QTimer {
    Q_OBJECT
public:
    explicit tim_base(QObject* parent = nullptr);
};

class tbr_separator : public QFrame {
    Q_OBJECT
public:
    explicit tbr_separator(QWidget* parent = nullptr);
};

class cnt_base : public QFrame, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(int _txt_edit1_left MEMBER txtEditLeft_)
public:
    explicit cnt_base(QWidget* parent = nullptr, const char* className = "cnt_base");
    int txtEditLeft() const noexcept { return txtEditLeft_; }

private:
    int txtEditLeft_ = -1;
};

class lbl_edit : public lbl_base {
    Q_OBJECT
public:
    explicit lbl_edit(QWidget* parent = nullptr);
};

} // namespace kw::classes::xxbase
