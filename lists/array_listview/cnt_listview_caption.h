#pragma once
// The caption bar of the list-view library, cnt_listview_caption: the
// labels Caption and Count, neither of which takes the form's theme colour
// on refresh. (Its other container, cnt_navigation, is the list view's.)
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
