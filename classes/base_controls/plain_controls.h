#pragma once
// The controls of the class library xx that add nothing of their own, or
// only a look, to the platform's control:
//   edt_base, edt_gen   edit box
//   shp_base            shape (a framed area)
//   shp_container       a shape that goes behind the other controls on
//                       initialisation and takes the form's accent colour
//                       childhighlightbackcolor as its border
//   cnt_base            container
//   tbr_base            toolbar
//   spn_base            spinner, cbo_base combo box: bound to a source, with
//                       the developer tool tip
//   cmg_base            command group; opt_base option group of two options,
//                       the first chosen; animatedgif a picture that plays
#include "runtime/ui/form_control.h"
#include "runtime/value/value.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>

namespace kw::classes {

class edt_base : public QPlainTextEdit, public rt::FormControl {
    Q_OBJECT

public:
    explicit edt_base(QWidget* parent = nullptr, const char* className = "edt_base");
};

class edt_gen : public edt_base {
    Q_OBJECT

public:
    explicit edt_gen(QWidget* parent = nullptr, const char* className = "edt_gen");
};

class shp_base : public QFrame, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)

public:
    explicit shp_base(QWidget* parent = nullptr, const char* className = "shp_base");
    QColor borderColor() const { return border_; }
    void setBorderColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor border_{0, 0, 0};
};

class shp_container : public shp_base {
    Q_OBJECT

public:
    explicit shp_container(QWidget* parent = nullptr, const char* className = "shp_container");
    void onInit() override;
};

class cnt_base : public QFrame, public rt::FormControl {
    Q_OBJECT

public:
    explicit cnt_base(QWidget* parent = nullptr, const char* className = "cnt_base");
};

class tbr_base : public QToolBar, public rt::FormControl {
    Q_OBJECT

public:
    explicit tbr_base(QWidget* parent = nullptr, const char* className = "tbr_base");
};

// A spinner or combo box shows its source on refresh and stores a change
// by the user.
class spn_base : public QDoubleSpinBox, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource MEMBER source_)

public:
    explicit spn_base(QWidget* parent = nullptr, const char* className = "spn_base");
    void onRefresh() override;

protected:
    void enterEvent(QEnterEvent* e) override;

private:
    QString source_;
    int quiet_ = 0;
};

class cbo_base : public QComboBox, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource MEMBER source_)
    Q_PROPERTY(QString DisplayValue READ currentText WRITE setEditText)

public:
    explicit cbo_base(QWidget* parent = nullptr, const char* className = "cbo_base");
    void onRefresh() override;

protected:
    void enterEvent(QEnterEvent* e) override;

private:
    QString source_;
    int quiet_ = 0;
};

class cmg_base : public QGroupBox, public rt::FormControl {
    Q_OBJECT

public:
    explicit cmg_base(QWidget* parent = nullptr, const char* className = "cmg_base");
};

class opt_base : public QGroupBox, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue)

public:
    explicit opt_base(QWidget* parent = nullptr, const char* className = "opt_base");
    int value() const; // 1 or 2
    void setValue(int option);
};

class animatedgif : public QLabel, public rt::FormControl {
    Q_OBJECT

public:
    explicit animatedgif(QWidget* parent = nullptr, const char* className = "animatedgif");
};

} // namespace kw::classes
