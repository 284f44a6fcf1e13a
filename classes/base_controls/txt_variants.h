#pragma once
// The text boxes built on txt_base:
//   txt_grid         dates with a two-digit year (the size-run grid's cells)
//   txt_gen_display  disabled, read-only, flat border
//   txt_gen_noedit   as txt_gen_display
//   txt_gen_edit     enabled, editable, its text selected on entry, sunken border
//   txt_alert_blue   disabled, blue text: the alert lines of the summary,
//                    export and error screens
//   txt_alert_red    the same in red
//   txt_array        disabled, no tab stop, flat border: the title line above a list
#include "classes/base_controls/txt_base.h"

namespace kw::classes {

class txt_grid : public txt_base {
    Q_OBJECT

public:
    explicit txt_grid(QWidget* parent = nullptr, const char* className = "txt_grid");

protected:
    std::string dateText(int32_t jd) const override;
};

class txt_gen_display : public txt_base {
    Q_OBJECT

public:
    explicit txt_gen_display(QWidget* parent = nullptr, const char* className = "txt_gen_display");
};

class txt_gen_noedit : public txt_gen_display {
    Q_OBJECT

public:
    explicit txt_gen_noedit(QWidget* parent = nullptr, const char* className = "txt_gen_noedit");
};

class txt_gen_edit : public txt_gen_noedit {
    Q_OBJECT

public:
    explicit txt_gen_edit(QWidget* parent = nullptr, const char* className = "txt_gen_edit");
};

class txt_alert_blue : public txt_base {
    Q_OBJECT

public:
    explicit txt_alert_blue(QWidget* parent = nullptr, const char* className = "txt_alert_blue");

protected:
    void setAlertColour(const QColor& c);
};

class txt_alert_red : public txt_alert_blue {
    Q_OBJECT

public:
    explicit txt_alert_red(QWidget* parent = nullptr, const char* className = "txt_alert_red");
};

class txt_array : public txt_base {
    Q_OBJECT

public:
    explicit txt_array(QWidget* parent = nullptr, const char* className = "txt_array");
};

} // namespace kw::classes
