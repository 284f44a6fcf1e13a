#pragma once
// The base controls of xxbase that take their colours from the form's theme
// when refreshed: txt_base and edt_base (back, border, disabled back and
// fore, fore, selected back and fore), chk_base (back, disabled back and
// fore, fore), lbl_base (fore) and lin_base (its colour is the border's). A colour the form does not offer (no such _ct_ property)
// leaves the control's own colour.
#include "runtime/ui/form_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kw::classes::xxbase {

class txt_base : public QLineEdit, public rt::FormControl {
    Q_OBJECT
public:
    explicit txt_base(QWidget* parent = nullptr);
    void onRefresh() override;
};

class edt_base : public QPlainTextEdit, public rt::FormControl {
    Q_OBJECT
public:
    explicit edt_base(QWidget* parent = nullptr);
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

// A line, horizontal unless made taller than wide.
class lin_base : public QFrame, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
public:
    explicit lin_base(QWidget* parent = nullptr);
    QColor borderColor() const;
    void setBorderColor(const QColor& c);
    void onRefresh() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// The widget's colour of the form's theme property ("r,g,b"); invalid when
// its form has no such property.
QColor themeColour(const QWidget* w, const char* property);

} // namespace kw::classes::xxbase
