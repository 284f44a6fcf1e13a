#pragma once
// The code box of the line-entry screens: a prompt, a code typed or picked
// from a pick-list definition (F2 or a right click: a pick list, a tag list,
// or the tagger when a list-view definition names the list), and the
// description of the code. The screen binds the code and description boxes
// and fills in the two hooks.
#include "orders/product_buttons/list_view_rows.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace kw::classes {
class txt_base;
}

namespace kw::orders {

class cnt_lin_pcd : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString prompt_name MEMBER promptName_)
    Q_PROPERTY(QString prompt_id MEMBER promptId_)
    Q_PROPERTY(QString array_id MEMBER arrayId_)
    Q_PROPERTY(QString last_valid_code MEMBER lastValidCode_)
    Q_PROPERTY(QString empty_controlsource MEMBER emptySource_)
    Q_PROPERTY(QString pick_list_title MEMBER pickListTitle_)
    Q_PROPERTY(int code_column MEMBER codeColumn_)
    Q_PROPERTY(int desc_column MEMBER descColumn_)
    Q_PROPERTY(int bmp_column MEMBER bmpColumn_)
    Q_PROPERTY(int status_column MEMBER statusColumn_)
    Q_PROPERTY(QString listviewname MEMBER listViewName_)
    Q_PROPERTY(bool make_array_init MEMBER makeArrayInit_)
    Q_PROPERTY(bool make_array_gotfocus MEMBER makeArrayGotFocus_)
    Q_PROPERTY(bool make_array_lostfocus MEMBER makeArrayLostFocus_)
    Q_PROPERTY(bool f2_tag_list MEMBER f2TagList_)
    Q_PROPERTY(bool f6_avail MEMBER f6Avail_)

public:
    explicit cnt_lin_pcd(QWidget* parent = nullptr);
    ~cnt_lin_pcd() override;

    // After the screen set the properties and bound the boxes.
    void create();
    Q_INVOKABLE void f2_list();

    classes::txt_base* txtCode() const { return code_; }
    classes::txt_base* txtDesc() const { return desc_; }
    classes::txt_base* txtPrompt() const { return prompt_; }

    // The screen's hooks: a tagged row of the built list; where the focus
    // goes after a pick.
    std::function<void(int row)> Tag_List_Item;
    std::function<void()> Next_SetFocus;

    // Which list screen f2_list would open: "tagger" (with the vendor or for
    // all vendors) or "lists".
    using ListScreen = orders::ListScreen;
    ListScreen listScreen() const;

    void gotFocus();
    void lostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build() const;
    std::string arrayName() const;

    classes::txt_base* prompt_ = nullptr;
    classes::txt_base* code_ = nullptr;
    classes::txt_base* desc_ = nullptr;
    QString promptName_, promptId_, arrayId_, lastValidCode_, emptySource_, pickListTitle_, listViewName_;
    int codeColumn_ = 2, descColumn_ = 3, bmpColumn_ = 0, statusColumn_ = 0;
    bool makeArrayInit_ = false, makeArrayGotFocus_ = false, makeArrayLostFocus_ = false, f2TagList_ = false;
    bool f6Avail_ = false;
};

} // namespace kw::orders
