#pragma once
// The array list view: a multi-column list box over a global array, usually
// one built from a pick-list definition, with a row of column buttons
// (xxlistviewbtn) on its form, one above each column. A click on a button
// sorts the array by that button's column, ascending and descending in
// turn, and keeps the highlighted item highlighted (found again by its key
// column nkeycolumn).
//
// What it reads of the current definition when it is created: arr (the
// array, unless the form set a row source), nv (the count's name),
// col_width (the column widths), arr_prompt (the captions) and col_sort
// (the array column each button sorts by, 0 for none), each separated by
// commas. With array_id set it builds the list (makearray) first. Widths
// of 1 between the real columns are spacers: they get no button.
//
// Buttons are named "xxlistviewbtn" + column number, or with several lists
// of this class on one form "xxlistviewbtn" + list number + "_" + column
// number; forms read nsort and ncolumn of them by name to put a sort back
// after they rebuild the array.
#include "classes/base_controls/list_box.h"

#include <QString>

namespace kw::lists {

class xxlistview : public classes::ListBox {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER arrayId_)
    Q_PROPERTY(int nkeycolumn MEMBER keyColumn_)
    Q_PROPERTY(int numberoflistviewsonform MEMBER listNumber_)
    Q_PROPERTY(QString _arraynv MEMBER countName_)

public:
    explicit xxlistview(QWidget* parent = nullptr, const char* className = "xxlistview1");

    int keyColumn() const noexcept { return keyColumn_; }
    int listNumber() const noexcept { return listNumber_; }
    QString countName() const { return countName_; }
    // The name of the button over a column.
    QString buttonName(int column) const;

    void onInit() override;

private:
    void placeButtons();

    QString arrayId_;
    int keyColumn_ = 1;
    int listNumber_ = 1;
    QString countName_;
};

} // namespace kw::lists
