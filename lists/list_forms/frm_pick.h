#pragma once
// The pick-list form xxpckxxx: the representative chooses one row of a
// built list. The caller builds the list; the form loads only the
// definition's settings by id, shows the prompt line, the rows and their
// count, and for the highlighted row at the caller's request a picture, a
// status-bar text, a wait window, and every row in its own colours. Find
// and Find Again are on the menu bar while it is open.
//
// Opened with, by position: definition id; caption (when the definition has
// none); name of a global holding the code to start on; picture column;
// status column; caption of one button in place of OK and Cancel; wait-
// window column; picture location (0 left, 1 above, 2 right); colour column.
// Afterwards the list pointer holds the highlighted row (0 none) and oc is
// 1 (OK, the single button, a double-click on a row that may be chosen),
// 2 (Cancel) or 0 (a double-click on a row beginning with "\").
#include "classes/base_form/form_variants.h"
#include "lists/list_forms/list_sizing.h"

#include <QString>

class QLabel;

namespace kw::classes {
class cmd_oc_cancel;
class cmd_oc_ok;
class lst_base;
class txt_array;
class txt_gen_noedit;
} // namespace kw::classes

namespace kw::lists {

class frm_pick : public classes::frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER arrayId_)
    Q_PROPERTY(QString memvar_name MEMBER memvarName_)
    Q_PROPERTY(int bmp_column MEMBER bmpColumn_)
    Q_PROPERTY(int bmp_location MEMBER bmpLocation_)
    Q_PROPERTY(int status_column MEMBER statusColumn_)
    Q_PROPERTY(int waitwindow_column MEMBER waitColumn_)
    Q_PROPERTY(int color_column MEMBER colorColumn_)
    Q_PROPERTY(QString button_caption MEMBER buttonCaption_)
    Q_PROPERTY(int parm_count MEMBER parmCount_)

public:
    explicit frm_pick(QWidget* parent = nullptr);
    ~frm_pick() override;

    // The field rights of its buttons are kept under the screen alias PIC.
    Q_INVOKABLE bool fieldenable(const QString& field, bool defaultState);
    // The highlight change: OK, the cursor, picture, status and wait window.
    Q_INVOKABLE void highlightChanged();

    const ListLayout& layout() const noexcept { return layout_; }

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    void onDestroy() override;

private:
    int count() const;
    int row() const;
    // The display text of a row (column 1, f1 of a cursor), "\" kept.
    std::string rowText(int row) const;
    std::string cell(int row, int column) const;
    bool mayChoose(int row) const;
    void startRow(const std::vector<rt::Value>& args);
    void fillColours();
    void sizeForm();
    void showPicture(int row);
    void updateOk();
    void doubleClicked();
    void closeDown();
    void popKeys();

    QString arrayId_;
    QString memvarName_;
    int bmpColumn_ = 0;
    int bmpLocation_ = 0;
    int statusColumn_ = 0;
    int waitColumn_ = 0;
    int colorColumn_ = 0;
    QString buttonCaption_;
    int parmCount_ = 0;

    std::string caption_;
    std::string list_;
    std::string pointer_;
    bool cursor_ = false;
    bool okRight_ = true;
    bool cancelRight_ = true;
    bool keysPushed_ = false;
    bool menuPushed_ = false;
    bool closed_ = false;
    ListLayout layout_;

    classes::txt_array* title_ = nullptr;
    classes::lst_base* listBox_ = nullptr;
    classes::txt_gen_noedit* count_ = nullptr;
    classes::cmd_oc_ok* ok_ = nullptr;
    classes::cmd_oc_cancel* cancel_ = nullptr;
    QLabel* picture_ = nullptr;
};

} // namespace kw::lists
