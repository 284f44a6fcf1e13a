#pragma once
// The tag-list form xxtagxxx: the representative marks any number of rows
// of a built list and confirms. Tagging puts the marker in front of a row's
// display text (or over its first characters); the marks stay in the list
// for the caller to walk after OK. Rows are tagged by double-click (which
// also numbers them in the tagging-number column), by range (F2, F3, the
// right mouse button), or all at once; up to four pictures of the
// highlighted row, rows in their own colours, a status-bar text and an
// availability grid under the list come at the caller's request.
//
// Opened with, by position: definition id; caption; name of a global
// holding the code to start on; fixed-position tagging; picture column 1;
// availability grid; status column; OK caption; picture location; colour
// column; picture columns 2-4; tagging-number column; the double-click
// columns of pictures 1-4. Afterwards oc is 1 (OK) or 2 (Cancel) and
// gnNumTagged holds the number of tagged rows.
//
// The form gives back what it took however it closes: the key bindings of
// the screen below, the menu bar, and on Cancel the marks the list came
// with (a cancelled choice leaves nothing for the caller to act on).
#include "classes/base_form/form_variants.h"
#include "lists/list_forms/tag_list_sizing.h"

#include <QString>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kw::classes {
class cmd_oc_cancel;
class cmd_oc_ok;
class cmd_tag_all;
class cmd_untag_all;
class grd_list;
class img_tagger;
class lst_base;
class txt_array;
class txt_gen_noedit;
} // namespace kw::classes

namespace kw::lists {

class frm_xxtagxxx : public classes::frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER arrayId_)
    Q_PROPERTY(QString memvar_name MEMBER memvarName_)
    Q_PROPERTY(bool dont_slide MEMBER dontSlide_)
    Q_PROPERTY(int bmp_column READ bmpColumn)
    Q_PROPERTY(int bmp_location MEMBER bmpLocation_)
    Q_PROPERTY(bool allow_f6 MEMBER allowF6_)
    Q_PROPERTY(int status_column MEMBER statusColumn_)
    Q_PROPERTY(QString okay_button MEMBER okayButton_)
    Q_PROPERTY(int color_column MEMBER colorColumn_)
    Q_PROPERTY(int ncolumnorderentered MEMBER orderColumn_)
    Q_PROPERTY(int parm_count MEMBER parmCount_)

public:
    explicit frm_xxtagxxx(QWidget* parent = nullptr);
    ~frm_xxtagxxx() override;

    int bmpColumn() const { return pictureColumn_[0]; }
    const TagListLayout& layout() const noexcept { return layout_; }

    Q_INVOKABLE void highlightChanged();
    // Fills the availability grid for the highlighted row.
    Q_INVOKABLE void showavail();

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    void onDestroy() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Mark {
        rt::Value text;
        rt::Value order;
    };

    int count() const;
    int row() const;
    std::string cell(int row, int column) const;
    std::string statusText() const;
    void startRow(const std::vector<rt::Value>& args);
    void fillColours();
    void sizeForm();
    void showPictures(int row);
    void doubleClicked();
    void rememberMarks();
    void putMarksBack();
    void closeDown();

    QString arrayId_;
    QString memvarName_;
    bool dontSlide_ = false;
    std::array<int, 4> pictureColumn_{};
    std::array<int, 4> doubleClickColumn_{};
    int bmpLocation_ = 0;
    bool allowF6_ = false;
    int statusColumn_ = 0;
    QString okayButton_;
    int colorColumn_ = 0;
    int orderColumn_ = 0;
    int parmCount_ = 0;

    std::string caption_;
    std::string list_;
    bool cursor_ = false;
    bool okRight_ = true;
    bool keysPushed_ = false;
    bool menuPushed_ = false;
    bool rangeOn_ = false;
    bool closed_ = false;
    TagListLayout layout_;
    // The marks the list came with: row (array) or record (cursor).
    std::map<int, Mark> marks_;
    double taggedAtOpening_ = 0;

    classes::txt_array* title_ = nullptr;
    classes::lst_base* listBox_ = nullptr;
    classes::txt_gen_noedit* count_ = nullptr;
    classes::txt_gen_noedit* tagged_ = nullptr;
    classes::cmd_oc_ok* ok_ = nullptr;
    classes::cmd_oc_cancel* cancel_ = nullptr;
    classes::cmd_tag_all* tagAll_ = nullptr;
    classes::cmd_untag_all* untagAll_ = nullptr;
    classes::grd_list* grid_ = nullptr;
    std::array<classes::img_tagger*, 4> pictures_{};
};

} // namespace kw::lists
