#pragma once
// The other controls of the customer, order and schedule areas:
//   edt_ord_display / edt_ord_noedit  disabled, read-only edit boxes that
//                    select their whole text on entry
//   edt_ord_edit     an editable edit box; with an upper-case Format ("!")
//                    typed lower-case letters come out upper case; dark
//                    while it has the focus; validated, its text is
//                    stripped and upper-cased (str_strip)
//   edt_sch_edit, lst_cst, lst_sch, cbo_ord_edit, spn_ord_edit  nothing added
//   lst_ord          white text while it has the focus, grey after
//   cbo_ord          a drop-down list: a value can only be picked
//   shp_cst          a solid shape
//   area_title       the title strip of a framed area, in the form's
//                    highlight colours, with its label Lbl_base1
#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/plain_controls.h"

namespace kw::classes {

class edt_ord_display : public edt_base {
    Q_OBJECT
public:
    explicit edt_ord_display(QWidget* parent = nullptr, const char* className = "edt_ord_display");

protected:
    void focusInEvent(QFocusEvent* e) override;
};

class edt_ord_noedit : public edt_ord_display {
    Q_OBJECT
public:
    explicit edt_ord_noedit(QWidget* parent = nullptr, const char* className = "edt_ord_noedit");
};

class edt_ord_edit : public edt_ord_display {
    Q_OBJECT
    Q_PROPERTY(QString Format READ format WRITE setFormat)
    Q_PROPERTY(bool luppercase MEMBER upper_)
public:
    explicit edt_ord_edit(QWidget* parent = nullptr, const char* className = "edt_ord_edit");
    QString format() const { return format_; }
    void setFormat(const QString& f);
    void onGotFocus() override;
    void onLostFocus() override;
    bool onValid() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void colours(const QColor& back, const QColor& text);
    QString format_ = QStringLiteral("!");
    bool upper_ = true;
};

class edt_sch_edit : public edt_base {
    Q_OBJECT
public:
    explicit edt_sch_edit(QWidget* parent = nullptr, const char* className = "edt_sch_edit");
};

class lst_ord : public lst_base {
    Q_OBJECT
public:
    explicit lst_ord(QWidget* parent = nullptr, const char* className = "lst_ord");
    void onGotFocus() override;
    void onLostFocus() override;
};

class lst_cst : public lst_base {
    Q_OBJECT
public:
    explicit lst_cst(QWidget* parent = nullptr, const char* className = "lst_cst");
};

class lst_sch : public lst_base {
    Q_OBJECT
public:
    explicit lst_sch(QWidget* parent = nullptr, const char* className = "lst_sch");
};

class cbo_ord : public cbo_base {
    Q_OBJECT
public:
    explicit cbo_ord(QWidget* parent = nullptr, const char* className = "cbo_ord");
};

class cbo_ord_edit : public cbo_base {
    Q_OBJECT
public:
    explicit cbo_ord_edit(QWidget* parent = nullptr, const char* className = "cbo_ord_edit");
};

class spn_ord_edit : public spn_base {
    Q_OBJECT
public:
    explicit spn_ord_edit(QWidget* parent = nullptr, const char* className = "spn_ord_edit");
};

class shp_cst : public shp_base {
    Q_OBJECT
public:
    explicit shp_cst(QWidget* parent = nullptr, const char* className = "shp_cst");
};

class area_title : public cnt_base {
    Q_OBJECT
public:
    explicit area_title(QWidget* parent = nullptr, const char* className = "area_title");
    void onInit() override;
    lbl_base* label() const noexcept { return label_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    lbl_base* label_;
};

} // namespace kw::classes
