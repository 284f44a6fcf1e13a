#pragma once
// Two borderless containers of the list-view library:
//   cnt_navigation         the container the list-view set-up adds as
//                          Cnt_Interface to hold a list view; nothing more
//   cnt_listview_caption   a caption bar with the labels Caption and Count;
//                          neither takes the form's theme colour on refresh
#include "runtime/ui/form_control.h"

#include <QFrame>

namespace kw::classes {
class lbl_base;
}

namespace kw::lists {

class cnt_navigation : public QFrame, public rt::FormControl {
    Q_OBJECT

public:
    explicit cnt_navigation(QWidget* parent = nullptr, const char* className = "cnt_navigation");
};

class cnt_listview_caption : public QFrame, public rt::FormControl {
    Q_OBJECT

public:
    explicit cnt_listview_caption(QWidget* parent = nullptr, const char* className = "cnt_listview_caption");

    classes::lbl_base* caption() const { return caption_; }
    classes::lbl_base* count() const { return count_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    classes::lbl_base* caption_;
    classes::lbl_base* count_;
};

} // namespace kw::lists
