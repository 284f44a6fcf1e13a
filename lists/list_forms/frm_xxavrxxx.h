#pragma once
// The one-list form xxavrxxx: one built list array with its prompt line and
// count, and one button that closes it (oc = 1) writing the highlighted row
// into the list pointer. No Cancel, no Find, no pictures; a list wider than
// the form scrolls sideways. The caller has built the list (its definition
// is the current one) and set the pointer to the row to start on; the one
// argument is the caption.
#include "classes/base_form/form_variants.h"
#include "lists/list_forms/list_sizing.h"

#include <QRect>

#include <utility>
#include <vector>

class QScrollBar;

namespace kw::classes {
class cmd_oc_ok;
class lst_base;
class txt_array;
class txt_gen_noedit;
} // namespace kw::classes

namespace kw::lists {

class frm_xxavrxxx : public classes::frm_inside_screen {
    Q_OBJECT

public:
    explicit frm_xxavrxxx(QWidget* parent = nullptr);
    ~frm_xxavrxxx() override;

    const ListLayout& layout() const noexcept { return layout_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDestroy() override;

private:
    int count() const;
    void sizeForm();
    void popKeys();

    std::string list_;
    std::string pointer_;
    bool keysPushed_ = false;
    bool closed_ = false;
    ListLayout layout_;

    QScrollBar* scrollBar_ = nullptr;
    std::vector<std::pair<QWidget*, QRect>> places_; // where the controls stand unscrolled
    classes::txt_array* title_ = nullptr;
    classes::lst_base* listBox_ = nullptr;
    classes::txt_gen_noedit* count_ = nullptr;
    classes::cmd_oc_ok* ok_ = nullptr;
};

} // namespace kw::lists
