#pragma once
// cnt_listview_caption: a caption bar of the list-view library with the
// labels Caption and Count; it does not take the form's theme colour on
// refresh. (The list-view set-up's container is lists/listview/cnt_navigation.)
#include "runtime/ui/form_control.h"

#include <QFrame>

namespace kw::classes {
class lbl_base;
}

namespace kw::lists {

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
