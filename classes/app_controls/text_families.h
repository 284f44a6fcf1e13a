#pragma once
// The text boxes of the customer (cst), order (ord) and schedule (sch)
// areas, so that every screen shows the fields of an area alike. Display
// boxes are disabled, read-only and flat and select their whole text on
// entry; edit boxes are enabled, editable and sunken. All show dates with
// two-digit years.
//
// The edit boxes take their enabled state from the form's field rights
// (fieldenable) when they are initialised, and keep it in Init_Enabled:
//   rule A (txt_cst_edit, txt_ord_edit): "<CONTAINER>.<BOX>" when the box
//     sits in a container, else "<BOX>", upper case, default true;
//   rule B (txt_sch_edit): the box's own name, upper case, without "M.".
// A form without fieldenable leaves the design state. txt_ord_edit neither
// trims nor right-justifies when the focus leaves it.
#include "classes/base_controls/txt_base.h"

namespace kw::classes {

class txt_cst_display : public txt_base {
    Q_OBJECT
public:
    explicit txt_cst_display(QWidget* parent = nullptr, const char* className = "txt_cst_display");

protected:
    std::string dateText(int32_t jd) const override;
};

class txt_cst_noedit : public txt_cst_display {
    Q_OBJECT
public:
    explicit txt_cst_noedit(QWidget* parent = nullptr, const char* className = "txt_cst_noedit");
};

// What the edit boxes share: the edit look and the enabled state found at
// initialisation.
class area_edit_box {
public:
    bool initEnabled() const noexcept { return initEnabled_; }

protected:
    static void makeEditable(txt_base* box);
    // Rule A or B; answers the state and keeps it.
    void enableByRights(txt_base* box, bool ruleB);
    bool initEnabled_ = true;
};

class txt_cst_edit : public txt_cst_noedit, public area_edit_box {
    Q_OBJECT
    Q_PROPERTY(bool Init_Enabled READ initEnabled)
public:
    explicit txt_cst_edit(QWidget* parent = nullptr, const char* className = "txt_cst_edit");
    void onInit() override;
};

class txt_ord_display : public txt_cst_display {
    Q_OBJECT
public:
    explicit txt_ord_display(QWidget* parent = nullptr, const char* className = "txt_ord_display");
};

class txt_ord_display_from_vendor : public txt_ord_display {
    Q_OBJECT
public:
    explicit txt_ord_display_from_vendor(QWidget* parent = nullptr,
                                         const char* className = "txt_ord_display_from_vendor");
};

class txt_ord_noedit : public txt_ord_display {
    Q_OBJECT
public:
    explicit txt_ord_noedit(QWidget* parent = nullptr, const char* className = "txt_ord_noedit");
};

class txt_ord_edit : public txt_ord_noedit, public area_edit_box {
    Q_OBJECT
    Q_PROPERTY(bool Init_Enabled READ initEnabled)
public:
    explicit txt_ord_edit(QWidget* parent = nullptr, const char* className = "txt_ord_edit");
    void onInit() override;

protected:
    void leaving() override {}
};

class txt_sch_display : public txt_ord_display {
    Q_OBJECT
public:
    explicit txt_sch_display(QWidget* parent = nullptr, const char* className = "txt_sch_display");
};

class txt_sch_noedit : public txt_sch_display {
    Q_OBJECT
public:
    explicit txt_sch_noedit(QWidget* parent = nullptr, const char* className = "txt_sch_noedit");
};

class txt_sch_edit : public txt_sch_noedit, public area_edit_box {
    Q_OBJECT
    Q_PROPERTY(bool Init_Enabled READ initEnabled)
public:
    explicit txt_sch_edit(QWidget* parent = nullptr, const char* className = "txt_sch_edit");
    void onInit() override;
};

// The field-rights name a box is looked up by (rule A, or B).
std::string fieldRightsName(const QWidget* box, bool ruleB);

} // namespace kw::classes
