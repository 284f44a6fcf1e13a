#pragma once
// A column button of the array list view: a borderless container holding a
// disabled button face (Command1), the column's caption (Label1, which
// sorts when clicked) and the two arrows img_ord_asc and img_ord_desc.
// nsort is 0 while the list is not sorted by it, 1 ascending, -1
// descending; ncolumn is the array column it sorts by (0: it only shows the
// caption).
#include <QLabel>
#include <QString>
#include <QWidget>

class QPushButton;

namespace kw::lists {

class xxlistview;

class xxlistviewbtn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int nsort MEMBER nsort_)
    Q_PROPERTY(int ncolumn MEMBER ncolumn_)
    Q_PROPERTY(QString carrayname MEMBER carrayname_)
    Q_PROPERTY(QString clistname MEMBER clistname_)
    Q_PROPERTY(QString clistviewbtns MEMBER clistviewbtns_)

public:
    explicit xxlistviewbtn(QWidget* parent, const QString& name);

    int nsort() const noexcept { return nsort_; }
    int ncolumn() const noexcept { return ncolumn_; }
    void setColumn(int column) { ncolumn_ = column; }
    void setArrayName(const QString& name) { carrayname_ = name; }
    void setListName(const QString& name) { clistname_ = name; }
    void setOtherButtons(const QString& numbers) { clistviewbtns_ = numbers; }
    void setCaption(const QString& caption);
    // Marks the button sorting (1 ascending, -1 descending) or not (0)
    // without sorting, as a form does when it puts a saved sort back.
    void setSortState(int state);
    QLabel* label() const { return label_; }
    QLabel* ascending() const { return asc_; }
    QLabel* descending() const { return desc_; }

    // The click on the caption: sorts the list's array by this column.
    Q_INVOKABLE void Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    xxlistview* list() const;
    void showState();

    int nsort_ = 0;
    int ncolumn_ = 0;
    QString carrayname_;
    QString clistname_ = QStringLiteral("xxlistview1");
    QString clistviewbtns_;
    QPushButton* face_;
    QLabel* label_;
    QLabel* asc_;
    QLabel* desc_;
};

} // namespace kw::lists
