#pragma once
// The list of the main window's orders area: a list view whose columns come
// from a pick-list definition (carrayid), sorted by a click on a header
// (the header's picture tells the direction), whose columns the user may
// move and resize, and whose column order and widths are kept per list in
// the layout table slv (work area 323).
//
// The built list is an array: list column i shows array column i + 1 (the
// first array column is the list's own sort text). The rows are shown from
// a cursor copy of the array.
#include "runtime/ui/form_control.h"
#include "runtime/ui/listview/list_view.h"

#include <string>
#include <vector>

namespace kw::mainwindow {

// The sort a header click asks for: nothing, ascending or descending.
enum class HeaderSort { None, Ascending, Descending };

// Is a click at x within 4 of a column divider? Walking from the left edge
// over the columns up to the clicked one (widths in display order), the
// click is refused when it lies within 4 of the running total before or
// after adding each column's width.
bool nearDivider(const std::vector<int>& widthsUpToClicked, int x);

// One saved layout applied to the columns there are now: for position i the
// i-th saved name and width. Names the list no longer has are skipped, and
// widths that are not numbers keep the column's width.
struct SavedLayout {
    std::vector<std::string> names;
    std::vector<int> widths; // -1 where the saved width was no number
};
SavedLayout parseSavedLayout(const std::string& order, const std::string& widths);

class ole_outlookbblistview : public rt::ListView, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString carrayid READ carrayid WRITE setCarrayid)
    Q_PROPERTY(QString _parentwindowname READ parentWindowName)
    Q_PROPERTY(bool _ArrayIsEmpty READ arrayIsEmpty WRITE setArrayIsEmpty)
    Q_PROPERTY(bool _AllowColumnSort READ allowColumnSort WRITE setAllowColumnSort)

public:
    explicit ole_outlookbblistview(QWidget* parent = nullptr);

    QString carrayid() const { return arrayId_; }
    void setCarrayid(const QString& id) { arrayId_ = id; }
    QString parentWindowName() const { return parentWindow_; }
    bool arrayIsEmpty() const noexcept { return empty_; }
    void setArrayIsEmpty(bool on) { empty_ = on; }
    bool allowColumnSort() const noexcept { return allowSort_; }
    void setAllowColumnSort(bool on) { allowSort_ = on; }

    // Creation: the holding form, the columns from the definition, the
    // saved layout. Runs once, at the form's Init of its controls.
    void onInit() override;
    void build();
    // Builds the list again and shows its rows (the main window's refill).
    Q_INVOKABLE void fillRows();
    // The text of an array column of a row (1-based), "" outside the list.
    Q_INVOKABLE QString arrayText(int row, int arrayColumn) const;
    int arrayColumns() const noexcept { return arrayColumns_; }
    // Writes the column order and widths into the layout table.
    Q_INVOKABLE void saveLayout();
    Q_INVOKABLE void Destroy() { saveLayout(); }

    // What a header click at column and x does now (and does it).
    HeaderSort headerClick(int column, int x);

protected:
    // The events of the list, by kind.
    virtual void listEvent(const rt::ListViewEvent& e);

private:
    void makeColumns();
    void applySavedLayout();
    void showRows(int count);

    QString arrayId_;
    QString parentWindow_;
    bool empty_ = true;
    bool allowSort_ = true;
    bool built_ = false;
    std::string arrayName_;
    std::string countName_;
    int arrayColumns_ = 0;
};

} // namespace kw::mainwindow
