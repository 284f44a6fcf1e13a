#pragma once
// The label-and-field containers of xxbase, laid out in pixels when they
// are initialised and kept so on resize:
//   cnt_lbledt  a label ("Label_:", top 8, left 15) beside an edit box that
//               runs to 1 pixel from the right edge, 3 pixels from the top
//               and the bottom, and grows with the container both ways;
//   cnt_lbltxt  a label ("Label:", at _lbl_base1_left) beside a text box
//               (disabled until the form's modes enable it) that runs to
//               _txt_edit1_right_margin from the right edge and grows with
//               the container's width;
//   cnt_lbllin  a titled separator: a label over a theme-coloured line and
//               a white one beneath it, the label on the form's back colour.
// A field starts at _txt_edit1_left when that is above 0, else where the
// design put it; the label takes the room up to the field.
#include "classes/second_base/plain_controls.h"

namespace kw::classes::xxbase {

class edt_edit;
class txt_edit;

class cnt_lbledt : public cnt_base {
    Q_OBJECT
public:
    explicit cnt_lbledt(QWidget* parent = nullptr);
    void onInit() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();
    lbl_base* label_;
    edt_edit* field_;
};

class cnt_lbltxt : public cnt_base {
    Q_OBJECT
    Q_PROPERTY(int _lbl_base1_left MEMBER labelLeft_)
    Q_PROPERTY(int _txt_edit1_right_margin MEMBER rightMargin_)
public:
    explicit cnt_lbltxt(QWidget* parent = nullptr);
    void onInit() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();
    lbl_base* label_;
    txt_edit* field_;
    int labelLeft_ = 15;
    int rightMargin_ = 1;
};

class cnt_lbllin : public cnt_base {
    Q_OBJECT
public:
    explicit cnt_lbllin(QWidget* parent = nullptr);
    void onRefresh() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    lbl_edit* label_;
    lin_base* line_;
    lin_base* white_;
};

} // namespace kw::classes::xxbase
