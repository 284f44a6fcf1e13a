#pragma once
// The list box of the class library xx: rows from an array, not sorted,
// its height cut to whole rows; gaining the focus with rows and none
// highlighted highlights the first.
//   lst_gen   nothing of its own
#include "classes/base_controls/list_box.h"

namespace kw::classes {

class lst_base : public ListBox {
    Q_OBJECT

public:
    explicit lst_base(QWidget* parent = nullptr, const char* className = "lst_base");

    void onGotFocus() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool fitting_ = false;
};

class lst_gen : public lst_base {
    Q_OBJECT

public:
    explicit lst_gen(QWidget* parent = nullptr, const char* className = "lst_gen");
};

} // namespace kw::classes
