#pragma once
// cnt_line_search: the search box of the product lists. Enter turns the
// typed words into the search list's predicate (every word found in the
// product's search text, any alternative of a word will do), builds the
// list of a pick-list definition that reads it through gcsherlock, and
// shows the hits in the tagger; each tagged row goes to the screen's
// Tag_List_Item. Nothing typed becomes condition text. "[" and "]" are
// not taken. A screen that places the box by class name takes the tagged
// rows from listItemTagged.
#include "classes/base_controls/plain_controls.h"

#include <QString>

#include <functional>

namespace kw::classes {
class lbl_black;
class txt_ord_edit;
} // namespace kw::classes

namespace kw::orders {

class cnt_line_search : public classes::cnt_base {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER array_id_)
    Q_PROPERTY(QString tag_caption MEMBER tag_caption_)
    Q_PROPERTY(QString or_separator MEMBER or_separator_)
    Q_PROPERTY(int bmp_column MEMBER bmp_column_)
    Q_PROPERTY(int bmp_column_doubleclick MEMBER bmp_column_doubleclick_)
    Q_PROPERTY(int bmp_column2 MEMBER bmp_column2_)
    Q_PROPERTY(int bmp_column2_doubleclick MEMBER bmp_column2_doubleclick_)
    Q_PROPERTY(int bmp_location MEMBER bmp_location_)
    Q_PROPERTY(int status_column MEMBER status_column_)
    Q_PROPERTY(QString listviewname MEMBER listviewname_)
    Q_PROPERTY(bool maximize_listview MEMBER maximize_listview_)

public:
    explicit cnt_line_search(QWidget* parent = nullptr, const char* className = "cnt_line_search");

    std::function<void(int row)> Tag_List_Item;

    classes::txt_ord_edit* codeBox() const { return code_; }

    // The search of the box's text; true when it found products.
    bool search();

signals:
    // Each tagged row, right after Tag_List_Item.
    void listItemTagged(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    classes::txt_ord_edit* code_ = nullptr;
    classes::lbl_black* label_ = nullptr;
    QString array_id_;
    QString tag_caption_;
    QString or_separator_ = QStringLiteral(",");
    int bmp_column_ = 0;
    int bmp_column_doubleclick_ = 0;
    int bmp_column2_ = 0;
    int bmp_column2_doubleclick_ = 0;
    int bmp_location_ = 0;
    int status_column_ = 1;
    QString listviewname_;
    bool maximize_listview_ = false;
};

} // namespace kw::orders
